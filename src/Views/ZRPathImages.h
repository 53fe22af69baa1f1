// An x mark in a white circle, drawn from vector paths (the collapsed x-to-text button's
// artwork and the like).
#pragma once

#include "platform/ui/Image.h"

#include <optional>

namespace ferrolin {

class ZRPathImages {
public:
    /// Where the x mark's square sits in the image.
    enum class offsetTo { topLeft, topRight, bottomRight, bottomLeft, none };

    /// An image of `side` × `side` points: a white circle inset by a quarter of `inset` and a
    /// light grey x filling a square of `crossSide` points, `inset` from the edges at the
    /// corner `offset` names (top right when none).
    static ui::Image crossInCircle(std::optional<offsetTo> offset, double crossSide, double inset,
                                   double side);
    /// The x mark centred: its square is `side` less twice `inset`.
    static ui::Image crossInCircle(double side, double inset);

    /// The two strokes of the mark, from (x0, y0) to (x1, y1) and from (x0, y1) to (x1, y0),
    /// as `crossInCircle` draws them.
    struct Mark {
        double x0, y0, x1, y1;
    };
    static Mark markOf(std::optional<offsetTo> offset, double crossSide, double inset, double side);
};

} // namespace ferrolin
