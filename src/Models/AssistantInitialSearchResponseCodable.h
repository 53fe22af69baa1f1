// The reply of the assistant's initial search: the opening messages of the general search
// under "assistant", and an optional paging block.
#pragma once

#include "Models/AssistantMetadataResponseCodable.h"
#include "Models/AssistantResponseCodable.h"

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantInitialSearchResponseCodable {
    std::vector<AssistantResponseCodable> responses;
    std::optional<AssistantMetadataResponseCodable> meta;

    static AssistantInitialSearchResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantInitialSearchResponseCodable&) const = default;
};

} // namespace ferrolin
