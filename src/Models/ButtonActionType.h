// What a server-described button does when tapped, as the service names it.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class ButtonActionType {
    label,
    submission,
    navigation,
    category,
    externalNavigation,
    deeplink,
};

/// The service's text of `value`.
QString rawValue(ButtonActionType value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<ButtonActionType> buttonActionTypeFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::ButtonActionType> {
    static ferrolin::ButtonActionType decode(const Decoder& decoder);
};

} // namespace coding
