// View animations: changes made to animatable view properties (frame, alpha, background
// colour, transform) inside an `animations` block are shown gradually, while the properties
// themselves take their new values at once (what the view reports is always the final value).
//
// The completion receives whether the animation ran to its end: a property changed again
// while it runs, a view removed from its superview, or `View::removeAllAnimations` ends it
// early with false. Completions always run later on the main loop, never inside `animate`.
// Tests switch `setCompletesImmediately(true)`: every animation then jumps to its end at once
// and its completion is queued with true.
#pragma once

#include <functional>

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
    AnimationCurve curve = AnimationCurve::EaseInOut;
    /// Touches reach the animated views while they move (they never are blocked here; kept
    /// so that callers can state it).
    bool allowUserInteraction = false;
    /// A spring in place of the curve: damping ratio (1 = no overshoot) and initial velocity
    /// (in distances per second, relative to the total change).
    bool spring = false;
    double springDamping = 1.0;
    double springVelocity = 0.0;
};

using AnimationBlock = std::function<void()>;
using AnimationCompletion = std::function<void(bool finished)>;

/// Animates the changes that `animations` makes over `duration` seconds after `delay`.
void animate(double duration, double delay, const AnimationOptions& options,
             const AnimationBlock& animations, const AnimationCompletion& completion = {});
void animate(double duration, const AnimationBlock& animations,
             const AnimationCompletion& completion = {});
/// A spring animation (the options' curve is ignored).
void animateWithSpring(double duration, double delay, double damping, double velocity,
                       const AnimationBlock& animations,
                       const AnimationCompletion& completion = {});
/// Runs `changes` with no animation, also inside an animation block.
void performWithoutAnimation(const AnimationBlock& changes);

/// The switch for tests (see above); off by default.
void setAnimationsCompleteImmediately(bool immediately);
bool animationsCompleteImmediately();

} // namespace ui
