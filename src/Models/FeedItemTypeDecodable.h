// The kinds of feed elements, by the "type" text of their envelope. "content" and
// "content_image" carry the same payload; the kind keeps them apart for every later layer.
#pragma once

#include "Models/RawValueTable.h"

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

template <> struct RawValues<FeedItemTypeDecodable> {
    static constexpr RawValueTable<FeedItemTypeDecodable, 9> table = {
        "FeedItemTypeDecodable",
        {{
            {FeedItemTypeDecodable::question, u"question"},
            {FeedItemTypeDecodable::onboarding, u"onboarding"},
            {FeedItemTypeDecodable::welcomeVideo, u"welcome_video"},
            {FeedItemTypeDecodable::content, u"content"},
            {FeedItemTypeDecodable::videoContent, u"content_video"},
            {FeedItemTypeDecodable::imageContent, u"content_image"},
            {FeedItemTypeDecodable::messageContent, u"content_message"},
            {FeedItemTypeDecodable::cta, u"cta"},
            {FeedItemTypeDecodable::carousel, u"carousel"},
        }}};
};

} // namespace ferrolin
