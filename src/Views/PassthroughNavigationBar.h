// A navigation bar that hands touches falling on certain views (views under the bar, such as a
// filter bar's selector) to those views instead of taking them itself.
#pragma once

#include "platform/ui/NavigationBar.h"

#include <QPointer>
#include <vector>

namespace ferrolin {

class PassthroughNavigationBar : public ui::NavigationBar {
    Q_OBJECT
public:
    explicit PassthroughNavigationBar(const QRectF& frame = QRectF());

    /// The views that take the touches on them, checked in this order. Views that are gone
    /// are skipped.
    const std::vector<QPointer<ui::View>>& passthroughViews() const { return passthroughViews_; }
    void setPassthroughViews(std::vector<QPointer<ui::View>> views);

    /// The first pass-through view that contains the point (the view itself, never one of its
    /// subviews); otherwise the bar's own hit test.
    ui::View* hitTest(const QPointF& point) override;

private:
    std::vector<QPointer<ui::View>> passthroughViews_;
};

} // namespace ferrolin
