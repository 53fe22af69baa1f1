#include "platform/ui/FocusRing.h"

#include "platform/ui/Color.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

constexpr double focusRingWidth = 3;
constexpr double focusRingLargestRadius = 8;
// A view narrower or lower than this gets its ring outside it, this far out.
constexpr double focusRingSmallestInside = 30;
constexpr double focusRingOutset = 4;

bool fitsInside(const View& view) {
    return view.bounds().width() >= focusRingSmallestInside &&
           view.bounds().height() >= focusRingSmallestInside;
}

} // namespace

FocusRing::FocusRing() {
    setUserInteractionEnabled(false);
    setHidden(true);
}

void FocusRing::mark(View* view) {
    if (view != marked_.data())
        release();
    if (!view) {
        setHidden(true);
        return;
    }
    View* host = fitsInside(*view) || !view->superview() ? view : view->superview();
    if (view != marked_.data()) {
        marked_ = view;
        view->installEventFilter(this);
        // Outside the view, the ring does not go with it by itself.
        markedGone_ = connect(view, &QObject::destroyed, this, [this] { setHidden(true); });
    }
    if (parentWidget() != host) {
        if (auto* before = qobject_cast<View*>(parentWidget()); before && before != view)
            before->removeEventFilter(this);
        host->addSubview(this);
        if (host != view)
            host->installEventFilter(this);
    }
    fit();
    setHidden(false);
}

void FocusRing::release() {
    if (marked_)
        marked_->removeEventFilter(this);
    if (auto* host = qobject_cast<View*>(parentWidget()))
        host->removeEventFilter(this);
    disconnect(markedGone_);
    marked_ = nullptr;
}

View* FocusRing::marked() const {
    return isHidden() ? nullptr : marked_.data();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool moved = type == QEvent::Resize || type == QEvent::Move || type == QEvent::ChildAdded;
    const bool shownOrHidden = type == QEvent::HideToParent || type == QEvent::ShowToParent;
    // A watched view sends events of its own while it is destroyed, when it is no View any more:
    // those are left before the marked view is read.
    if ((!moved && !shownOrHidden) || !dynamic_cast<View*>(watched))
        return false;
    // A subview added later would be drawn over the ring.
    if ((watched == parentWidget() || watched == marked_.data()) && moved)
        fit();
    // Outside the view, the ring hides and shows with it.
    if (shownOrHidden && watched != parentWidget() && watched == marked_.data())
        setHidden(type == QEvent::HideToParent);
    return false;
}

void FocusRing::fit() {
    if (!marked_)
        return;
    if (parentWidget() == marked_.data())
        setFrame(marked_->bounds());
    else
        setFrame(marked_->frame().adjusted(-focusRingOutset, -focusRingOutset, focusRingOutset,
                                           focusRingOutset));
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
