// The empty state of the assistant's landing screen: its percent-encoded title and
// description, its buttons and an icon address kept as text (any text, the empty one too).
#pragma once

#include "Models/ButtonCodable.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantBootstrapLandingCodable {
    std::vector<ButtonCodable> buttons;
    QString encodedTitle;
    QString encodedDescription;
    std::optional<QString> iconUrl;

    /// The decoded texts; nothing when an escape is invalid.
    std::optional<QString> title() const;
    std::optional<QString> description() const;

    static AssistantBootstrapLandingCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantBootstrapLandingCodable&) const = default;
};

} // namespace ferrolin
