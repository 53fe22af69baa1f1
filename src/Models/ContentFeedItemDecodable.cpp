/*
 * Fills a content payload from the element's attributes. The static decode creates the object and
 * decodeContent reads the members into it one after another; the latter is separate and protected
 * so that derived payloads can read the same members into themselves. Two helpers cover the shapes
 * that a single decode call does not: text arrays kept as a QStringList, and the map of reaction
 * counts.
 */
#include "Models/ContentFeedItemDecodable.h"

#include "Models/UnvalidatedURLDecoding.h"

namespace ferrolin {

ContentFeedItemDecodable::Channel
ContentFeedItemDecodable::Channel::decode(const coding::Decoder& decoder) {
    return Channel{decoder.decode<qint64>(u"id"_qs), decoder.decode<QString>(u"name"_qs)};
}

std::shared_ptr<ContentFeedItemDecodable>
ContentFeedItemDecodable::decode(const coding::Decoder& decoder) {
    // The constructor is protected and std::make_shared cannot reach it, hence the plain new. The
    // pointer owns the object before decoding starts, so a failure while reading frees it.
    std::shared_ptr<ContentFeedItemDecodable> item(new ContentFeedItemDecodable);
    item->decodeContent(decoder);
    return item;
}

namespace {

// Keeps the order and any duplicates of the array; an empty array gives an empty list.
QStringList stringList(const coding::Decoder& decoder, const QString& key) {
    QStringList texts;
    for (const QString& text : decoder.decode<std::vector<QString>>(key))
        texts << text;
    return texts;
}

// A null count keeps its entry: {"likes": 3, "wow": null} gives likes with 3 and wow without a
// number, which differs from wow not being there at all.
std::map<QString, std::optional<qint64>> counts(const coding::Decoder& decoder) {
    const coding::Decoder member = decoder.member(u"reaction_counts"_qs);
    member.decodeAs<QJsonValue>(); // null where a value is required fails here
    std::map<QString, std::optional<qint64>> result;
    const QJsonObject object = member.object();
    // The reaction names are not fixed here, so whatever keys the object has are taken. Each value
    // is decoded through a child decoder that is given the reaction's name as its key.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        result[it.key()] = member.child(it.value(), coding::CodingKey::key(it.key()))
                               .decodeAs<std::optional<qint64>>();
    return result;
}

} // namespace

// The order of the reads decides which failure is reported: with both a bad title and a bad
// orientation, the title is the one.
void ContentFeedItemDecodable::decodeContent(const coding::Decoder& d) {
    id_ = d.decode<qint64>(u"id"_qs);
    // This flag, like bookmarked and viewed below, is required even though ContentFeedItem takes
    // its own from the stored record.
    liked = d.decode<bool>(u"liked"_qs);
    backgroundImageUrl = d.decodeIfPresent<QUrl>(u"background_image_url"_qs);
    canShare = d.decode<bool>(u"can_share"_qs);
    contentChannelIds = stringList(d, u"content_channel_ids"_qs);
    contentHost = d.decode<QString>(u"content_host"_qs);
    contentUrl = d.decodeIfPresent<QUrl>(u"content_url"_qs);
    description = d.decodeIfPresent<QString>(u"description"_qs);
    defaultHashtag = d.decodeIfPresent<QString>(u"default_hashtag"_qs);
    isFeatured = d.decode<bool>(u"is_featured"_qs);
    internalContent = d.decodeIfPresent<QString>(u"internal_content"_qs);
    internalContentUrl = d.decodeIfPresent<QUrl>(u"internal_content_url"_qs);
    bookmarked = d.decode<bool>(u"bookmarked"_qs);
    // Read into a holder instead of a QUrl, as are the shareable image and source URLs;
    // ContentFeedItem asks the holder for the URL later.
    externalContentUrl = d.decodeIfPresent<UnvalidatedURL>(u"external_content_url"_qs);
    prepopulatedText = d.decode<QString>(u"prepopulated_text"_qs);
    publishedAt = d.decodeIfPresent<QDateTime>(u"published_at"_qs);
    reactionCounts = counts(d);
    shareableImageUrl = d.decodeIfPresent<UnvalidatedURL>(u"shareable_image_url"_qs);
    sharedToSocialNetworks = stringList(d, u"shared_to_social_networks"_qs);
    sourceImageUrl = d.decodeIfPresent<QUrl>(u"source_image_url"_qs);
    sourceName = d.decodeIfPresent<QString>(u"source_name"_qs);
    sourceType = d.decodeIfPresent<QString>(u"source_type"_qs);
    sourceUrl = d.decodeIfPresent<UnvalidatedURL>(u"source_url"_qs);
    title = d.decodeIfPresent<QString>(u"title"_qs);
    updatedAt = d.decodeIfPresent<QDateTime>(u"updated_at"_qs);
    contentChannels = d.decode<std::vector<Channel>>(u"content_channels"_qs);
    viewed = d.decode<bool>(u"viewed"_qs);
    buttons = d.decode<std::vector<ButtonCodable>>(u"buttons"_qs);
    orientation = d.decode<ContentOrientation>(u"orientation"_qs);
    feedItemId = d.decodeIfPresent<qint64>(u"feed_item_id"_qs);
    sourceAvatar = d.decodeIfPresent<AvatarDecodable>(u"source_avatar"_qs);
    publicationState = d.decode<PublicationState>(u"publication_state"_qs);
}

} // namespace ferrolin
