#include "platform/ui/AreaInSight.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

/// Raises `top` or lowers `bottom` (window coordinates) past `view` and the views inside it that
/// are bars over `shown`, the list's rectangle in the window.
void leaveOutBars(const View& view, const QRectF& shown, double& top, double& bottom) {
    if (!view.isVisible() || view.alpha() <= 0)
        return;
    const QRectF area = view.convertRectTo(view.bounds(), nullptr);
    if (!area.intersects(shown))
        return;
    constexpr double slack = 1;
    const bool low = area.height() < shown.height() / 2;
    const bool bar = area.width() >= shown.width() - slack && low;
    // The edges met so far, so that a bar stacked on another (a wheel's bar on the wheel, both
    // in the keyboard's place) counts too.
    if (bar && area.top() <= top + slack && area.bottom() > top) {
        top = std::max(top, area.bottom());
        return;
    }
    if (bar && area.bottom() >= bottom - slack && area.top() < bottom) {
        bottom = std::min(bottom, area.top());
        return;
    }
    // A panel that floats over the list's lower or upper half (a toast), half as wide as the
    // list or more, hides what lies beyond it; a mark that takes no touches (a focus ring) does
    // not.
    const double middle = (top + bottom) / 2;
    const bool panel = area.width() >= shown.width() / 2 && low && view.isUserInteractionEnabled();
    if (panel && area.top() >= middle && area.top() < bottom) {
        bottom = area.top();
        return;
    }
    if (panel && area.bottom() <= middle && area.bottom() > top) {
        top = area.bottom();
        return;
    }
    // A container in front of the list may hold a bar.
    for (const View* subview : view.subviews())
        leaveOutBars(*subview, shown, top, bottom);
}

} // namespace

QRectF areaInSight(const ScrollView& list) {
    const QRectF whole = list.convertRectTo(list.bounds(), nullptr);
    // A list wider or taller than its window shows only what lies inside the window's edges.
    QRectF shown = whole;
    if (const Window* window = list.containingWindow())
        shown = whole.intersected(QRectF(QPointF(), window->size()));
    if (shown.isEmpty())
        return QRectF(list.bounds().topLeft(), QSizeF());
    double top = shown.top();
    double bottom = shown.bottom();
    // At each level up, the subviews after the one holding the list are drawn over it.
    const View* branch = &list;
    for (const View* parent = list.superview(); parent;
         branch = parent, parent = parent->superview()) {
        const std::vector<View*>& subviews = parent->subviews();
        const auto holder = std::find(subviews.begin(), subviews.end(), branch);
        for (auto above = holder == subviews.end() ? holder : holder + 1; above != subviews.end();
             ++above)
            leaveOutBars(**above, shown, top, bottom);
    }
    const QRectF bounds = list.bounds();
    return QRectF(bounds.left() + (shown.left() - whole.left()), bounds.top() + (top - whole.top()),
                  shown.width(), std::max(0.0, bottom - top));
}

bool scrollIntoSight(ScrollView& list, const QRectF& rect) {
    const QRectF sight = areaInSight(list);
    QPointF offset = list.contentOffset();
    // The top first, when the rectangle is higher than the area.
    if (rect.top() < sight.top() || rect.height() > sight.height())
        offset.ry() += rect.top() - sight.top();
    else if (rect.bottom() > sight.bottom())
        offset.ry() += rect.bottom() - sight.bottom();
    if (rect.left() < sight.left() || rect.width() > sight.width())
        offset.rx() += rect.left() - sight.left();
    else if (rect.right() > sight.right())
        offset.rx() += rect.right() - sight.right();
    const QPointF low = list.minimumContentOffset();
    const QPointF high = list.maximumContentOffset();
    offset = QPointF(std::clamp(offset.x(), low.x(), high.x()),
                     std::clamp(offset.y(), low.y(), high.y()));
    if (offset == list.contentOffset())
        return false;
    list.setContentOffset(offset, false);
    return true;
}

} // namespace ui
