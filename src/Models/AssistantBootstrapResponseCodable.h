// The assistant's bootstrap answer: the configuration of its landing screen, its search and
// its quick-access card, each an object. Kept by the session as a property list with the same
// keys as the answer's JSON ("landing", "search", "quick_access"); all three are required.
//
// The members are held as the property-list values they arrived as; the assistant reads its
// own fields out of them.
#pragma once

#include <QJsonObject>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace ferrolin {

struct AssistantBootstrapResponseCodable {
    QVariantMap landing;
    QVariantMap search;
    QVariantMap quickAccess;

    /// The answer of a JSON object, or nothing when a member is missing or not an object.
    static std::optional<AssistantBootstrapResponseCodable> fromJSON(const QJsonObject& json);
    /// The answer stored by `toPropertyList()`. Throws std::invalid_argument when `value` is not
    /// a dictionary holding the three members as dictionaries.
    static AssistantBootstrapResponseCodable fromPropertyList(const QVariant& value);
    /// A dictionary of the three members under their JSON keys.
    QVariant toPropertyList() const;

    bool operator==(const AssistantBootstrapResponseCodable& other) const = default;
};

} // namespace ferrolin
