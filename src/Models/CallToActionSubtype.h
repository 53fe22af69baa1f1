// What a call-to-action element invites the member to do; in this version only to follow a
// channel.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class CallToActionSubtype {
    channelFollow,
};

/// The service's text of `value`.
QString rawValue(CallToActionSubtype value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<CallToActionSubtype> callToActionSubtypeFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::CallToActionSubtype> {
    static ferrolin::CallToActionSubtype decode(const Decoder& decoder);
};

} // namespace coding
