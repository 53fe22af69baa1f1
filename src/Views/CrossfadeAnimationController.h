// The switch between tabs: the arriving screen fades in over the leaving one as that fades
// out, in 0.15 s. The switch always counts as completed, also when the fade is cut short.
#pragma once

#include "platform/ui/TransitionContext.h"

namespace ferrolin {

class CrossfadeAnimationController : public ui::AnimatedTransitioning {
public:
    CrossfadeAnimationController() = default;

    double duration() const { return duration_; }

    void animateTransition(ui::TransitionContext& context) override;
    double transitionDuration(const ui::TransitionContext& context) const override;

private:
    double duration_ = 0.15;
};

} // namespace ferrolin
