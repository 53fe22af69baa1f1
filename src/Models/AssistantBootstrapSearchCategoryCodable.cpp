/*
 * Maps a search category to and from JSON, each message through its own codable type.
 */
#include "Models/AssistantBootstrapSearchCategoryCodable.h"

#include "Models/JSONObjectWriting.h"

namespace ferrolin {

AssistantBootstrapSearchCategoryCodable
AssistantBootstrapSearchCategoryCodable::decode(const coding::Decoder& decoder) {
    AssistantBootstrapSearchCategoryCodable category;
    // The key is "messages" although the member is `items`; toJSON() must use the same key, or a
    // stored category would no longer decode.
    category.items = decoder.decode<std::vector<AssistantResponseCodable>>(u"messages"_qs);
    category.endpoint = decoder.decode<QString>(u"endpoint"_qs);
    category.suggestion = decoder.decode<QString>(u"suggestion"_qs);
    return category;
}

QJsonObject AssistantBootstrapSearchCategoryCodable::toJSON() const {
    return QJsonObject{{u"messages"_qs, JSONObjectWriting::arrayOf(items)},
                       {u"endpoint"_qs, endpoint},
                       {u"suggestion"_qs, suggestion}};
}

} // namespace ferrolin
