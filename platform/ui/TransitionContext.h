// What an animator of a transition works with: the container view, the controllers and
// views leaving and arriving, their final frames, and `completeTransition`, which the
// animator must call once (with whether the transition finished).
#pragma once

#include <QRectF>
#include <functional>

namespace ui {

class View;
class ViewController;

class TransitionContext {
public:
    enum class Key { From, To };

    TransitionContext(View* container, ViewController* from, ViewController* to, bool animated,
                      std::function<QRectF(ViewController*)> finalFrame,
                      std::function<void(bool)> complete);

    View* containerView() const { return m_container; }
    ViewController* viewController(Key key) const { return key == Key::From ? m_from : m_to; }
    /// The controller's view (null when the controller is missing).
    View* view(Key key) const;
    QRectF finalFrame(ViewController* controller) const;
    bool isAnimated() const { return m_animated; }
    void completeTransition(bool finished);

private:
    View* m_container;
    ViewController* m_from;
    ViewController* m_to;
    bool m_animated;
    std::function<QRectF(ViewController*)> m_finalFrame;
    std::function<void(bool)> m_complete;
    bool m_completed = false;
};

/// An animator of a transition.
class AnimatedTransitioning {
public:
    virtual ~AnimatedTransitioning() = default;
    virtual double transitionDuration(const TransitionContext& context) const = 0;
    virtual void animateTransition(TransitionContext& context) = 0;
};

/// Runs animations alongside a transition in progress, with its duration.
class TransitionCoordinator {
public:
    explicit TransitionCoordinator(double duration) : m_duration(duration) {}
    void animateAlongsideTransition(const std::function<void()>& animation,
                                    const std::function<void()>& completion = {});
    double transitionDuration() const { return m_duration; }

private:
    double m_duration;
};

} // namespace ui
