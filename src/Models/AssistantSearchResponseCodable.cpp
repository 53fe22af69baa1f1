/*
 * Maps a search reply between JSON and its messages, which sit under "search" rather than
 * "assistant" and come without a paging block.
 */
#include "Models/AssistantSearchResponseCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantSearchResponseCodable AssistantSearchResponseCodable::decode(const coding::Decoder& d) {
    return {d.decode<std::vector<AssistantResponseCodable>>(u"search"_qs)};
}

QJsonObject AssistantSearchResponseCodable::toJSON() const {
    return QJsonObject{{u"search"_qs, JSONObjectWriting::arrayOf(responses)}};
}

} // namespace ferrolin
