// The shape of a content item's image.
#pragma once

#include "API/Decoder.h"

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

template <> struct Decoding<ContentOrientation> {
    static ContentOrientation decode(const Decoder& decoder);
};

} // namespace ferrolin
