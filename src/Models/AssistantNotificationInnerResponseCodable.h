// One assistant notification: the fields every assistant message carries, and the sender's
// avatar as an object of an address and a colour.
#pragma once

#include "Models/AssistantMessageFields.h"

#include <optional>

namespace ferrolin {

/// The sender's avatar; an empty object is an avatar with neither value.
struct AssistantNotificationAvatarCodable {
    std::optional<QString> url;
    /// A hexadecimal colour, as sent.
    std::optional<QString> color;

    static AssistantNotificationAvatarCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantNotificationAvatarCodable&) const = default;
};

struct AssistantNotificationInnerResponseCodable : AssistantMessageFields {
    std::optional<AssistantNotificationAvatarCodable> avatar;

    static AssistantNotificationInnerResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantNotificationInnerResponseCodable&) const = default;
};

} // namespace ferrolin
