/*
 * Keeps one content view fitted, scaled and placed inside a scroll view. Double taps, pinches,
 * wheel notches and trackpad gestures all end in applyZoom(), which clamps the scale, has
 * placeContent() resize the content and the scrollable area, and then sets the offset that keeps
 * an anchor point still. Anchors are measured in the visible area while contentFrame() is in
 * content coordinates; the content offset is the difference between the two.
 */
#include "platform/ui/ZoomingScrollView.h"

#include "platform/ui/FrameClock.h"
#include "platform/ui/GestureRecognizer.h"

#include <QLineF>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace ui {

ZoomingScrollView::ZoomingScrollView(const QRectF& frame) : ScrollView(frame) {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    // The guard turns the callback into a no-op once the view is gone, since the recogniser is
    // shared and may be held elsewhere.
    tap_ = std::make_shared<TapGestureRecognizer>(
        [guard = QPointer<ZoomingScrollView>(this)](GestureRecognizer& recognizer) {
            if (guard)
                guard->tapped(recognizer.location(guard) - guard->contentOffset());
        });
    addGestureRecognizer(tap_);
    pinch_ = std::make_shared<PinchGestureRecognizer>(
        [guard = QPointer<ZoomingScrollView>(this)](GestureRecognizer& recognizer) {
            if (guard)
                guard->pinched(static_cast<PinchGestureRecognizer&>(recognizer));
        });
    addGestureRecognizer(pinch_);
}

// A null `view` just removes the old one. deleteLater() waits for the event loop, so a call from
// one of the old view's own handlers does not destroy it while it runs.
void ZoomingScrollView::setContentView(View* view) {
    if (view == contentView_)
        return;
    if (contentView_) {
        contentView_->removeFromSuperview();
        contentView_->deleteLater();
    }
    contentView_ = view;
    if (contentView_) {
        contentView_->setTranslatesAutoresizingMaskIntoConstraints(true);
        addSubview(contentView_);
    }
    placeContent();
}

void ZoomingScrollView::setNaturalContentSize(const QSizeF& size) {
    naturalSize_ = size;
    // Starts at 1 unless the limits exclude it: with limits of 2 to 4 it starts at 2.
    zoomScale_ = std::clamp(1.0, minimumZoomScale_, maximumZoomScale_);
    placeContent();
    setContentOffset(minimumContentOffset());
}

void ZoomingScrollView::setZoomScaleLimits(double minimum, double maximum) {
    minimumZoomScale_ = std::max(1.0, minimum);
    maximumZoomScale_ = std::max(minimumZoomScale_, maximum);
    // Applying the current scale again clamps it to the new limits: 3 becomes 2 when the maximum
    // drops to 2.
    applyZoom(zoomScale_, QPointF(size().width() / 2, size().height() / 2));
}

void ZoomingScrollView::setZoomScale(double scale, const QPointF& anchor) {
    applyZoom(scale, anchor);
}

void ZoomingScrollView::setZoomScale(double scale) {
    applyZoom(scale, QPointF(size().width() / 2, size().height() / 2));
}

QSizeF ZoomingScrollView::scaledSize() const {
    if (naturalSize_.isEmpty() || size().isEmpty())
        return QSizeF();
    // The smaller ratio keeps the whole content in view: 750 x 500 in a view of 375 x 667 gives
    // min(0.5, 1.334) = 0.5, so 375 x 250 at scale 1.
    const double fit =
        std::min(size().width() / naturalSize_.width(), size().height() / naturalSize_.height());
    return naturalSize_ * (fit * zoomScale_);
}

QRectF ZoomingScrollView::contentFrame() const {
    const QSizeF scaled = scaledSize();
    // Along an axis where the content is smaller than the view, it sits in the middle.
    return QRectF(QPointF(std::max(0.0, (size().width() - scaled.width()) / 2),
                          std::max(0.0, (size().height() - scaled.height()) / 2)),
                  scaled);
}

void ZoomingScrollView::placeContent() {
    const QRectF frame = contentFrame();
    if (contentView_) {
        contentView_->setHidden(frame.isEmpty());
        contentView_->setFrame(frame);
    }
    // At least the view's own size along each axis, so that the centring margins of contentFrame()
    // lie inside the content area.
    setContentSize(
        QSizeF(std::max(frame.width(), size().width()), std::max(frame.height(), size().height())));
    // layoutSubviews() compares against this to place the content again only after a resize.
    laidOutSize_ = size();
}

void ZoomingScrollView::applyZoom(double scale, const QPointF& anchor) {
    Q_ASSERT(minimumZoomScale_ <= maximumZoomScale_);
    const double target = std::clamp(scale, minimumZoomScale_, maximumZoomScale_);
    // Has to be read before zoomScale_ changes, because contentFrame() computes from it.
    const QRectF before = contentFrame();
    // The share of the content under the anchor, which stays under it.
    QPointF share(0.5, 0.5);
    if (!before.isEmpty()) {
        const QPointF point = contentOffset() + anchor - before.topLeft();
        // An anchor in the margin beside the content counts as the nearest edge.
        share = QPointF(std::clamp(point.x() / before.width(), 0.0, 1.0),
                        std::clamp(point.y() / before.height(), 0.0, 1.0));
    }
    zoomScale_ = target;
    placeContent();
    const QRectF after = contentFrame();
    // With content 400 wide in a view 400 wide, offset 0 and anchor x 100, the share is 0.25; at
    // twice the scale the width is 800 and the offset becomes 0.25 * 800 - 100 = 100.
    const QPointF offset(after.left() + share.x() * after.width() - anchor.x(),
                         after.top() + share.y() * after.height() - anchor.y());
    setContentOffset(keptInRange(offset));
}

QPointF ZoomingScrollView::keptInRange(const QPointF& offset) const {
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    // std::clamp needs low <= high, so a range whose high end falls below its low end collapses to
    // the low end.
    return QPointF(std::clamp(offset.x(), low.x(), std::max(low.x(), high.x())),
                   std::clamp(offset.y(), low.y(), std::max(low.y(), high.y())));
}

void ZoomingScrollView::tapped(const QPointF& location) {
    const qint64 now = FrameClock::nowMs();
    const bool second = lastTapMs_ >= 0 && now - lastTapMs_ <= Constants::doubleTapMs &&
                        QLineF(location, lastTapLocation_).length() <= Constants::doubleTapDistance;
    if (!second) {
        lastTapMs_ = now;
        lastTapLocation_ = location;
        return;
    }
    // Forgets the pair, so that a quick third tap starts a new one instead of zooming again.
    lastTapMs_ = -1;
    // Zoomed in at all: back to the fitted size; fitted: in around the tapped point.
    applyZoom(zoomScale_ > minimumZoomScale_ ? minimumZoomScale_ : doubleTapZoomScale_, location);
}

void ZoomingScrollView::pinched(const PinchGestureRecognizer& pinch) {
    const QPointF midpoint = pinch.location(this) - contentOffset();
    if (pinch.state() == GestureRecognizer::State::Began) {
        pinchScale_ = pinch.scale();
        pinchMidpoint_ = midpoint;
        return;
    }
    if (pinch.state() != GestureRecognizer::State::Changed)
        return;
    // The picture grows by the fingers' spread since the last step around where their midpoint
    // was, then moves as far as the midpoint did: the point between the fingers stays between
    // them.
    applyZoom(zoomScale_ * pinch.scale() / pinchScale_, pinchMidpoint_);
    // The offset runs against the fingers: a midpoint that moves from x 100 to 110 lowers it by
    // 10.
    setContentOffset(keptInRange(contentOffset() + pinchMidpoint_ - midpoint));
    // Each step is relative to the last: recogniser scales of 1, 1.2 and 1.5 multiply the zoom by
    // 1.2 and then by 1.25.
    pinchScale_ = pinch.scale();
    pinchMidpoint_ = midpoint;
}

bool ZoomingScrollView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
        case Qt::ZoomNativeGesture:
            // The gesture's value is an increment: 0.1 takes a scale of 2 to 2.2.
            applyZoom(zoomScale_ * (1 + gesture->value()), gesture->position());
            return true;
        case Qt::SmartZoomNativeGesture:
            applyZoom(zoomScale_ > minimumZoomScale_ ? minimumZoomScale_ : doubleTapZoomScale_,
                      gesture->position());
            return true;
        default:
            break;
        }
    }
    return ScrollView::event(event);
}

void ZoomingScrollView::wheelEvent(QWheelEvent* event) {
    // A mouse wheel (whole notches, no pixel steps) zooms, as does any wheel with Ctrl held;
    // a trackpad's two-finger scroll moves the zoomed content.
    const bool zooms =
        event->pixelDelta().isNull() || event->modifiers().testFlag(Qt::ControlModifier);
    // Qt reports 120 units per notch, so 240 is two notches and zooms by 1.25 * 1.25 = 1.5625;
    // negative values zoom out. A purely horizontal turn gives 0 and is left to scrolling.
    const double notches = event->angleDelta().y() / 120.0;
    if (!zooms || notches == 0) {
        ScrollView::wheelEvent(event);
        return;
    }
    event->accept();
    applyZoom(zoomScale_ * std::pow(Constants::wheelNotchFactor, notches), event->position());
}

void ZoomingScrollView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (size() != laidOutSize_)
        applyZoom(zoomScale_, QPointF(size().width() / 2, size().height() / 2));
}

} // namespace ui
