// The quick-access card of the assistant's landing screen. Unlike the landing's empty state,
// its icon address must be a URL (an unparsable one fails the whole bootstrap) and its texts
// read as the empty text when an escape is invalid.
#pragma once

#include "Models/ButtonCodable.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantBootstrapQuickAccessResponseCodable {
    std::vector<ButtonCodable> buttons;
    std::optional<QUrl> iconURL;
    QString encodedTitle;
    QString encodedDescription;

    QString title() const;
    QString description() const;

    static AssistantBootstrapQuickAccessResponseCodable decode(const coding::Decoder& decoder);
    QJsonObject toJSON() const;

    bool operator==(const AssistantBootstrapQuickAccessResponseCodable&) const = default;
};

} // namespace ferrolin
