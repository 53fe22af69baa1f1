// A server-described button as content, call-to-action and welcome-video elements carry it.
//
// Every member is optional text except "type", which must be one of the button action kinds;
// a member present with another JSON type fails the button, and with it the element.
#pragma once

#include "Models/ButtonActionType.h"
#include "platform/coding/Decoder.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ferrolin {

struct ButtonCodable {
    /// The display text as sent, still percent-encoded ("button_text").
    std::optional<QString> encodedButtonText;
    /// Where the button leads ("destinationCode", camelCase on the wire).
    std::optional<QString> destinationCode;
    std::optional<QString> destinationUrl;
    std::optional<QString> destinationMethod;
    std::optional<QString> endpoint;
    std::optional<QString> method;
    ButtonActionType type = ButtonActionType::label;
    std::optional<QString> name;
    std::optional<QString> key;

    /// The display text with its escapes decoded; nothing when there is none or an escape is
    /// invalid (the raw text is never shown instead).
    std::optional<QString> buttonText() const;

    static ButtonCodable decode(const coding::Decoder& decoder);
    /// The same keys, absent members left out, the text still percent-encoded.
    QJsonObject toJSON() const;

    bool operator==(const ButtonCodable&) const = default;
};

} // namespace ferrolin
