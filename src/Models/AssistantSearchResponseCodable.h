// The reply of an assistant search, or of a request to an endpoint the service handed out:
// the messages under "search". One failing message fails the whole reply.
#pragma once

#include "Models/AssistantResponseCodable.h"

#include <vector>

namespace ferrolin {

struct AssistantSearchResponseCodable {
    std::vector<AssistantResponseCodable> responses;

    static AssistantSearchResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantSearchResponseCodable&) const = default;
};

} // namespace ferrolin
