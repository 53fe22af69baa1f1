/*
 * Applies a member's writes to copies of the seeded documents, so that later reads show them.
 * answer() sorts requests by method and path. A write fetches its document with current(), changes
 * it and stores it whole with keep(), under path and program; a GET looks there first. Uploaded
 * pictures are kept apart under the path that the documents name. Documents hold a placeholder for
 * the server's address, which is filled in when an answer is built. No answer means that nothing
 * here applies to the request.
 */
#include "tools/test-service/MemberWrites.h"
#include "tools/test-service/FormFields.h"
#include "tools/test-service/RequestProgram.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>

namespace testservice {
namespace {

const QRegularExpression& profilePath() {
    static const QRegularExpression path(QStringLiteral("^/api/v2/profiles/[0-9]+$"));
    return path;
}

const QRegularExpression& avatarPath() {
    // The first capture is the profile's own path, under which updateAvatar() finds and stores the
    // document. The picture has no document of its own.
    static const QRegularExpression path(QStringLiteral("^(/api/v2/profiles/[0-9]+)/avatar$"));
    return path;
}

const QRegularExpression& followPath() {
    // The first capture is the channel's id, the second decides between following and unfollowing.
    static const QRegularExpression path(
        QStringLiteral("^/api/v2/content_channels/([0-9]+)/(follow|unfollow)$"));
    return path;
}

const char* const submissionsPath = "/api/v2/submissions";
const char* const summaryPath = "/api/v2/submissions/summary";
const char* const pendingPath = "/api/v2/submissions/summary/pending";
const char* const channelsPath = "/api/v2/content_channels";
const char* const picturesFolder = "/uploads/pictures/";

Response jsonAnswer(const QJsonObject& document, const std::string& baseUrl) {
    Response response;
    response.body = ServiceUrl::fill(
        QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString(), baseUrl);
    return response;
}

// The channels a post goes to: the app sends their ids as one text, "1001, 1004".
QJsonArray channelIdsOf(const QJsonValue& sent) {
    // Repeated "[]" parts and JSON lists arrive as an array and are taken as they are. The text
    // "1001, 1004" gives "1001" and "1004" without the space, and a missing field gives an empty
    // list.
    if (sent.isArray())
        return sent.toArray();
    QJsonArray ids;
    for (const QString& id : sent.toString().split(u',', Qt::SkipEmptyParts))
        if (!id.trimmed().isEmpty())
            ids.append(id.trimmed());
    return ids;
}

QString now() {
    // The offset is literal text, which is right because the time is taken in UTC.
    return QDateTime::currentDateTimeUtc().toString(
        QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'+00:00'"));
}

// A date the client sends as seconds since 1970 in the form the profile is read in; none to
// clear it ("" or anything else).
QJsonValue profileDate(const QJsonValue& sent) {
    // Only a JSON number counts as a date. The time of day is dropped: 90000 seconds is 01:00 on
    // the second day and gives "1970-01-02T00:00:00Z".
    if (!sent.isDouble())
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(qint64(sent.toDouble() * 1000), QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T00:00:00Z'"));
}

// The card of the member's followed channels that shows `channel`.
QJsonObject followedChannelCard(const QJsonObject& channel) {
    // The card's id is derived from the channel's, so channel 1001 has card 91001 each time it is
    // followed. The subject_id is what updateFollowedChannels() compares to find the card again.
    QJsonObject card{
        {QStringLiteral("id"),
         90000 + RequestProgram::idText(channel.value(QStringLiteral("id"))).toLongLong()},
        {QStringLiteral("subject_id"), RequestProgram::idText(channel.value(QStringLiteral("id")))},
        {QStringLiteral("subtype"), QStringLiteral("channel_follow")},
        {QStringLiteral("title"), channel.value(QStringLiteral("name"))},
        {QStringLiteral("buttons"),
         QJsonArray{QJsonObject{{QStringLiteral("button_text"), QStringLiteral("Follow")},
                                {QStringLiteral("type"), QStringLiteral("submission")}}}}};
    const QJsonValue picture = channel.value(QStringLiteral("background_image_url"));
    if (picture.isString())
        card.insert(QStringLiteral("background_image_url"), picture);
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("cta")},
                       {QStringLiteral("attributes"), card}};
}

} // namespace

std::optional<Response> MemberWrites::answer(const RecordedRequest& request,
                                             const SeededRoutes& seeded,
                                             const std::string& baseUrl) {
    // Comment pages come first because they handle their own posts and reads; what they answer
    // never reaches the stored documents.
    if (std::optional<Response> page = comments_.answer(request))
        return page;
    // Reactions, answers and acknowledgements are answered as seeded; their reads change.
    if (reactions_.note(request) || answers_.note(request) || acknowledgements_.note(request))
        return std::nullopt;
    const QString path = QString::fromStdString(request.path);
    // The avatar's answer is an empty object. The changed profile shows in the next read of the
    // profile.
    if (request.method == "POST" && avatarPath().match(path).hasMatch()) {
        const std::optional<QJsonObject> profile = updateAvatar(seeded, request);
        return profile ? std::optional(jsonAnswer(QJsonObject(), baseUrl)) : std::nullopt;
    }
    if (request.method == "PUT" && profilePath().match(path).hasMatch()) {
        const std::optional<QJsonObject> profile =
            updateProfile(seeded, request.path, FormFields::of(request).values);
        return profile ? std::optional(jsonAnswer(*profile, baseUrl)) : std::nullopt;
    }
    // The match is made before the method is tested, so that its captures can be used in the
    // branch.
    if (const QRegularExpressionMatch follow = followPath().match(path);
        request.method == "PUT" && follow.hasMatch()) {
        const std::optional<QJsonObject> channel =
            this->follow(seeded, follow.captured(1), follow.captured(2) == u"follow",
                         FormFields::of(request).values);
        return channel ? std::optional(jsonAnswer(*channel, baseUrl)) : std::nullopt;
    }
    if (request.method == "POST" && request.path == submissionsPath) {
        const std::optional<QJsonObject> created = submit(seeded, request);
        return created ? std::optional(jsonAnswer(*created, baseUrl)) : std::nullopt;
    }
    // Reads come after the writes, in order of precedence: an uploaded picture, a written
    // document, then a single item's feed. The first one found answers.
    if (request.method == "GET") {
        if (const auto picture = pictures_.find(request.path); picture != pictures_.end())
            return Response{200, picture->second.toStdString(), "image/jpeg", {}};
        // An older page of a written list is its seeded route's: past the list's end.
        const auto written = written_.find({request.path, RequestProgram::ofRead(request)});
        // Both kinds of document take this way out: the noted reactions, answers and
        // acknowledgements are laid over the document, then the address is filled in. The stored
        // copy stays unchanged, so it keeps the placeholder and can be served under another
        // address.
        const auto readAnswer = [&](const QJsonObject& document) {
            Response response;
            response.body = ServiceUrl::fill(
                readBack(request, seeded,
                         QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString()),
                baseUrl);
            return response;
        };
        if (written != written_.end() && !request.queryItems.count("older_than_id"))
            return readAnswer(written->second);
        if (const std::optional<QJsonObject> item = seeded.items().singleItemFeed(request.path))
            return readAnswer(*item);
    }
    return std::nullopt;
}

// Lays the noted reactions, answers and acknowledgements over a body about to be sent. They change
// a parsed copy, so nothing is written back to the stored or seeded document. A body that is not a
// JSON object is returned as it came.
std::string MemberWrites::readBack(const RecordedRequest& request, const SeededRoutes& seeded,
                                   const std::string& body) const {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return body;
    QJsonObject answer = document.object();
    reactions_.apply(request, seeded.items(), answer);
    answers_.apply(answer);
    acknowledgements_.apply(request, answer);
    // When nothing applied, the body goes out with its exact bytes; writing it anew could change
    // its spacing and the order of its members.
    if (answer == document.object())
        return body;
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

// The document a write starts from. The written one takes precedence, so a second write builds on
// the first instead of undoing it; the seeded one serves only until then. `programItem` is the
// query item that carries the program, which is "program" for the pending list and "program_id"
// for the other documents.
std::optional<QJsonObject> MemberWrites::current(const SeededRoutes& seeded,
                                                 const std::string& path,
                                                 const std::string& programItem,
                                                 const QString& program) {
    if (const auto written = written_.find({path, program}); written != written_.end())
        return written->second;
    const std::optional<SeededRoutes::Answer> answer =
        seeded.find("GET", path, {{programItem, program.toStdString()}});
    // A route seeded with a failure has no document to change, so the write that asked for it
    // finds none.
    if (!answer || answer->status != 200)
        return std::nullopt;
    // A body that is no JSON object gives an empty document rather than none, so callers still
    // have to check for the members they need.
    return QJsonDocument::fromJson(QByteArray::fromStdString(answer->body)).object();
}

// Replaces the whole document for this path and program. Changes made to a copy from current() are
// lost unless they are passed here under the same path and program.
void MemberWrites::keep(const std::string& path, const QString& program, QJsonObject document) {
    written_[{path, program}] = std::move(document);
}

// Changes the first entry of "profiles" with the fields that were sent and returns the whole
// document, which is also the answer. Fields outside the lists below are ignored.
std::optional<QJsonObject> MemberWrites::updateProfile(const SeededRoutes& seeded,
                                                       const std::string& path,
                                                       const QJsonObject& fields) {
    const QString program = RequestProgram::idText(fields.value(QStringLiteral("program_id")));
    std::optional<QJsonObject> document = current(seeded, path, "program_id", program);
    QJsonArray profiles =
        document ? document->value(QStringLiteral("profiles")).toArray() : QJsonArray();
    // Covers a missing document too, since that gives an empty list; past this check `document`
    // holds a value.
    if (profiles.isEmpty() || !profiles.first().isObject())
        return std::nullopt;
    QJsonObject profile = profiles.first().toObject();
    // A field that is absent or not a text leaves the old value, while an empty text replaces it.
    for (const char* text :
         {"first_name", "last_name", "phone_number", "job_title", "postal_code", "display_name"}) {
        const QJsonValue sent = fields.value(QLatin1String(text));
        if (sent.isString())
            profile.insert(QLatin1String(text), sent);
    }
    if (const QJsonValue sent = fields.value(QStringLiteral("private_profile")); sent.isBool())
        profile.insert(QStringLiteral("private_profile"), sent);
    // Here presence decides, not type: a date that was not sent stays, while one sent as "" is
    // cleared to null.
    for (const char* date : {"start_date", "birthdate"}) {
        if (fields.contains(QLatin1String(date)))
            profile.insert(QLatin1String(date), profileDate(fields.value(QLatin1String(date))));
    }
    // QJsonArray and QJsonObject hand out copies, so each changed level has to be put back into
    // the one above before the document is kept.
    profiles.replace(0, profile);
    document->insert(QStringLiteral("profiles"), profiles);
    keep(path, program, *document);
    return document;
}

std::optional<QJsonObject> MemberWrites::updateAvatar(const SeededRoutes& seeded,
                                                      const RecordedRequest& request) {
    const FormFields form = FormFields::of(request);
    // An upload without a picture in the "avatar" part ends here, before the counter moves or
    // anything is stored.
    const auto picture = form.files.find("avatar");
    if (picture == form.files.end() || picture->second.isEmpty())
        return std::nullopt;
    const QString program = RequestProgram::ofWrite(request, form.values);
    const std::string path =
        avatarPath().match(QString::fromStdString(request.path)).captured(1).toStdString();
    // `path` is the profile's path without "/avatar", so this change and those of updateProfile()
    // add up in one document.
    std::optional<QJsonObject> document = current(seeded, path, "program_id", program);
    QJsonArray profiles =
        document ? document->value(QStringLiteral("profiles")).toArray() : QJsonArray();
    if (profiles.isEmpty() || !profiles.first().isObject())
        return std::nullopt;
    // Each new picture under a new address, so that no cache shows the one before.
    const std::string served =
        picturesFolder + std::string("avatar-") + std::to_string(++avatarsUploaded_) + ".jpg";
    // Stored under the bare path, such as "/uploads/pictures/avatar-1.jpg", because answer() looks
    // it up by the request's path. The document gets the same path with the placeholder in front.
    pictures_[served] = picture->second;
    QJsonObject profile = profiles.first().toObject();
    // Starts from the avatar already there, so its other members survive; only the address is
    // replaced.
    QJsonObject avatar = profile.value(QStringLiteral("avatar")).toObject();
    avatar.insert(QStringLiteral("url"),
                  QString::fromLatin1(ServiceUrl::placeholder) + QString::fromStdString(served));
    profile.insert(QStringLiteral("avatar"), avatar);
    profiles.replace(0, profile);
    document->insert(QStringLiteral("profiles"), profiles);
    keep(path, program, *document);
    return document;
}

// Changes one channel in the program's channel list and returns that channel alone. An id that is
// not in the list gives no answer.
std::optional<QJsonObject> MemberWrites::follow(const SeededRoutes& seeded,
                                                const QString& channelId, bool following,
                                                const QJsonObject& fields) {
    const QString program = RequestProgram::idText(fields.value(QStringLiteral("program_id")));
    std::optional<QJsonObject> list = current(seeded, channelsPath, "program_id", program);
    if (!list)
        return std::nullopt;
    QJsonArray channels = list->value(QStringLiteral("content_channels")).toArray();
    for (qsizetype index = 0; index < channels.size(); ++index) {
        QJsonObject channel = channels.at(index).toObject();
        if (RequestProgram::idText(channel.value(QStringLiteral("id"))) != channelId)
            continue;
        // Repeating a request must not count twice. With 12 followers, a first follow gives 13 and
        // a second leaves 13; an unfollow then gives 12. A repeat stores nothing but is still
        // answered with the channel.
        if (channel.value(QStringLiteral("following")).toBool() != following) {
            const qint64 followers = channel.value(QStringLiteral("follower_count")).toInteger();
            // Never below zero, even when the seeded count was 0 for a channel marked as followed.
            channel.insert(QStringLiteral("follower_count"),
                           std::max<qint64>(0, followers + (following ? 1 : -1)));
            channel.insert(QStringLiteral("following"), following);
            channels.replace(index, channel);
            list->insert(QStringLiteral("content_channels"), channels);
            keep(channelsPath, program, *list);
            // Comes after the channel was changed, so the card is built from its new state.
            updateFollowedChannels(seeded, program, channel, following);
        }
        return QJsonObject{{QStringLiteral("content_channel"), channel}};
    }
    return std::nullopt;
}

// Brings the member's own list of followed channels into line with a follow or unfollow. Without a
// known member or such a list it does nothing, and the follow itself still stands.
void MemberWrites::updateFollowedChannels(const SeededRoutes& seeded, const QString& program,
                                          const QJsonObject& channel, bool following) {
    const std::optional<QString> member = seeded.memberOf(program);
    if (!member)
        return;
    const std::string path = "/api/v2/profiles/" + member->toStdString() + "/contents/following";
    std::optional<QJsonObject> document = current(seeded, path, "program_id", program);
    if (!document)
        return;
    // The member's channels are the cards of one carousel.
    QJsonArray feed = document->value(QStringLiteral("feed")).toArray();
    // The first element of the feed is taken to be the carousel. An empty feed, as for a member
    // who follows nothing, gets a new one.
    QJsonObject carousel = feed.isEmpty()
                               ? QJsonObject{{QStringLiteral("type"), QStringLiteral("carousel")}}
                               : feed.first().toObject();
    QJsonObject attributes = carousel.value(QStringLiteral("attributes")).toObject();
    // Only a carousel without an id, such as the new one, gets these; an existing one keeps its id
    // and date.
    if (!attributes.contains(QStringLiteral("id"))) {
        attributes.insert(QStringLiteral("id"), 1900);
        attributes.insert(QStringLiteral("published_at"), now());
    }
    const QString channelId = RequestProgram::idText(channel.value(QStringLiteral("id")));
    // The cards are rebuilt without this channel's, and a follow then appends a new one. So a
    // channel has at most one card, the latest followed comes last, and an unfollow is the same
    // pass without the append.
    QJsonArray cards;
    for (const QJsonValue& card : attributes.value(QStringLiteral("cards")).toArray()) {
        if (RequestProgram::idText(card.toObject()
                                       .value(QStringLiteral("attributes"))
                                       .toObject()
                                       .value(QStringLiteral("subject_id"))) != channelId)
            cards.append(card);
    }
    if (following)
        cards.append(followedChannelCard(channel));
    attributes.insert(QStringLiteral("cards"), cards);
    carousel.insert(QStringLiteral("attributes"), attributes);
    // The old carousel is taken out in either case, and the new one goes back only if it has
    // cards. After the last unfollow the feed therefore has no empty carousel.
    if (!feed.isEmpty())
        feed.removeFirst();
    if (!cards.isEmpty())
        feed.prepend(carousel);
    document->insert(QStringLiteral("feed"), feed);
    keep(path, program, *document);
}

// Turns a submission into a post in review and enters it in the summary, the pending list and the
// member's figures. The summary must exist, or nothing is created; the other two are updated where
// they exist.
std::optional<QJsonObject> MemberWrites::submit(const SeededRoutes& seeded,
                                                const RecordedRequest& request) {
    const FormFields form = FormFields::of(request);
    const QString program = RequestProgram::idText(form.values.value(QStringLiteral("program")));
    std::optional<QJsonObject> summary = current(seeded, summaryPath, "program_id", program);
    if (!summary)
        return std::nullopt;
    // Taken only after the summary was found, so a refused submission uses up no id.
    const qint64 id = nextPostId_++;

    // A post in review looks like the ones the member has in review already, with the post's
    // own texts, channels and picture.
    QJsonArray pending = summary->value(QStringLiteral("pending")).toArray();
    // The copied attributes bring along members that are not set below. With nothing pending, the
    // post has just the members set here.
    QJsonObject post =
        pending.isEmpty()
            ? QJsonObject{}
            : pending.first().toObject().value(QStringLiteral("attributes")).toObject();
    // These belong to the copied post. Left in, they would give a post without a picture or link
    // those of another one.
    for (const char* dropped :
         {"background_image_url", "shareable_image_url", "content_url", "internal_content_url",
          "external_content_url", "is_commentable", "comment_count"})
        post.remove(QLatin1String(dropped));
    post.insert(QStringLiteral("buttons"), QJsonArray());
    const QString description = form.values.value(QStringLiteral("description")).toString();
    // A note is its text alone, which lists of posts show as its title.
    QString title = form.values.value(QStringLiteral("title")).toString();
    if (title.isEmpty())
        title = description;
    post.insert(QStringLiteral("id"), id);
    // Derived from the id, so post 5 has feed item 100005.
    post.insert(QStringLiteral("feed_item_id"), 100000 + id);
    post.insert(QStringLiteral("title"), title);
    post.insert(QStringLiteral("description"), description);
    // The content is HTML, so the plain text is escaped: "a < b" becomes "<p>a &lt; b</p>".
    post.insert(QStringLiteral("internal_content"),
                QStringLiteral("<p>%1</p>").arg(description.toHtmlEscaped()));
    post.insert(QStringLiteral("prepopulated_text"), title);
    post.insert(QStringLiteral("published_at"), now());
    post.insert(QStringLiteral("updated_at"), now());
    post.insert(QStringLiteral("publication_state"), QStringLiteral("for_review"));
    post.insert(QStringLiteral("liked"), false);
    post.insert(QStringLiteral("bookmarked"), false);
    post.insert(QStringLiteral("viewed"), false);
    post.insert(QStringLiteral("reaction_counts"),
                QJsonObject{{QStringLiteral("likes"), 0}, {QStringLiteral("claps"), QJsonValue()}});
    if (const std::optional<QString> member = seeded.memberOf(program))
        post.insert(QStringLiteral("submitter_id"), member->toLongLong());

    const QJsonArray channelIds =
        channelIdsOf(form.values.value(QStringLiteral("content_channel_ids_list")));
    const std::optional<QJsonObject> channelList =
        current(seeded, channelsPath, "program_id", program);
    QJsonArray channels;
    // Goes by the ids sent, so the channels keep the client's order. An id that the program's list
    // lacks adds no channel here, though it stays in content_channel_ids.
    for (const QJsonValue& channelId : channelIds) {
        for (const QJsonValue& channel :
             channelList ? channelList->value(QStringLiteral("content_channels")).toArray()
                         : QJsonArray()) {
            // Both ids are compared as text, since one side may hold a number and the other a
            // text.
            if (RequestProgram::idText(channel.toObject().value(QStringLiteral("id"))) ==
                RequestProgram::idText(channelId))
                channels.append(QJsonObject{
                    {QStringLiteral("id"), RequestProgram::idText(channelId).toLongLong()},
                    {QStringLiteral("name"), channel.toObject().value(QStringLiteral("name"))}});
        }
    }
    post.insert(QStringLiteral("content_channel_ids"), channelIds);
    post.insert(QStringLiteral("content_channels"), channels);

    QString picture = form.values.value(QStringLiteral("thumbnail_url")).toString();
    // An uploaded image takes the place of a thumbnail_url sent with it. It is served by the
    // post's id, which no other post of the run shares.
    if (const auto image = form.files.find("image"); image != form.files.end()) {
        const std::string served = picturesFolder + std::to_string(id) + ".jpg";
        pictures_[served] = image->second;
        picture = QString::fromLatin1(ServiceUrl::placeholder) + QString::fromStdString(served);
    }
    if (!picture.isEmpty()) {
        post.insert(QStringLiteral("background_image_url"), picture);
        post.insert(QStringLiteral("shareable_image_url"), picture);
    }
    // A link fills all three addresses and adds the button that opens it; without one, they stay
    // absent and the buttons stay empty.
    if (const QString link = form.values.value(QStringLiteral("url")).toString(); !link.isEmpty()) {
        for (const char* address : {"content_url", "internal_content_url", "external_content_url"})
            post.insert(QLatin1String(address), link);
        post.insert(
            QStringLiteral("buttons"),
            QJsonArray{QJsonObject{{QStringLiteral("button_text"), QStringLiteral("Read%20more")},
                                   {QStringLiteral("type"), QStringLiteral("navigation")},
                                   {QStringLiteral("destination_url"), link},
                                   {QStringLiteral("destination_method"), QStringLiteral("GET")},
                                   {QStringLiteral("destinationCode"), QStringLiteral("open")}}});
    }
    const QJsonObject element{{QStringLiteral("type"), QStringLiteral("content")},
                              {QStringLiteral("attributes"), post}};

    // Newest first, which also makes this post the pattern for the next submission.
    pending.prepend(element);
    summary->insert(QStringLiteral("pending"), pending);
    keep(summaryPath, program, *summary);
    // The pending list is a document of its own, so the same element is entered there as well. If
    // it is not available, the submission still succeeds.
    if (std::optional<QJsonObject> list = current(seeded, pendingPath, "program", program)) {
        QJsonArray submissions = list->value(QStringLiteral("submissions")).toArray();
        submissions.prepend(element);
        list->insert(QStringLiteral("submissions"), submissions);
        keep(pendingPath, program, *list);
    }
    countInReview(seeded, program);
    return QJsonObject{{QStringLiteral("submission"),
                        QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("state"), QStringLiteral("pending")}}}};
}

// Adds one to the member's count of posts in review, once per submission; submit() calls it after
// the post was stored.
void MemberWrites::countInReview(const SeededRoutes& seeded, const QString& program) {
    const std::optional<QString> member = seeded.memberOf(program);
    if (!member)
        return;
    const std::string path = "/api/v2/profiles/" + member->toStdString() + "/submission_stats";
    std::optional<QJsonObject> statistics = current(seeded, path, "program_id", program);
    if (!statistics)
        return;
    // The member's figures name themselves; the one of posts in review counts the new post.
    QJsonArray rows = statistics->value(QStringLiteral("user")).toArray();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        QJsonObject row = rows.at(index).toObject();
        // The descriptions may be percent-encoded, so they are decoded before the search:
        // "Posts%20in%20review" would not contain "in review" otherwise. The row itself keeps its
        // encoded text.
        const QString description =
            QUrl::fromPercentEncoding(row.value(QStringLiteral("description")).toString().toUtf8());
        if (!description.contains(QStringLiteral("in review"), Qt::CaseInsensitive))
            continue;
        // A row without a count starts from 0 and becomes 1.
        row.insert(QStringLiteral("count"), row.value(QStringLiteral("count")).toInteger() + 1);
        rows.replace(index, row);
    }
    statistics->insert(QStringLiteral("user"), rows);
    keep(path, program, *statistics);
}

} // namespace testservice
