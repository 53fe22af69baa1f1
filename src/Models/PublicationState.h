// Where a content item stands in publishing.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class PublicationState {
    draft,
    scheduled,
    forReview,
    published,
    archived,
};

/// The service's text of `value`.
QString rawValue(PublicationState value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<PublicationState> publicationStateFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::PublicationState> {
    static ferrolin::PublicationState decode(const Decoder& decoder);
};

} // namespace coding
