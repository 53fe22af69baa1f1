// The avatar of a content item's source: a colour and an image.
//
// The colour never fails the avatar: when "color" is not text the default "#a7bbc3" is used.
// An image URL that is not a valid URL (the empty text included) fails it.
#pragma once

#include "platform/coding/Decoder.h"
#include "platform/ui/Color.h"

#include <QUrl>

#include <optional>

namespace ferrolin {

struct AvatarDecodable {
    /// Opaque; only the lowest 24 bits of the text's value count.
    ui::Color color;
    std::optional<QUrl> url;

    static AvatarDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
