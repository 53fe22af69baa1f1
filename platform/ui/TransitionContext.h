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

    View* containerView() const { return container_; }
    ViewController* viewController(Key key) const { return key == Key::From ? from_ : to_; }
    /// The controller's view (null when the controller is missing).
    View* view(Key key) const;
    QRectF finalFrame(ViewController* controller) const;
    bool isAnimated() const { return animated_; }
    void completeTransition(bool finished);

private:
    View* container_;
    ViewController* from_;
    ViewController* to_;
    bool animated_;
    std::function<QRectF(ViewController*)> finalFrame_;
    std::function<void(bool)> complete_;
    bool completed_ = false;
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
    explicit TransitionCoordinator(double duration) : duration_(duration) {}
    void animateAlongsideTransition(const std::function<void()>& animation,
                                    const std::function<void()>& completion = {});
    double transitionDuration() const { return duration_; }

private:
    double duration_;
};

} // namespace ui
