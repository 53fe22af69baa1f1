// The kinds of feed elements, by the "type" text of their envelope. "content" and
// "content_image" carry the same payload; the kind keeps them apart for every later layer.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class FeedItemTypeDecodable {
    question,
    onboarding,
    welcomeVideo,
    content,
    videoContent,
    imageContent,
    messageContent,
    cta,
    carousel,
};

/// The service's text of `value`.
QString rawValue(FeedItemTypeDecodable value);
/// The case whose text is exactly `raw`, or nothing.
std::optional<FeedItemTypeDecodable> feedItemTypeDecodableFromRawValue(const QString& raw);

} // namespace ferrolin

namespace coding {

template <> struct Decoding<ferrolin::FeedItemTypeDecodable> {
    static ferrolin::FeedItemTypeDecodable decode(const Decoder& decoder);
};

} // namespace coding
