/*
 * Maps a page of notifications between JSON and values, with each notification and the paging
 * block handling its own members.
 */
#include "Models/AssistantNotificationResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantNotificationResponseCodable
AssistantNotificationResponseCodable::decode(const coding::Decoder& d) {
    return {d.decode<std::vector<AssistantNotificationInnerResponseCodable>>(u"assistant"_qs),
            d.decodeIfPresent<AssistantMetadataResponseCodable>(u"meta"_qs)};
}

QJsonObject AssistantNotificationResponseCodable::toJSON() const {
    QJsonObject json{{u"assistant"_qs, JSONObjectWriting::arrayOf(notifications)}};
    // Without a paging block the key is left out, not written as null.
    if (meta)
        json.insert(u"meta"_qs, meta->toJSON());
    return json;
}

} // namespace ferrolin
