/*
 * Slides a view vertically by the height of the transition's container, down into place when
 * presenting and up out of it when dismissing. The flag given at construction picks the direction
 * in animateTransition(), and both directions share one duration and one set of spring options.
 * The end of the animation is what reports the transition as complete.
 */
#include "Views/ModalPresentationAnimationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

namespace ferrolin {

namespace {

ui::AnimationOptions slideOptions() {
    ui::AnimationOptions options;
    options.spring = true;
    options.springDamping = 1.0;
    options.springVelocity = 0;
    options.allowUserInteraction = true;
    return options;
}

} // namespace

ModalPresentationAnimationController::ModalPresentationAnimationController(bool isPresenting)
    : isPresenting_(isPresenting) {}

double
ModalPresentationAnimationController::transitionDuration(const ui::TransitionContext&) const {
    // The same constant drives both animations, so the reported duration matches the real one.
    return slideDuration;
}

void ModalPresentationAnimationController::animateTransition(ui::TransitionContext& context) {
    if (isPresenting_)
        animatePresentationWithTransitionContext(context);
    else
        animateDismissalWithTransitionContext(context);
}

void ModalPresentationAnimationController::animatePresentationWithTransitionContext(
    ui::TransitionContext& context) {
    ui::ViewController* destination = context.viewController(ui::TransitionContext::Key::To);
    ui::View* view = context.view(ui::TransitionContext::Key::To);
    ui::View* container = context.containerView();
    if (!destination || !view || !container)
        return;
    const double distance = container->bounds().height();
    // The starting position must be set without animation, and the frame before the centre, which
    // is derived from it. With a container 800 high and a final centre at y = 195, the view starts
    // at 195 - 800 = -605.
    ui::performWithoutAnimation([&] {
        view->setFrame(context.finalFrame(destination));
        view->setCenter(view->center() - QPointF(0, distance));
    });
    container->addSubview(view);
    ui::animate(
        slideDuration, 0, slideOptions(),
        [view, distance] { view->setCenter(view->center() + QPointF(0, distance)); },
        [&context](bool finished) { context.completeTransition(finished); });
}

void ModalPresentationAnimationController::animateDismissalWithTransitionContext(
    ui::TransitionContext& context) {
    ui::View* view = context.view(ui::TransitionContext::Key::From);
    ui::View* container = context.containerView();
    if (!view || !container)
        return;
    // The container's full height is enough to clear it: a centre at y = 195 in a container 800
    // high ends at -605.
    const double distance = container->bounds().height();
    ui::animate(
        slideDuration, 0, slideOptions(),
        [view, distance] { view->setCenter(view->center() - QPointF(0, distance)); },
        [&context](bool finished) { context.completeTransition(finished); });
}

} // namespace ferrolin
