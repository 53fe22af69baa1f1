/*
 * Crossfades the two views of a transition context and tells the context when the animation is
 * over.
 */
#include "Views/CrossfadeAnimationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

void CrossfadeAnimationController::animateTransition(ui::TransitionContext& context) {
    ui::View* from = context.view(ui::TransitionContext::Key::From);
    ui::View* to = context.view(ui::TransitionContext::Key::To);
    ui::View* container = context.containerView();
    if (!from || !to || !container)
        return;
    // Made transparent before it is added, so it does not flash at full strength. A view that left
    // at alpha 0 is brought back to 1 when it next arrives through here.
    to->setAlpha(0);
    container->addSubview(to);
    QPointer<ui::View> leaving = from;
    QPointer<ui::View> arriving = to;
    // The completion handler refers to the context, which must therefore outlive the animation;
    // the views may go earlier, as their QPointers then turn null.
    ui::animate(
        duration_, 0, ui::AnimationOptions(),
        [leaving, arriving] {
            if (leaving)
                leaving->setAlpha(0);
            if (arriving)
                arriving->setAlpha(1);
        },
        [&context](bool) { context.completeTransition(true); });
}

double CrossfadeAnimationController::transitionDuration(const ui::TransitionContext&) const {
    return duration_;
}

} // namespace ferrolin
