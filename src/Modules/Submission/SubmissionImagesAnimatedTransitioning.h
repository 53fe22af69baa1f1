// The media sheet's slide: up from below the container when presented, down out of it when
// dismissed, in 0.3 s; the transition always counts as completed.
#pragma once

#include "platform/ui/TransitionContext.h"

namespace ferrolin {

class SubmissionImagesAnimatedTransitioning : public ui::AnimatedTransitioning {
public:
    explicit SubmissionImagesAnimatedTransitioning(bool isPresenting)
        : isPresenting_(isPresenting) {}

    static constexpr double animationDuration = 0.3;
    bool isPresenting() const { return isPresenting_; }

    double transitionDuration(const ui::TransitionContext& context) const override;
    void animateTransition(ui::TransitionContext& context) override;

private:
    bool isPresenting_;
};

} // namespace ferrolin
