#include "platform/ui/ScrollView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/FrameClock.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/RefreshControl.h"

#include <QEasingCurve>
#include <QPointer>
#include <QWheelEvent>
#include <cmath>

namespace ui {

namespace {

// How far a flick carries the content: the platform's normal deceleration (a rate of 0.998
// per millisecond) travels about half a second's worth of the release velocity.
constexpr double decelerationSeconds = 0.5;
// How long a deceleration, an animated scroll and a spring-back take, in seconds.
constexpr double shortestMotion = 0.25;
constexpr double longestMotion = 1.2;
constexpr double scrollAnimationSeconds = 0.3;
// A drag past a limit moves the content by this share of the finger's movement.
constexpr double stretchFactor = 0.5;
// The release speed (points per millisecond) above which paging moves on to the next page.
constexpr double pageFlickSpeed = 0.3;
// One notch of a mouse wheel (120 eighths of a degree) scrolls this many points.
constexpr double pointsPerWheelNotch = 40;
// The quiet time that ends a burst of wheel events.
constexpr int wheelBurstEndMs = 150;
constexpr int frameIntervalMs = 16;

double stretchAxis(double value, double low, double high) {
    if (value < low)
        return low - (low - value) * stretchFactor;
    if (value > high)
        return high + (value - high) * stretchFactor;
    return value;
}

} // namespace

ScrollView::ScrollView(const QRectF& frame) : View(frame) {
    pan_ = std::make_shared<PanGestureRecognizer>(
        [guard = QPointer<ScrollView>(this)](GestureRecognizer&) {
            if (guard)
                guard->pan();
        });
    // A drag only scrolls along an axis the content can move on, so that a list inside a
    // horizontal pager leaves sideways swipes to the pager.
    pan_->shouldBegin = [guard = QPointer<ScrollView>(this)](GestureRecognizer& recognizer) {
        if (!guard)
            return false;
        const QPointF moved = static_cast<PanGestureRecognizer&>(recognizer).translation(nullptr);
        return std::abs(moved.x()) > std::abs(moved.y()) ? guard->canScrollHorizontally()
                                                         : guard->canScrollVertically();
    };
    addGestureRecognizer(pan_);
    motionTimer_.setInterval(frameIntervalMs);
    connect(&motionTimer_, &QTimer::timeout, this, &ScrollView::stepMotion);
    frameListener_ = FrameClock::addFrameListener([this] {
        if (motionTimer_.isActive())
            stepMotion();
        if (wheelTimer_.isActive())
            endWheelBurstIfQuiet();
    });
    wheelTimer_.setSingleShot(true);
    connect(&wheelTimer_, &QTimer::timeout, this, &ScrollView::endWheelBurstIfQuiet);
}

ScrollView::~ScrollView() {
    FrameClock::removeFrameListener(frameListener_);
    // The control outlives this part of the view while QWidget deletes the children.
    if (refreshControl_)
        refreshControl_->scrollView_ = nullptr;
}

// Content and limits.

void ScrollView::setContentSize(const QSizeF& size) {
    contentSize_ = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
    contentInset_ = insets;
    setNeedsLayout();
}

EdgeInsets ScrollView::adjustedContentInset() const {
    EdgeInsets insets = contentInset_;
    if (refreshControl_ && refreshControl_->isRefreshing())
        insets.top += RefreshControl::height;
    return insets;
}

QPointF ScrollView::minimumContentOffset() const {
    const EdgeInsets insets = adjustedContentInset();
    return QPointF(-insets.left, -insets.top);
}

QPointF ScrollView::maximumContentOffset() const {
    const EdgeInsets insets = adjustedContentInset();
    const QPointF low = minimumContentOffset();
    return QPointF(std::max(low.x(), contentSize_.width() + insets.right - size().width()),
                   std::max(low.y(), contentSize_.height() + insets.bottom - size().height()));
}

QPointF ScrollView::clamped(const QPointF& offset) const {
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    return QPointF(std::clamp(offset.x(), low.x(), high.x()),
                   std::clamp(offset.y(), low.y(), high.y()));
}

QPointF ScrollView::stretched(const QPointF& offset) const {
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    return QPointF(stretchAxis(offset.x(), low.x(), high.x()),
                   stretchAxis(offset.y(), low.y(), high.y()));
}

bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || maximumContentOffset().x() > minimumContentOffset().x();
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y() > minimumContentOffset().y();
}

// Moving the offset.

void ScrollView::applyOffset(const QPointF& offset) {
    if (offset == contentOffset() || !std::isfinite(offset.x()) || !std::isfinite(offset.y()))
        return;
    setBoundsOrigin(offset);
    setNeedsLayout();
    contentOffsetDidChange();
    if (auto listener = delegate())
        listener->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const QPointF& offset) {
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    if (offset == contentOffset())
        return;
    startMotion(Motion::Animating, offset, scrollAnimationSeconds);
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
    const QRectF visible = bounds();
    QPointF target = visible.topLeft();
    if (rect.top() < visible.top() || rect.height() > visible.height())
        target.setY(rect.top());
    else if (rect.bottom() > visible.bottom())
        target.setY(rect.bottom() - visible.height());
    if (rect.left() < visible.left() || rect.width() > visible.width())
        target.setX(rect.left());
    else if (rect.right() > visible.right())
        target.setX(rect.right() - visible.width());
    setContentOffset(clamped(target), animated);
}

bool ScrollView::scrollToTop() {
    if (!scrollsToTop_)
        return false;
    auto listener = delegate();
    if (listener && !listener->scrollViewShouldScrollToTop(this))
        return false;
    const QPointF target(contentOffset().x(), minimumContentOffset().y());
    if (target == contentOffset())
        return false;
    startMotion(Motion::ScrollingToTop, target, scrollAnimationSeconds);
    return true;
}

void ScrollView::shiftContentOffset(const QPointF& delta) {
    dragStartOffset_ += delta;
    motionFrom_ += delta;
    motionTo_ += delta;
    applyOffset(contentOffset() + delta);
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

// Dragging.

void ScrollView::pan() {
    switch (pan_->state()) {
    case GestureRecognizer::State::Began:
        beginDrag();
        moveDrag(pan_->translation(nullptr));
        break;
    case GestureRecognizer::State::Changed:
        moveDrag(pan_->translation(nullptr));
        break;
    case GestureRecognizer::State::Ended:
        endDrag(pan_->velocity(nullptr));
        break;
    case GestureRecognizer::State::Cancelled:
        endDrag(QPointF(0, 0));
        break;
    default:
        break;
    }
}

void ScrollView::beginDrag() {
    stopMotion();
    wheelTimer_.stop();
    tracking_ = true;
    dragging_ = true;
    refreshPulledInDrag_ = false;
    dragStartOffset_ = contentOffset();
    if (keyboardDismissMode_ == KeyboardDismissMode::OnDrag)
        rootView()->endEditing();
    if (auto listener = delegate())
        listener->scrollViewWillBeginDragging(this);
}

void ScrollView::moveDrag(const QPointF& translation) {
    QPointF wanted = dragStartOffset_;
    if (canScrollHorizontally())
        wanted.setX(wanted.x() - translation.x());
    if (canScrollVertically())
        wanted.setY(wanted.y() - translation.y());
    applyOffset(bounces_ ? stretched(wanted) : clamped(wanted));
    const double pulled = minimumContentOffset().y() - contentOffset().y();
    if (refreshControl_ && !refreshPulledInDrag_ && pulled > 0) {
        refreshPulledInDrag_ = refreshControl_->pulled(pulled);
    }
}

void ScrollView::endDrag(const QPointF& fingerVelocityPerSecond) {
    // The content moves against the finger; the delegate hears points per millisecond.
    const QPointF velocity(canScrollHorizontally() ? -fingerVelocityPerSecond.x() / 1000 : 0,
                           canScrollVertically() ? -fingerVelocityPerSecond.y() / 1000 : 0);
    finishDrag(velocity, pagingEnabled_
                             ? pagedTarget(velocity)
                             : clamped(contentOffset() + velocity * 1000 * decelerationSeconds));
}

void ScrollView::finishDrag(const QPointF& velocity, QPointF target) {
    tracking_ = false;
    if (auto listener = delegate())
        listener->scrollViewWillEndDragging(this, velocity, &target);
    target = clamped(target);
    const bool willDecelerate = target != contentOffset();
    dragging_ = false;
    if (auto listener = delegate())
        listener->scrollViewDidEndDragging(this, willDecelerate);
    if (!willDecelerate)
        return;
    const QPointF distance = target - contentOffset();
    const double length = std::hypot(distance.x(), distance.y());
    const double speed = std::hypot(velocity.x(), velocity.y()) * 1000;
    const double seconds =
        speed > 0 ? std::clamp(2 * length / speed, shortestMotion, longestMotion) : shortestMotion;
    startMotion(Motion::Decelerating, target, seconds);
}

QPointF ScrollView::pagedTarget(const QPointF& velocity) const {
    auto axis = [](double offset, double speed, double page, double low, double high) {
        if (page <= 0)
            return std::clamp(offset, low, high);
        const double position = offset / page;
        double index = std::round(position);
        if (speed > pageFlickSpeed)
            index = std::floor(position) + 1;
        else if (speed < -pageFlickSpeed)
            index = std::ceil(position) - 1;
        return std::clamp(index * page, low, high);
    };
    const QPointF low = minimumContentOffset();
    const QPointF high = maximumContentOffset();
    return QPointF(axis(contentOffset().x(), velocity.x(), size().width(), low.x(), high.x()),
                   axis(contentOffset().y(), velocity.y(), size().height(), low.y(), high.y()));
}

// Deceleration and animated scrolling.

void ScrollView::startMotion(Motion motion, const QPointF& target, double seconds) {
    stopMotion();
    motion_ = motion;
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionSeconds_ = seconds;
    motionStartMs_ = FrameClock::nowMs();
    if (animationsCompleteImmediately()) {
        // Tests: the content is where it ends at once; the end is reported on the next turn.
        motionSeconds_ = 0;
        applyOffset(target);
        motionTimer_.start(0);
        return;
    }
    motionTimer_.start(frameIntervalMs);
}

void ScrollView::stepMotion() {
    const double progress =
        motionSeconds_ > 0
            ? std::min(1.0, (FrameClock::nowMs() - motionStartMs_) / 1000.0 / motionSeconds_)
            : 1.0;
    const QEasingCurve curve(motion_ == Motion::Decelerating ? QEasingCurve::OutCubic
                                                             : QEasingCurve::InOutQuad);
    const double eased = curve.valueForProgress(progress);
    applyOffset(motionFrom_ + (motionTo_ - motionFrom_) * eased);
    if (progress >= 1.0)
        finishMotion();
}

void ScrollView::finishMotion() {
    const Motion finished = motion_;
    stopMotion();
    auto listener = delegate();
    if (!listener)
        return;
    switch (finished) {
    case Motion::Decelerating:
        listener->scrollViewDidEndDecelerating(this);
        break;
    case Motion::Animating:
        listener->scrollViewDidEndScrollingAnimation(this);
        break;
    case Motion::ScrollingToTop:
        listener->scrollViewDidScrollToTop(this);
        break;
    case Motion::Settling:
    case Motion::None:
        break;
    }
}

void ScrollView::stopMotion() {
    motionTimer_.stop();
    motion_ = Motion::None;
}

// Touches and the wheel.

View* ScrollView::hitTest(const QPointF& point) {
    View* hit = View::hitTest(point);
    // A touch on moving content stops it instead of reaching what moves under the finger.
    return hit && motion_ == Motion::Decelerating ? this : hit;
}

void ScrollView::touchesBegan(const Touch& touch) {
    touchStoppedMotion_ = motion_ == Motion::Decelerating;
    if (touchStoppedMotion_)
        stopMotion();
    View::touchesBegan(touch);
}

void ScrollView::wheelEvent(QWheelEvent* event) {
    QPointF delta = event->pixelDelta().isNull()
                        ? QPointF(event->angleDelta()) * pointsPerWheelNotch / 120.0
                        : QPointF(event->pixelDelta());
    // A vertical wheel scrolls sideways when only that way is open, as lists of pages expect,
    // unless a list around this one scrolls up and down: a strip inside a feed leaves the wheel
    // to the feed, which is what the member turning it means to move.
    const auto insideVerticalScroller = [this] {
        for (const View* above = superview(); above; above = above->superview())
            if (const auto* scroller = qobject_cast<const ScrollView*>(above);
                scroller && scroller->scrollEnabled_ && scroller->canScrollVertically())
                return true;
        return false;
    };
    if (delta.x() == 0 && !canScrollVertically() && canScrollHorizontally() &&
        !insideVerticalScroller())
        delta = QPointF(delta.y(), 0);
    event->setAccepted(scrollStep(delta));
}

bool ScrollView::scrollByKey(const QPointF& offsetChange) {
    return scrollStep(-offsetChange);
}

void ScrollView::keyMovedContent(const QPointF& before, double way) {
    if (!scrollEnabled_ || !canScrollVertically())
        return;
    QPointF delta = before - contentOffset();
    if (delta.isNull())
        delta = QPointF(0, way < 0 ? 1 : way > 0 ? -1 : 0);
    if (delta.isNull())
        return;
    beginBurst();
    // What the keys moved is no pull of the content.
    refreshPulledInDrag_ = true;
    continueBurst(delta);
}

void ScrollView::beginBurst() {
    if (dragging_)
        return;
    stopMotion();
    dragging_ = true;
    // Only a burst that starts with the content at its top pulls to refresh: one that
    // reaches the top on its way up does not.
    refreshPulledInDrag_ = contentOffset().y() > minimumContentOffset().y();
    wheelPull_ = 0;
    pan_->setTranslation(QPointF(0, 0), nullptr);
    if (auto listener = delegate())
        listener->scrollViewWillBeginDragging(this);
}

void ScrollView::continueBurst(const QPointF& delta) {
    // The burst moves the pan's translation as a finger moving the content would, also where
    // the content already rests at its limit, so that a delegate that asks which way the
    // member scrolled gets the same answer from a wheel as from a drag.
    pan_->setTranslation(pan_->translation(nullptr) + delta, nullptr);
    lastWheelMs_ = FrameClock::nowMs();
    wheelTimer_.start(wheelBurstEndMs);
}

bool ScrollView::scrollStep(QPointF delta) {
    if (!canScrollHorizontally())
        delta.setX(0);
    if (!canScrollVertically())
        delta.setY(0);
    if (!scrollEnabled_ || delta.isNull())
        return false;
    beginBurst();
    continueBurst(delta);
    const QPointF wanted = contentOffset() - delta;
    const double top = minimumContentOffset().y();
    applyOffset(clamped(wanted));
    // What the wheel turns past the top counts as a pull of the content.
    if (refreshControl_ && !refreshPulledInDrag_ && wanted.y() < top) {
        wheelPull_ += top - wanted.y();
        refreshPulledInDrag_ = refreshControl_->pulled(wheelPull_);
        if (refreshPulledInDrag_) // the control, now part of the top inset, comes into sight
            applyOffset(QPointF(contentOffset().x(), minimumContentOffset().y()));
    }
    return true;
}

void ScrollView::endWheelBurstIfQuiet() {
    // The timer only wakes this up; the frame clock says whether the quiet time has passed.
    const qint64 quiet = FrameClock::nowMs() - lastWheelMs_;
    if (quiet < wheelBurstEndMs) {
        wheelTimer_.start(int(wheelBurstEndMs - quiet));
        return;
    }
    wheelTimer_.stop();
    endWheelDrag();
}

void ScrollView::endWheelDrag() {
    if (!dragging_ || tracking_)
        return;
    // The wheel and the keys have no speed of release: the burst ends as a brisk flick the way
    // it moved the content, so that what listens for a drag's flick hears which way the member
    // scrolled. The content stays where the steps left it.
    const auto way = [](double fingerMoved) {
        return fingerMoved > 0 ? -wheelFlickSpeed : fingerMoved < 0 ? wheelFlickSpeed : 0.0;
    };
    const QPointF moved = pan_->translation(nullptr);
    finishDrag(QPointF(way(moved.x()), way(moved.y())),
               pagingEnabled_ ? pagedTarget(QPointF(0, 0)) : contentOffset());
}

// Refresh control.

void ScrollView::setRefreshControl(RefreshControl* control) {
    if (control == refreshControl_)
        return;
    if (refreshControl_ && refreshControl_->superview() == this)
        refreshControl_->removeFromSuperview();
    refreshControl_ = control;
    if (control && control->superview() != this)
        insertSubview(control, 0);
    setNeedsLayout();
}

void ScrollView::refreshByKey() {
    if (!refreshControl_ || !refreshControl_->pulled(RefreshControl::pullThreshold))
        return;
    const QPointF top(contentOffset().x(), minimumContentOffset().y());
    setContentOffset(top, true);
}

void ScrollView::refreshControlDetached(RefreshControl* control) {
    if (control == refreshControl_)
        refreshControl_ = nullptr;
}

void ScrollView::refreshingChanged() {
    setNeedsLayout();
    if (dragging_)
        return;
    // When refreshing ends, content left in the control's place settles back to the top, and
    // so does content still scrolling there: a refresh can end before the scrolling that
    // brings its control into sight has taken its first step.
    const QPointF headingFor = motion_ == Motion::None ? contentOffset() : motionTo_;
    const QPointF target = clamped(headingFor);
    if (target != headingFor)
        startMotion(Motion::Settling, target, scrollAnimationSeconds);
}

void ScrollView::layoutSubviews() {
    View::layoutSubviews();
    if (refreshControl_) {
        refreshControl_->setFrame(QRectF(0, -contentInset_.top - RefreshControl::height,
                                         size().width(), RefreshControl::height));
        // What covers the band depends on where the content is.
        refreshControl_->setNeedsLayout();
    }
}

} // namespace ui
