#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Window.h"

#include <cmath>

namespace ui {

namespace {
// How far a touch may wander and still be a tap, and how far it must go to be a pan.
constexpr double tapSlop = 10;
constexpr double panThreshold = 10;
constexpr double swipeMinimumDistance = 50;
constexpr qint64 swipeMaximumDuration = 500;
constexpr double edgeWidth = 20;
} // namespace

GestureRecognizer::GestureRecognizer(Action action) {
    if (action)
        m_actions.push_back(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && (m_state == State::Began || m_state == State::Changed))
        setState(State::Cancelled);
}

QPointF GestureRecognizer::location(const View* view) const {
    return view ? view->convertFrom(m_lastTouch.locationInWindow, nullptr)
                : m_lastTouch.locationInWindow;
}

void GestureRecognizer::touchBegan(const Touch& touch) {
    m_firstTouch = touch;
    m_lastTouch = touch;
}

void GestureRecognizer::touchMoved(const Touch& touch) {
    m_lastTouch = touch;
}

void GestureRecognizer::touchEnded(const Touch& touch) {
    m_lastTouch = touch;
}

void GestureRecognizer::touchCancelled(const Touch& touch) {
    m_lastTouch = touch;
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else if (m_state == State::Possible)
        m_state = State::Failed;
}

void GestureRecognizer::reset() {
    m_state = State::Possible;
}

void GestureRecognizer::fail() {
    if (m_state == State::Possible)
        m_state = State::Failed;
    else if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
}

bool GestureRecognizer::hasRecognized() const {
    return m_state == State::Began || m_state == State::Changed || m_state == State::Ended;
}

void GestureRecognizer::setState(State state) {
    if (m_state == State::Failed || m_state == State::Cancelled)
        return;
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        if (auto mustFail = m_mustFail.lock(); mustFail && mustFail->hasRecognized()) {
            m_state = State::Failed;
            return;
        }
        if (shouldBegin && !shouldBegin(*this)) {
            m_state = State::Failed;
            return;
        }
    }
    m_state = state;
    if (state == State::Failed || state == State::Possible)
        return;
    // Keep the recogniser alive while its actions run (an action may remove it).
    const auto self = shared_from_this();
    for (const Action& action : std::vector<Action>(m_actions))
        action(*this);
}

// Tap.

void TapGestureRecognizer::touchMoved(const Touch& touch) {
    GestureRecognizer::touchMoved(touch);
    const QPointF moved = touch.locationInWindow - firstTouch().locationInWindow;
    if (state() == State::Possible && std::hypot(moved.x(), moved.y()) > tapSlop)
        fail();
}

void TapGestureRecognizer::touchEnded(const Touch& touch) {
    GestureRecognizer::touchEnded(touch);
    if (state() == State::Possible)
        setState(State::Ended);
}

// Pan.

QPointF PanGestureRecognizer::translation(const View*) const {
    return lastTouch().locationInWindow - m_origin;
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View*) {
    m_origin = lastTouch().locationInWindow - translation;
}

QPointF PanGestureRecognizer::velocity(const View*) const {
    if (m_samples.size() < 2)
        return QPointF(0, 0);
    const Sample& last = m_samples.back();
    // The movement over the last 100 ms.
    const Sample* first = &m_samples.front();
    for (const Sample& sample : m_samples)
        if (last.time - sample.time <= 100) {
            first = &sample;
            break;
        }
    const double seconds = std::max<qint64>(1, last.time - first->time) / 1000.0;
    return (last.point - first->point) / seconds;
}

void PanGestureRecognizer::touchBegan(const Touch& touch) {
    GestureRecognizer::touchBegan(touch);
    m_origin = touch.locationInWindow;
    m_samples = {Sample{touch.locationInWindow, touch.timestamp}};
    if (!acceptsStart(touch))
        fail();
}

void PanGestureRecognizer::touchMoved(const Touch& touch) {
    GestureRecognizer::touchMoved(touch);
    m_samples.push_back(Sample{touch.locationInWindow, touch.timestamp});
    if (m_samples.size() > 20)
        m_samples.erase(m_samples.begin());
    if (state() == State::Possible) {
        const QPointF moved = touch.locationInWindow - m_origin;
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
    const bool horizontal = std::abs(dx) >= swipeMinimumDistance && std::abs(dy) < std::abs(dx) / 2;
    const bool vertical = std::abs(dy) >= swipeMinimumDistance && std::abs(dx) < std::abs(dy) / 2;
    return (horizontal && dx > 0 && (m_direction & Right)) ||
           (horizontal && dx < 0 && (m_direction & Left)) ||
           (vertical && dy < 0 && (m_direction & Up)) ||
           (vertical && dy > 0 && (m_direction & Down));
}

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

} // namespace ui
