// One page of the assistant's notifications: the notifications under "assistant", in the
// service's order, and an optional paging block.
#pragma once

#include "Models/AssistantMetadataResponseCodable.h"
#include "Models/AssistantNotificationInnerResponseCodable.h"

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantNotificationResponseCodable {
    std::vector<AssistantNotificationInnerResponseCodable> notifications;
    std::optional<AssistantMetadataResponseCodable> meta;

    static AssistantNotificationResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantNotificationResponseCodable&) const = default;
};

} // namespace ferrolin
