// The shape of a content item's image.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class ContentOrientation {
    landscape,
    portrait,
    square,
};

/// The service's text of `value`.
QString rawValue(ContentOrientation value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<ContentOrientation> contentOrientationFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::ContentOrientation> {
    static ferrolin::ContentOrientation decode(const Decoder& decoder);
};

} // namespace coding
