/*
 * Reads a call-to-action payload key by key. The id, subject id, subtype, title and buttons are
 * required, and the first one that fails throws, so no partial item is returned; the other members
 * may be absent.
 */
#include "Models/CallToActionFeedItemDecodable.h"

#include "Models/UnvalidatedURLDecoding.h"

namespace ferrolin {

CallToActionFeedItemDecodable
CallToActionFeedItemDecodable::decode(const coding::Decoder& decoder) {
    CallToActionFeedItemDecodable item;
    item.itemId = decoder.decode<qint64>(u"id"_qs);
    item.subjectId = decoder.decode<StringlyTypedId>(u"subject_id"_qs);
    item.subtype = decoder.decode<CallToActionSubtype>(u"subtype"_qs);
    item.endpoint = decoder.decodeIfPresent<QString>(u"endpoint"_qs);
    item.method = decoder.decodeIfPresent<QString>(u"method"_qs);
    // The stored address may therefore be unusable, and whoever shows the image has to handle
    // that.
    item.imageUrl = decoder.decodeIfPresent<UnvalidatedURL>(u"background_image_url"_qs);
    item.title = decoder.decode<QString>(u"title"_qs);
    item.description = decoder.decodeIfPresent<QString>(u"description"_qs);
    item.publishedAt = decoder.decodeIfPresent<QDateTime>(u"published_at"_qs);
    // The key must be present, but an empty array is accepted; one bad button fails the whole
    // item.
    item.buttons = decoder.decode<std::vector<ButtonCodable>>(u"buttons"_qs);
    item.followersCount = decoder.decodeIfPresent<qint64>(u"followers_count"_qs);
    return item;
}

} // namespace ferrolin
