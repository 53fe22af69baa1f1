/*
 * Reads a carousel item from JSON and writes it back under the same member names. Required members
 * go through decode() and optional ones through decodeIfPresent(); toJSON() keeps that split, so
 * the two lists of names have to change together.
 */
#include "Models/AssistantSubjectItemResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantSubjectItemResponseCodable
AssistantSubjectItemResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantSubjectItemResponseCodable item;
    item.id = decoder.decode<QString>(u"id"_qs);
    item.type = decoder.decode<AssistantSearchResultType>(u"type"_qs);
    item.title = decoder.decodeIfPresent<QString>(u"title"_qs);
    item.description = decoder.decodeIfPresent<QString>(u"description"_qs);
    item.imageUrl = decoder.decodeIfPresent<QUrl>(u"image_url"_qs);
    item.deeplinkUrl = decoder.decode<QUrl>(u"deeplink_url"_qs);
    // Taken as plain text, so a string that is no colour does not fail the item.
    item.backgroundColor = decoder.decodeIfPresent<QString>(u"background_color"_qs);
    return item;
}

QJsonObject AssistantSubjectItemResponseCodable::toJSON() const {
    using JSONObjectWriting::insertIfPresent;
    QJsonObject json{{u"id"_qs, id}, {u"type"_qs, rawValue(type)}};
    insertIfPresent(json, u"title"_qs, title);
    insertIfPresent(json, u"description"_qs, description);
    insertIfPresent(json, u"image_url"_qs, imageUrl);
    // Fully encoded, so a space in the URL is written as %20.
    json.insert(u"deeplink_url"_qs, deeplinkUrl.toString(QUrl::FullyEncoded));
    insertIfPresent(json, u"background_color"_qs, backgroundColor);
    return json;
}

} // namespace ferrolin
