/*
 * Combines the three parts of the bootstrap and converts them to and from JSON and property lists.
 * The property list takes the JSON route both ways: toPropertyList() turns the JSON object into a
 * variant map, and fromPropertyList() turns the map back and runs the normal decode. Stored data
 * thus meets the same requirements as a fresh answer.
 */
#include "Models/AssistantBootstrapResponseCodable.h"

#include "platform/coding/JSONDecoder.h"

#include <stdexcept>

namespace ferrolin {

AssistantBootstrapResponseCodable
AssistantBootstrapResponseCodable::decode(const coding::Decoder& decoder) {
    AssistantBootstrapResponseCodable bootstrap;
    bootstrap.landing = decoder.decode<AssistantBootstrapLandingCodable>(u"landing"_qs);
    bootstrap.search = decoder.decode<AssistantBootstrapSearchCodable>(u"search"_qs);
    bootstrap.quickAccess =
        decoder.decode<AssistantBootstrapQuickAccessResponseCodable>(u"quick_access"_qs);
    return bootstrap;
}

QJsonObject AssistantBootstrapResponseCodable::toJSON() const {
    return QJsonObject{{u"landing"_qs, landing.toJSON()},
                       {u"search"_qs, search.toJSON()},
                       {u"quick_access"_qs, quickAccess.toJSON()}};
}

AssistantBootstrapResponseCodable
AssistantBootstrapResponseCodable::fromPropertyList(const QVariant& value) {
    // The exact type is checked first, because toMap() on another type could give an empty map and
    // blur the cause of the failure.
    if (value.typeId() != QMetaType::QVariantMap)
        throw std::invalid_argument("the assistant bootstrap is not a dictionary");
    try {
        return coding::JSONDecoder(nullptr).decode<AssistantBootstrapResponseCodable>(
            QJsonObject::fromVariantMap(value.toMap()));
    } catch (const coding::DecodingError& error) {
        // Decoding errors are translated so that callers handle one exception type for both a
        // wrong container and wrong contents.
        throw std::invalid_argument(error.what());
    }
}

QVariant AssistantBootstrapResponseCodable::toPropertyList() const {
    return toJSON().toVariantMap();
}

} // namespace ferrolin
