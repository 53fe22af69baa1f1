/*
 * Reads and writes the four categories under fixed keys, leaving each one's contents to the
 * category type.
 */
#include "Models/AssistantBootstrapSearchCodable.h"

namespace ferrolin {

AssistantBootstrapSearchCodable AssistantBootstrapSearchCodable::decode(const coding::Decoder& d) {
    using Category = AssistantBootstrapSearchCategoryCodable;
    // These values fill the struct by position, so their order must follow the member
    // declarations. All share one type, so a swap would still compile.
    return {d.decode<Category>(u"default"_qs), d.decode<Category>(u"people"_qs),
            d.decode<Category>(u"channels"_qs), d.decode<Category>(u"contents"_qs)};
}

QJsonObject AssistantBootstrapSearchCodable::toJSON() const {
    return QJsonObject{{u"default"_qs, searchDefault.toJSON()},
                       {u"people"_qs, people.toJSON()},
                       {u"channels"_qs, channels.toJSON()},
                       {u"contents"_qs, contents.toJSON()}};
}

} // namespace ferrolin
