/*
 * Turns a content element's attributes into a model and derives from it what cards display: like
 * count, time text, linked channel names, source name and comments address. The constructor reads
 * each member on its own, so one bad value does not disturb the others. The derived values are
 * computed at each call from the current fields, so a later change to the reaction counts shows up
 * in the next likesCount(). Methods that depend on the current program take it as an argument and
 * cope with its absence.
 */
#include "Models/ZRFeedContentItem.h"

#include "Extensions/DateZR.h"
#include "Models/JSONMapping.h"

#include <QJsonArray>

namespace ferrolin {

namespace {

// The counts when every entry is an integer or null; else none at all.
std::map<QString, std::optional<qint64>> reactionCountsIn(const QJsonObject& json) {
    const std::optional<QJsonObject> object = JSONMapping::object(json, u"reaction_counts"_qs);
    if (!object)
        return {};
    std::map<QString, std::optional<qint64>> result;
    for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
        if (it.value().isNull()) {
            // A null count keeps its key in the map, which separates a reaction sent without a
            // number from one not sent at all; likesCount() reads both as 0.
            result[it.key()] = std::nullopt;
        } else if (const std::optional<qint64> count = JSONMapping::integer(*object, it.key())) {
            result[it.key()] = count;
        } else {
            // One unreadable entry also drops the counts gathered so far: {"likes": 3, "wow": "x"}
            // gives an empty map, and likesCount() is then 0.
            return {};
        }
    }
    return result;
}

std::vector<ZRButtonModel> buttonModels(const QJsonObject& json) {
    std::vector<ZRButtonModel> buttons;
    for (const QJsonObject& button :
         JSONMapping::objectArray(json, u"buttons"_qs).value_or(std::vector<QJsonObject>()))
        buttons.push_back(ZRButtonModel::fromJSON(button));
    return buttons;
}

} // namespace

// Runs for message items too, since their constructor passes the same attributes on. The kind is
// still `empty_state` here; the element factory sets it after construction, so nothing in this
// body may depend on it.
ZRFeedContentItem::ZRFeedContentItem(const QJsonObject& json) : ZRFeedItem(json) {
    liked = JSONMapping::truthValue(json, u"liked"_qs);
    backgroundImageUrl = JSONMapping::url(json, u"background_image_url"_qs);
    canShare = JSONMapping::truthValue(json, u"can_share"_qs);
    contentChannelIDs =
        JSONMapping::stringArray(json, u"content_channel_ids"_qs).value_or(QStringList());
    contentHost = JSONMapping::string(json, u"content_host"_qs).value_or(QString());
    contentUrl = JSONMapping::url(json, u"content_url"_qs);
    itemDescription = JSONMapping::string(json, u"description"_qs).value_or(QString());
    defaultHashtag = JSONMapping::string(json, u"default_hashtag"_qs).value_or(QString());
    isFeatured = JSONMapping::truthValue(json, u"is_featured"_qs);
    internalContent = JSONMapping::string(json, u"internal_content"_qs);
    internalContentUrl = JSONMapping::url(json, u"internal_content_url"_qs);
    isBookmarked = JSONMapping::truthValue(json, u"bookmarked"_qs);
    externalContentUrl = JSONMapping::url(json, u"external_content_url"_qs);
    prepopulatedText = JSONMapping::string(json, u"prepopulated_text"_qs).value_or(QString());
    publishedAt = JSONMapping::apiDate(json, u"published_at"_qs);
    reactionCounts = reactionCountsIn(json);
    shareableImageUrl = JSONMapping::url(json, u"shareable_image_url"_qs);
    sharedToSocialNetworks =
        JSONMapping::stringArray(json, u"shared_to_social_networks"_qs).value_or(QStringList());
    sourceImageUrl = JSONMapping::url(json, u"source_image_url"_qs);
    sourceName = JSONMapping::string(json, u"source_name"_qs).value_or(QString());
    sourceType = JSONMapping::string(json, u"source_type"_qs).value_or(QString());
    sourceUrl = JSONMapping::url(json, u"source_url"_qs);
    title = JSONMapping::string(json, u"title"_qs).value_or(QString());
    updatedAt = JSONMapping::apiDate(json, u"updated_at"_qs);
    contentChannels =
        JSONMapping::objectArray(json, u"content_channels"_qs).value_or(std::vector<QJsonObject>());
    viewed = JSONMapping::truthValue(json, u"viewed"_qs);
    buttons = buttonModels(json);
    // Only a missing or non-text value becomes "landscape". Another text, such as "wide", is kept
    // as it is and counts as neither portrait nor square.
    orientation = JSONMapping::string(json, u"orientation"_qs).value_or(u"landscape"_qs);
    feedItemId = JSONMapping::integer(json, u"feed_item_id"_qs).value_or(-1);
    publicationState = JSONMapping::string(json, u"publication_state"_qs).value_or(QString());
    submitterID = JSONMapping::integer(json, u"submitter_id"_qs);
    commentable = JSONMapping::boolean(json, u"is_commentable"_qs);
    commentsCount = JSONMapping::integer(json, u"comment_count"_qs);
    if (const std::optional<QJsonObject> avatar = JSONMapping::object(json, u"source_avatar"_qs))
        sourceAvatar = AvatarModel::fromJSON(*avatar);
}

const std::vector<ZRFeedItemType>& ZRFeedContentItem::typesNotMarkedViewed() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const std::vector<ZRFeedItemType> types = {ZRFeedItemType::content_message};
    return types;
}

qint64 ZRFeedContentItem::likesCount() const {
    // A lookup with find leaves the map unchanged, which a const method needs; operator[] would
    // insert a missing "likes" key.
    const auto likes = reactionCounts.find(u"likes"_qs);
    return likes == reactionCounts.end() ? 0 : likes->second.value_or(0);
}

QString ZRFeedContentItem::publishedTimeText(const QDateTime& now) const {
    return isPublished() ? DateZR::relativeTimeText(publishedAt, now) : QString();
}

ui::AttributedString ZRFeedContentItem::channelsAttributedText() const {
    ui::AttributedString text;
    for (const QJsonObject& channel : contentChannels) {
        const std::optional<QString> name = JSONMapping::string(channel, u"name"_qs);
        const std::optional<qint64> id = JSONMapping::integer(channel, u"id"_qs);
        // Both parts are required because the name is the visible text and the id makes the link.
        // Of the entries "News" with id 7, "Sport" without an id and "Arts" with id 9, the text
        // keeps "News, Arts".
        if (!name || !id)
            continue;
        const QUrl link(u"zr://"_qs + QString::number(*id), QUrl::StrictMode);
        if (!link.isValid())
            continue;
        // The separator goes before every name after the first one added, so a skipped entry
        // never leaves a dangling or doubled ", ".
        if (!text.isEmpty())
            text.append(u", "_qs);
        // Only the name carries the link; the separator was appended without attributes, so it is
        // not part of either neighbour's link.
        ui::TextAttributes linked;
        linked.link = link;
        text.append(*name, linked);
    }
    ui::ParagraphStyle paragraph;
    paragraph.minimumLineHeight = 26;
    paragraph.maximumLineHeight = 26;
    ui::TextAttributes whole;
    whole.paragraphStyle = paragraph;
    whole.font = ui::Font::system(14, ui::Font::Weight::Regular);
    // Applied once the text is complete, so the range from 0 to its length takes in the separators
    // as well as the names. Equal minimum and maximum line heights fix each line at 26 points.
    text.addAttributes(whole, 0, text.length());
    return text;
}

std::optional<QString> ZRFeedContentItem::firstButtonText() const {
    // Calling front() on an empty vector is undefined behaviour, so this test has to come first.
    if (buttons.empty())
        return std::nullopt;
    return buttons.front().buttonText;
}

QString ZRFeedContentItem::sourceDisplayName(const std::optional<Program>& currentProgram) const {
    if (!sourceName.isEmpty())
        return sourceName;
    return currentProgram ? currentProgram->name.value_or(QString()) : QString();
}

bool ZRFeedContentItem::showsViewedState(const std::optional<Program>& currentProgram) const {
    // The program is tested before it is dereferenced; without a current program the viewed state
    // is not shown, even for a viewed item.
    return viewed && currentProgram && currentProgram->contentViewedEnabled;
}

std::optional<QUrl> ZRFeedContentItem::commentsURL(qint64 id,
                                                   const std::optional<Program>& currentProgram) {
    if (!currentProgram || !currentProgram->tameruneRootUrl)
        return std::nullopt;
    // The service sends its web root with or without a closing slash; either way the page's
    // path has no empty segment, which the web app would not route.
    QString root = currentProgram->tameruneRootUrl->toString();
    // A loop rather than a single test, so a root ending in "//" loses both slashes. It also ends
    // on an empty text, which has no closing slash. For item 42 the path added below is
    // "/contents/42/comments".
    while (root.endsWith(u'/'))
        root.chop(1);
    return JSONMapping::urlFromText(root + u"/contents/"_qs + QString::number(id) +
                                    u"/comments"_qs);
}

bool ZRFeedContentItem::isEqual(const ZRFeedItem& other) const {
    const auto* content = dynamic_cast<const ZRFeedContentItem*>(&other);
    // The kind is not compared here, unlike in the base version. A changed title, image or button
    // list counts as a difference only if `updatedAt` changed with it, and of the reactions only
    // the likes matter: a null like count equals 0. A field that a card newly shows and that can
    // change without `updatedAt` has to be added to this list.
    return content && Id == content->Id && updatedAt == content->updatedAt &&
           likesCount() == content->likesCount() && liked == content->liked &&
           viewed == content->viewed && isBookmarked == content->isBookmarked &&
           publicationState == content->publicationState;
}

} // namespace ferrolin
