/*
 * Records likes and bookmarks per program and lays them over the answers of that program's reads.
 * note stores the last state of each story; apply first adjusts the bookmarks list, if that was
 * asked for, then walks the whole answer and sets flags and like counts wherever a story appears.
 * A program without writes leaves its answers as they are.
 */
#include "tools/test-service/ReactionWrites.h"
#include "tools/test-service/FormFields.h"
#include "tools/test-service/RequestProgram.h"
#include "tools/test-service/SeededItems.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace testservice {
namespace {

// At most 18 digits, so that the id fits a qint64 and its conversion cannot overflow.
const QRegularExpression& reactionPath() {
    static const QRegularExpression path(
        QStringLiteral("^/api/v2/contents/([0-9]{1,18})/reactions/(like|bookmark)$"));
    return path;
}

const QRegularExpression& bookmarksPath() {
    static const QRegularExpression path(
        QStringLiteral("^/api/v2/profiles/[0-9]+/contents/bookmarked$"));
    return path;
}

// The content id of a list element, or of an item's attributes.
qint64 contentIdOf(const QJsonObject& attributes) {
    // Anything but a text or a whole number gives -1, which matches no reaction because the path
    // takes digits only.
    const QJsonValue id = attributes.value(QStringLiteral("id"));
    return id.isString() ? id.toString().toLongLong() : id.toInteger(-1);
}

} // namespace

bool ReactionWrites::note(const RecordedRequest& request) {
    const QRegularExpressionMatch match =
        reactionPath().match(QString::fromStdString(request.path));
    if (!match.hasMatch() || (request.method != "POST" && request.method != "DELETE"))
        return false;
    const qint64 id = match.captured(1).toLongLong();
    const bool set = request.method == "POST";
    Reactions& reactions =
        byProgram_[RequestProgram::ofWrite(request, FormFields::of(request).values)];
    if (match.captured(2) == u"like") {
        // Taking back stores false instead of erasing the entry, since it must also override a
        // story that is seeded as liked.
        reactions.liked[id] = set;
        return true;
    }
    reactions.bookmarked[id] = set;
    // Removed before it is added, so an id stands in the order once and a repeat counts as the
    // newest: bookmarking 5, 8, 5 leaves 8, 5.
    std::erase(reactions.bookmarkOrder, id);
    if (set)
        reactions.bookmarkOrder.push_back(id);
    return true;
}

void ReactionWrites::apply(const RecordedRequest& request, const SeededItems& items,
                           QJsonObject& answer) const {
    const auto program = byProgram_.find(RequestProgram::ofRead(request));
    if (program == byProgram_.end())
        return;
    const Reactions& reactions = program->second;
    // The list comes before the walk below, so that stories added to it from the seeded items get
    // their flags and counts set as well.
    if (request.method == "GET" &&
        bookmarksPath().match(QString::fromStdString(request.path)).hasMatch())
        applyToBookmarks(reactions, request, items, answer);
    for (auto member = answer.begin(); member != answer.end(); ++member)
        applyToItems(reactions, member.value());
}

// Goes through arrays and objects to any depth. Each level is changed as a copy and assigned back
// through the reference, without which the changes would be lost.
void ReactionWrites::applyToItems(const Reactions& reactions, QJsonValueRef value) {
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype index = 0; index < array.size(); ++index)
            applyToItems(reactions, array[index]);
        value = array;
        return;
    }
    if (!value.isObject())
        return;
    QJsonObject object = value.toObject();
    for (auto member = object.begin(); member != object.end(); ++member)
        applyToItems(reactions, member.value());
    // A story: an object with its flags beside its id.
    const qint64 id = contentIdOf(object);
    if (const auto like = reactions.liked.find(id);
        like != reactions.liked.end() && object.contains(QStringLiteral("liked"))) {
        // The count moves only when the flag really changes: a story not liked with 12 likes
        // becomes 13 on a like, while one already seeded as liked stays at 12. The old flag must
        // be read before it is overwritten.
        const bool wasLiked = object.value(QStringLiteral("liked")).toBool();
        object.insert(QStringLiteral("liked"), like->second);
        QJsonObject counts = object.value(QStringLiteral("reaction_counts")).toObject();
        if (wasLiked != like->second && counts.value(QStringLiteral("likes")).isDouble()) {
            const qint64 likes = counts.value(QStringLiteral("likes")).toInteger();
            counts.insert(QStringLiteral("likes"),
                          std::max<qint64>(0, likes + (like->second ? 1 : -1)));
            object.insert(QStringLiteral("reaction_counts"), counts);
        }
    }
    // An object that merely shares the id but has no "bookmarked" member is left alone; the same
    // holds for "liked" above.
    if (const auto bookmark = reactions.bookmarked.find(id);
        bookmark != reactions.bookmarked.end() && object.contains(QStringLiteral("bookmarked")))
        object.insert(QStringLiteral("bookmarked"), bookmark->second);
    value = object;
}

void ReactionWrites::applyToBookmarks(const Reactions& reactions, const RecordedRequest& request,
                                      const SeededItems& items, QJsonObject& answer) {
    // An older page of the list is past its end: nothing is added there.
    if (request.queryItems.count("older_than_id"))
        return;
    const auto unread = request.queryItems.find("viewed");
    const bool unreadOnly = unread != request.queryItems.end() && unread->second == "false";
    QJsonArray kept;
    for (const QJsonValue& element : answer.value(QStringLiteral("contents")).toArray()) {
        const qint64 id =
            contentIdOf(element.toObject().value(QStringLiteral("attributes")).toObject());
        // Only a bookmark taken back removes an element; a seeded one that was never written to
        // stays.
        const auto bookmark = reactions.bookmarked.find(id);
        if (bookmark == reactions.bookmarked.end() || bookmark->second)
            kept.append(element);
    }
    // Sees kept as it grows, because it is captured by reference, and so keeps a story from being
    // listed twice.
    const auto holds = [&kept](qint64 id) {
        return std::any_of(kept.begin(), kept.end(), [id](const QJsonValue& element) {
            return contentIdOf(element.toObject().value(QStringLiteral("attributes")).toObject()) ==
                   id;
        });
    };
    // Walks from oldest to newest and puts each in front, so the newest ends up first: the order
    // 8, 5 gives 5, 8, then the seeded ones. Ids that the seeded items do not hold are passed
    // over.
    for (const qint64 id : reactions.bookmarkOrder) {
        const std::optional<QJsonObject> item = items.find(id);
        if (!item || holds(id))
            continue;
        // A story without a "viewed" member counts as unread.
        const bool viewed = item->value(QStringLiteral("attributes"))
                                .toObject()
                                .value(QStringLiteral("viewed"))
                                .toBool();
        if (!unreadOnly || !viewed)
            kept.prepend(*item);
    }
    answer.insert(QStringLiteral("contents"), kept);
}

} // namespace testservice
