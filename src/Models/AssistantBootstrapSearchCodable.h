// The four search categories of the assistant; all are required.
#pragma once

#include "Models/AssistantBootstrapSearchCategoryCodable.h"

namespace ferrolin {

struct AssistantBootstrapSearchCodable {
    /// The general search ("default").
    AssistantBootstrapSearchCategoryCodable searchDefault;
    AssistantBootstrapSearchCategoryCodable people;
    AssistantBootstrapSearchCategoryCodable channels;
    AssistantBootstrapSearchCategoryCodable contents;

    static AssistantBootstrapSearchCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantBootstrapSearchCodable&) const = default;
};

} // namespace ferrolin
