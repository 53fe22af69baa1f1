// The kinds of card models, with the integer raw values the app keeps. `empty_state` is the
// kind of an item built without the element factory; no "type" text makes it.
#pragma once

#include <optional>

namespace ferrolin {

enum class ZRFeedItemType : int {
    content = 0,
    question = 1,
    onboarding = 2,
    welcome_video = 3,
    content_video = 4,
    carousel = 5,
    content_image = 6,
    content_message = 7,
    cta = 8,
    empty_state = -1,
};

/// The kind whose raw value is `raw` (-1 to 8), or nothing.
inline std::optional<ZRFeedItemType> zrFeedItemTypeFromRawValue(int raw) {
    if (raw < -1 || raw > 8)
        return std::nullopt;
    return static_cast<ZRFeedItemType>(raw);
}

} // namespace ferrolin
