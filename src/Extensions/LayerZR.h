// A drop shadow as designers give it: a colour, an opacity, an x and y offset, a blur and a
// spread.
#pragma once

#include "platform/ui/Color.h"

namespace ui {
class View;
}

namespace ferrolin {

class LayerZR {
public:
    LayerZR() = delete;

    /// The shadow's radius is half the blur. With a spread of 0 the shadow follows the view's
    /// outline; otherwise it is the view's current bounds grown by `spread` on every side (it
    /// does not follow later size changes).
    static void addDropShadow(ui::View& view, const ui::Color& color, double alpha, double x,
                              double y, double blur, double spread);
};

} // namespace ferrolin
