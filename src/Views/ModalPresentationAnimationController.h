// The card's slide: on presentation the card starts one container height above its place and
// springs down into it; on dismissal it moves up by the container's height. Both take 0.5 s,
// without overshoot, and let touches through while they run.
#pragma once

#include "platform/ui/TransitionContext.h"

namespace ferrolin {

class ModalPresentationAnimationController : public ui::AnimatedTransitioning {
public:
    explicit ModalPresentationAnimationController(bool isPresenting);

    bool isPresenting() const { return isPresenting_; }
    double duration() const { return duration_; }

    double transitionDuration(const ui::TransitionContext& context) const override;
    void animateTransition(ui::TransitionContext& context) override;
    void animatePresentationWithTransitionContext(ui::TransitionContext& context);
    void animateDismissalWithTransitionContext(ui::TransitionContext& context);

private:
    static constexpr double slideDuration = 0.5;
    bool isPresenting_;
    double duration_ = slideDuration;
};

} // namespace ferrolin
