// The blur of backgrounds behind text: a box blur repeated a number of times (three passes of
// a box come close to a Gaussian), then a tint laid over the result. Pure pixel work, safe on
// any thread.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <optional>

namespace ferrolin {

class ImageBlur {
public:
    ImageBlur() = delete;

    /// Share of the tint colour laid over the blurred pixels.
    static constexpr double tintShare = 0.3;

    /// `image` blurred with a box of `radius` pixels `iterations` times and tinted with `tint`
    /// at `tintShare`; nothing for a null image, a radius below 1 or no iteration.
    static std::optional<ui::Image> blurred(const ui::Image& image, int radius, int iterations,
                                            const ui::Color& tint);
};

} // namespace ferrolin
