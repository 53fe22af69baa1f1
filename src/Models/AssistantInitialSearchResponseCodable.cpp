/*
 * Maps the initial search reply between JSON and values, leaving each message and the paging block
 * to their own types.
 */
#include "Models/AssistantInitialSearchResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantInitialSearchResponseCodable
AssistantInitialSearchResponseCodable::decode(const coding::Decoder& d) {
    // The list is required even if empty, while "meta" may be absent.
    return {d.decode<std::vector<AssistantResponseCodable>>(u"assistant"_qs),
            d.decodeIfPresent<AssistantMetadataResponseCodable>(u"meta"_qs)};
}

QJsonObject AssistantInitialSearchResponseCodable::toJSON() const {
    QJsonObject json{{u"assistant"_qs, JSONObjectWriting::arrayOf(responses)}};
    if (meta)
        json.insert(u"meta"_qs, meta->toJSON());
    return json;
}

} // namespace ferrolin
