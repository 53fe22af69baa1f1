/*
 * Holds the listed views weakly, so the bar does not keep them alive.
 */
#include "Views/PassthroughNavigationBar.h"

namespace ferrolin {

PassthroughNavigationBar::PassthroughNavigationBar(const QRectF& frame)
    : ui::NavigationBar(frame) {}

void PassthroughNavigationBar::setPassthroughViews(std::vector<QPointer<ui::View>> views) {
    passthroughViews_ = std::move(views);
}

ui::View* PassthroughNavigationBar::hitTest(const QPointF& point) {
    for (const QPointer<ui::View>& view : passthroughViews_) {
        // The point comes in the bar's coordinates and must be converted to the view's own before
        // the test.
        if (view && view->pointInside(convertTo(point, view)))
            return view;
    }
    return ui::NavigationBar::hitTest(point);
}

} // namespace ferrolin
