// One assistant message: the fields every assistant message carries, and the sender's avatar
// address, which must be a URL when present.
#pragma once

#include "Models/AssistantMessageFields.h"

#include <QUrl>

#include <optional>

namespace ferrolin {

struct AssistantResponseCodable : AssistantMessageFields {
    std::optional<QUrl> avatarUrl;

    static AssistantResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantResponseCodable&) const = default;
};

} // namespace ferrolin
