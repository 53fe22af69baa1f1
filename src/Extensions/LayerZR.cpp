/*
 * Gathers a designer's shadow values into one ui::Shadow, which is filled in completely before
 * setShadow hands it to the view.
 */
#include "Extensions/LayerZR.h"

#include "platform/ui/View.h"

namespace ferrolin {

void LayerZR::addDropShadow(ui::View& view, const ui::Color& color, double alpha, double x,
                            double y, double blur, double spread) {
    ui::Shadow shadow;
    shadow.color = color;
    shadow.opacity = alpha;
    shadow.offset = QPointF(x, y);
    shadow.radius = blur / 2;
    // A negative spread passes this test too and shrinks the rectangle: -2 moves each edge inward
    // by 2.
    if (spread != 0)
        shadow.path = view.bounds().adjusted(-spread, -spread, spread, spread);
    view.setShadow(shadow);
}

} // namespace ferrolin
