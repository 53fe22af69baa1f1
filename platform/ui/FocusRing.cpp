#include "platform/ui/FocusRing.h"

#include "platform/ui/Color.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

constexpr double focusRingWidth = 3;
constexpr double focusRingLargestRadius = 8;

} // namespace

FocusRing::FocusRing() {
    setUserInteractionEnabled(false);
    setHidden(true);
}

void FocusRing::mark(View* view) {
    if (auto* before = qobject_cast<View*>(parentWidget()); before && before != view)
        before->removeEventFilter(this);
    if (!view) {
        setHidden(true);
        return;
    }
    if (parentWidget() != view) {
        view->addSubview(this);
        view->installEventFilter(this);
    }
    fit();
    setHidden(false);
}

View* FocusRing::marked() const {
    return isHidden() ? nullptr : qobject_cast<View*>(parentWidget());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // A subview added later would be drawn over the ring.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded))
        fit();
    return false;
}

void FocusRing::fit() {
    if (auto* view = qobject_cast<View*>(parentWidget()))
        setFrame(view->bounds());
    raise();
}

void FocusRing::draw(QPainter& painter, const QRectF& rect) {
    const QRectF ring = rect.adjusted(focusRingWidth / 2, focusRingWidth / 2, -focusRingWidth / 2,
                                      -focusRingWidth / 2);
    const double radius = std::min(focusRingLargestRadius, ring.height() / 2);
    painter.setPen(QPen(Color::rgb255(0, 122, 255).toQColor(), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}

} // namespace ui
