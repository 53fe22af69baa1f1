#include "platform/ui/FocusRing.h"

#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <QChildEvent>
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

// A ring stays this far inside the window's edges.
constexpr double focusRingWindowMargin = 2;

/// Where the ring around `view` goes, in the view's coordinates: around its focus area, inside
/// it when the area is large enough, else a little outside it.
QRectF ringArea(const View& view) {
    const QRectF area = view.focusArea();
    if (area.width() >= focusRingSmallestInside && area.height() >= focusRingSmallestInside)
        return area;
    return area.adjusted(-focusRingOutset, -focusRingOutset, focusRingOutset, focusRingOutset);
}

/// Whether `view` moves when a list scrolls: it is one, or inside one.
bool scrolls(const View& view) {
    for (const View* around = &view; around; around = around->superview())
        if (qobject_cast<const ScrollView*>(around))
            return true;
    return false;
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
    const bool inside = view->bounds().contains(ringArea(*view));
    View* host = inside || !view->superview() ? view : view->superview();
    if (view != marked_.data()) {
        marked_ = view;
        view->installEventFilter(this);
        // What the view draws inside it may move (its focus area).
        for (View* part : view->subviews())
            if (part != this)
                part->installEventFilter(this);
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
    if (marked_) {
        marked_->removeEventFilter(this);
        for (View* part : marked_->subviews())
            part->removeEventFilter(this);
    }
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
    if ((!moved && !shownOrHidden) || !dynamic_cast<View*>(watched) || !marked_)
        return false;
    if (type == QEvent::ChildAdded && watched == marked_.data())
        if (auto* part = qobject_cast<View*>(static_cast<QChildEvent*>(event)->child());
            part && part != this)
            part->installEventFilter(this);
    // A subview added later would be drawn over the ring; a part of the view that moves, shows
    // or hides moves its focus area.
    if (((watched == parentWidget() || watched == marked_.data()) && moved) ||
        (watched->parent() == marked_.data() && watched != this))
        fit();
    // Outside the view, the ring hides and shows with it.
    if (shownOrHidden && watched != parentWidget() && watched == marked_.data())
        setHidden(type == QEvent::HideToParent);
    return false;
}

void FocusRing::fit() {
    if (!marked_ || !parentWidget())
        return;
    const QRectF area = ringArea(*marked_);
    auto* host = static_cast<View*>(parentWidget());
    QRectF frame = host == marked_.data() ? area : marked_->convertRectTo(area, host);
    // Clear of the window's sides, and of its top and bottom unless it scrolls there.
    if (const Window* window = host->containingWindow()) {
        const QRectF shown = host->convertRectTo(frame, nullptr);
        QRectF kept = QRectF(QPointF(), window->size())
                          .adjusted(focusRingWindowMargin, focusRingWindowMargin,
                                    -focusRingWindowMargin, -focusRingWindowMargin);
        if (scrolls(*host))
            kept.setCoords(kept.left(), shown.top(), kept.right(), shown.bottom());
        kept = kept.intersected(shown);
        if (!kept.isEmpty())
            frame.adjust(kept.left() - shown.left(), kept.top() - shown.top(),
                         kept.right() - shown.right(), kept.bottom() - shown.bottom());
    }
    setFrame(frame);
    raise();
}

void FocusRing::draw(QPainter& painter, const QRectF& rect) {
    paint(painter, rect);
}

void FocusRing::paint(QPainter& painter, const QRectF& rect) {
    const QRectF ring = rect.adjusted(focusRingWidth / 2, focusRingWidth / 2, -focusRingWidth / 2,
                                      -focusRingWidth / 2);
    const double radius = std::min(focusRingLargestRadius, ring.height() / 2);
    painter.setPen(QPen(Color::rgb255(0, 122, 255).toQColor(), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}

} // namespace ui
