// The assistant's bootstrap answer: the configuration of its landing screen, its search and
// its quick-access card, all three required. Kept by the session as a property list with the
// same keys as the answer's JSON, so a stored answer reads back equal.
#pragma once

#include "Models/AssistantBootstrapLandingCodable.h"
#include "Models/AssistantBootstrapQuickAccessResponseCodable.h"
#include "Models/AssistantBootstrapSearchCodable.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QVariant>

namespace ferrolin {

struct AssistantBootstrapResponseCodable {
    AssistantBootstrapLandingCodable landing;
    AssistantBootstrapSearchCodable search;
    AssistantBootstrapQuickAccessResponseCodable quickAccess;

    static AssistantBootstrapResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    /// The answer stored by `toPropertyList()`. Throws std::invalid_argument when `value` is not
    /// a dictionary that reads as a bootstrap answer.
    static AssistantBootstrapResponseCodable fromPropertyList(const QVariant& value);
    /// The answer's JSON object as a dictionary.
    QVariant toPropertyList() const;

    bool operator==(const AssistantBootstrapResponseCodable& other) const = default;
};

} // namespace ferrolin
