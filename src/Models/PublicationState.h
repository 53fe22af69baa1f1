// Where a content item stands in publishing.
#pragma once

#include "API/Decoder.h"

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

template <> struct Decoding<PublicationState> {
    static PublicationState decode(const Decoder& decoder);
};

} // namespace ferrolin
