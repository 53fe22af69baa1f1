/*
 * Runs each recogniser as a small state machine. The touch methods store the first and last touch,
 * the subclasses judge from distance, time or starting place when to leave Possible, and
 * setState() asks the conditions and calls the actions. Failed and Cancelled hold until reset(),
 * so a recogniser needs a reset before it can follow another touch. Touches are kept in window
 * coordinates, and location() converts them on request. A pinch has its own finger methods, which
 * pass the midpoint on through the common touch methods.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Window.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// How far a touch may wander and still be a tap, and how far it must go to be a pan.
constexpr double tapSlop = 10;
constexpr double panThreshold = 10;
constexpr double swipeMinimumDistance = 50;
constexpr qint64 swipeMaximumDuration = 500;
constexpr double edgeWidth = 20;

QPointF midpoint(const QPointF& first, const QPointF& second) {
    return (first + second) / 2;
}

double distance(const QPointF& first, const QPointF& second) {
    return std::hypot(second.x() - first.x(), second.y() - first.y());
}
} // namespace

GestureRecognizer::GestureRecognizer(Action action) {
    if (action)
        actions_.push_back(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

// The two fields serve sharesTargetAction() and hold the latest pair only; the call itself goes
// through the added action, so targets added earlier are still called.
void GestureRecognizer::addTarget(QObject* target, const char* action) {
    target_ = target;
    targetAction_ = action;
    addAction([target = QPointer<QObject>(target), name = QByteArray(action)](GestureRecognizer&) {
        if (target)
            QMetaObject::invokeMethod(target, name.constData());
    });
}

bool GestureRecognizer::sharesTargetAction(const GestureRecognizer& other) const {
    // A destroyed target reads as null, so two recognisers whose targets are gone do not count as
    // sharing one.
    return target_ && target_ == other.target_ && targetAction_ == other.targetAction_;
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A gesture under way has already called its actions, so they hear of its end as Cancelled.
    if (!enabled && (state_ == State::Began || state_ == State::Changed))
        setState(State::Cancelled);
}

QPointF GestureRecognizer::location(const View* view) const {
    return view ? view->convertFrom(lastTouch_.locationInWindow, nullptr)
                : lastTouch_.locationInWindow;
}

void GestureRecognizer::touchBegan(const Touch& touch) {
    firstTouch_ = touch;
    lastTouch_ = touch;
}

void GestureRecognizer::touchMoved(const Touch& touch) {
    lastTouch_ = touch;
}

void GestureRecognizer::touchEnded(const Touch& touch) {
    lastTouch_ = touch;
}

void GestureRecognizer::touchCancelled(const Touch& touch) {
    lastTouch_ = touch;
    // Began has been reported to the actions, so the cancelling is too; a recogniser still
    // Possible fails without calling them.
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        state_ = State::Failed;
}

void GestureRecognizer::reset() {
    state_ = State::Possible;
}

void GestureRecognizer::fail() {
    if (state_ == State::Possible)
        state_ = State::Failed;
    else if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
}

bool GestureRecognizer::hasRecognized() const {
    return state_ == State::Began || state_ == State::Changed || state_ == State::Ended;
}

// The recogniser must be owned by a shared_ptr, or shared_from_this() throws once a state is to be
// reported.
void GestureRecognizer::setState(State state) {
    if (state_ == State::Failed || state_ == State::Cancelled)
        return;
    // Asked only on leaving Possible, so a gesture that has begun is not stopped here by a later
    // answer.
    if (state_ == State::Possible && (state == State::Began || state == State::Ended)) {
        if (auto mustFail = mustFail_.lock(); mustFail && mustFail->hasRecognized()) {
            state_ = State::Failed;
            return;
        }
        if (shouldBegin && !shouldBegin(*this)) {
            state_ = State::Failed;
            return;
        }
    }
    state_ = state;
    if (state == State::Failed || state == State::Possible)
        return;
    // Keep the recogniser alive while its actions run (an action may remove it).
    const auto self = shared_from_this();
    // Loops over a copy, since an action may add another one and so move the vector's contents.
    for (const Action& action : std::vector<Action>(actions_))
        action(*this);
}

// Tap.

void TapGestureRecognizer::touchMoved(const Touch& touch) {
    GestureRecognizer::touchMoved(touch);
    // Measured from the first touch: a move of (6, 8) is exactly 10 points and still a tap, while
    // (8, 8) is about 11.3 and fails for good, even if the finger comes back.
    const QPointF moved = touch.locationInWindow - firstTouch().locationInWindow;
    if (state() == State::Possible && std::hypot(moved.x(), moved.y()) > tapSlop)
        fail();
}

bool TapGestureRecognizer::performTap() {
    View* tapped = view();
    return tapped && performTap(tapped->convertTo(tapped->bounds().center(), nullptr));
}

bool TapGestureRecognizer::performTap(const QPointF& inWindow) {
    if (!view() || !isEnabled())
        return false;
    const std::shared_ptr<GestureRecognizer> keep = shared_from_this();
    const Touch touch{inWindow, 0};
    // Clears what an earlier touch left. The result has to be read before the second reset, which
    // puts the state back to Possible.
    reset();
    touchBegan(touch);
    touchEnded(touch);
    const bool recognized = hasRecognized();
    reset();
    return recognized;
}

void TapGestureRecognizer::touchEnded(const Touch& touch) {
    GestureRecognizer::touchEnded(touch);
    if (state() == State::Possible)
        setState(State::Ended);
}

// Pan.

QPointF PanGestureRecognizer::translation(const View*) const {
    return lastTouch().locationInWindow - origin_;
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View*) {
    // Moves the origin so that translation() gives the passed value at the current touch: at x
    // 120, a translation of 0 puts the origin at 120 and later movement counts from there.
    origin_ = lastTouch().locationInWindow - translation;
}

QPointF PanGestureRecognizer::velocity(const View*) const {
    if (samples_.size() < 2)
        return QPointF(0, 0);
    const Sample& last = samples_.back();
    // The movement over the last 100 ms.
    const Sample* first = &samples_.front();
    // Samples run from oldest to newest, so the first one that fits is the farthest back within
    // 100 ms. From x 10 at 920 ms to x 50 at 1000 ms is 40 points in 0.08 s, or 500 points per
    // second.
    for (const Sample& sample : samples_)
        if (last.time - sample.time <= 100) {
            first = &sample;
            break;
        }
    // At least 1 ms, so that samples with equal timestamps do not divide by zero.
    const double seconds = std::max<qint64>(1, last.time - first->time) / 1000.0;
    return (last.point - first->point) / seconds;
}

void PanGestureRecognizer::touchBegan(const Touch& touch) {
    GestureRecognizer::touchBegan(touch);
    origin_ = touch.locationInWindow;
    samples_ = {Sample{touch.locationInWindow, touch.timestamp}};
    // Later moves of this touch then find Failed and only add samples.
    if (!acceptsStart(touch))
        fail();
}

void PanGestureRecognizer::touchMoved(const Touch& touch) {
    GestureRecognizer::touchMoved(touch);
    samples_.push_back(Sample{touch.locationInWindow, touch.timestamp});
    if (samples_.size() > 20)
        samples_.erase(samples_.begin());
    if (state() == State::Possible) {
        // The origin stays where the touch landed, so the translation at Began already includes
        // the distance travelled to reach the threshold.
        const QPointF moved = touch.locationInWindow - origin_;
        if (std::hypot(moved.x(), moved.y()) >= panThreshold)
            setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchEnded(const Touch& touch) {
    GestureRecognizer::touchEnded(touch);
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else if (state() == State::Possible)
        fail();
}

bool ScreenEdgePanGestureRecognizer::acceptsStart(const Touch& touch) const {
    const View* root = view() ? view()->rootView() : nullptr;
    if (!root)
        return false;
    const QPointF point = touch.locationInWindow;
    const QSizeF size = root->size();
    // The edges are bits that may be combined, and the limits are inclusive: in a root view 400
    // wide, Left takes x up to 20 and Right takes x from 380.
    return ((edges() & Left) && point.x() <= edgeWidth) ||
           ((edges() & Right) && point.x() >= size.width() - edgeWidth) ||
           ((edges() & Top) && point.y() <= edgeWidth) ||
           ((edges() & Bottom) && point.y() >= size.height() - edgeWidth);
}

// Swipe.

bool SwipeGestureRecognizer::matches(const Touch& touch) const {
    const QPointF moved = touch.locationInWindow - firstTouch().locationInWindow;
    if (touch.timestamp - firstTouch().timestamp > swipeMaximumDuration)
        return false;
    const double dx = moved.x();
    const double dy = moved.y();
    // The main axis must exceed twice the other, so both can't hold at once: 60 across and 20 down
    // is horizontal, 60 across and 30 down is neither.
    const bool horizontal = std::abs(dx) >= swipeMinimumDistance && std::abs(dy) < std::abs(dx) / 2;
    const bool vertical = std::abs(dy) >= swipeMinimumDistance && std::abs(dx) < std::abs(dy) / 2;
    return (horizontal && dx > 0 && (direction_ & Right)) ||
           (horizontal && dx < 0 && (direction_ & Left)) ||
           (vertical && dy < 0 && (direction_ & Up)) || (vertical && dy > 0 && (direction_ & Down));
}

// A stroke is recognised as soon as it is long enough, before the finger lifts; touchEnded() then
// finds Ended and does nothing more.
void SwipeGestureRecognizer::touchMoved(const Touch& touch) {
    GestureRecognizer::touchMoved(touch);
    if (state() != State::Possible)
        return;
    if (touch.timestamp - firstTouch().timestamp > swipeMaximumDuration)
        fail();
    else if (matches(touch))
        setState(State::Ended);
}

void SwipeGestureRecognizer::touchEnded(const Touch& touch) {
    GestureRecognizer::touchEnded(touch);
    if (state() == State::Possible) {
        if (matches(touch))
            setState(State::Ended);
        else
            fail();
    }
}

// Pinch.

void PinchGestureRecognizer::fingersBegan(const QPointF& first, const QPointF& second,
                                          qint64 timestamp) {
    touchBegan(Touch{midpoint(first, second), timestamp});
    // Two fingers landing on one spot would make every later spread infinite.
    startDistance_ = std::max(1.0, distance(first, second));
    // Set before setState(), whose actions may read scale().
    scale_ = 1;
    setState(State::Began);
}

void PinchGestureRecognizer::fingersMoved(const QPointF& first, const QPointF& second,
                                          qint64 timestamp) {
    // This also ignores the moves of a pinch that was declined at its start and is Failed.
    if (state() != State::Began && state() != State::Changed)
        return;
    touchMoved(Touch{midpoint(first, second), timestamp});
    // Always relative to the landing distance, not the previous move: landing 100 apart, fingers
    // now 150 apart give 1.5.
    scale_ = distance(first, second) / startDistance_;
    setState(State::Changed);
}

void PinchGestureRecognizer::fingersLifted(qint64 timestamp) {
    if (state() != State::Began && state() != State::Changed)
        return;
    // The lift brings no positions, so the last midpoint stands as the final location.
    touchEnded(Touch{lastTouch().locationInWindow, timestamp});
    setState(State::Ended);
}

} // namespace ui
