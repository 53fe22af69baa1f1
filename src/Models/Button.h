// A button of a content item model, taken from the server-described button of its payload.
#pragma once

#include "Models/ButtonActionType.h"

#include <QString>

#include <optional>

namespace ferrolin {

struct ButtonCodable;

struct Button {
    /// The display text, percent-decoded.
    std::optional<QString> text;
    std::optional<QString> destinationCode;
    std::optional<QString> endpoint;
    std::optional<QString> endpointMethod;
    ButtonActionType type = ButtonActionType::label;

    /// The button of `payload`: its decoded text, destination code, destination URL and method.
    static Button fromPayload(const ButtonCodable& payload);

    bool operator==(const Button&) const = default;
};

} // namespace ferrolin
