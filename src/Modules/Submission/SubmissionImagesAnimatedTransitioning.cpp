/*
 * Slides one view vertically: the presented view on the way in, the leaving view on the way out.
 * Both directions share one path that differs in the start and end tops, and each ends by
 * completing the transition.
 */
#include "Modules/Submission/SubmissionImagesAnimatedTransitioning.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

double
SubmissionImagesAnimatedTransitioning::transitionDuration(const ui::TransitionContext&) const {
    return animationDuration;
}

void SubmissionImagesAnimatedTransitioning::animateTransition(ui::TransitionContext& context) {
    ui::View* from = context.view(ui::TransitionContext::Key::From);
    ui::View* to = context.view(ui::TransitionContext::Key::To);
    ui::View* container = context.containerView();
    if (isPresenting_ && to && container) {
        to->setFrame(context.finalFrame(context.viewController(ui::TransitionContext::Key::To)));
        container->addSubview(to);
    }
    QPointer<ui::View> moving = isPresenting_ ? to : from;
    // With nothing to move the transition must still be completed, or it would stay open.
    if (!moving) {
        context.completeTransition(true);
        return;
    }
    QRectF start = moving->frame();
    // For a view 800 high, presenting runs from top 800 to 0 and dismissing from 0 to 800.
    start.moveTop(isPresenting_ ? start.height() : 0);
    ui::performWithoutAnimation([&] { moving->setFrame(start); });
    QRectF end = moving->frame();
    end.moveTop(isPresenting_ ? 0 : end.height());
    // Copied so that the completion does not depend on this object; the context is held by
    // reference and must live until then.
    const bool presenting = isPresenting_;
    QPointer<ui::View> leaving = from;
    ui::animate(
        animationDuration,
        [moving, end] {
            if (moving)
                moving->setFrame(end);
        },
        [&context, presenting, leaving](bool) {
            if (!presenting && leaving)
                leaving->removeFromSuperview();
            context.completeTransition(true);
        });
}

} // namespace ferrolin
