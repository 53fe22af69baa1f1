// What a call-to-action element invites the member to do; in this version only to follow a
// channel.
#pragma once

#include "API/Decoder.h"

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

template <> struct Decoding<CallToActionSubtype> {
    static CallToActionSubtype decode(const Decoder& decoder);
};

} // namespace ferrolin
