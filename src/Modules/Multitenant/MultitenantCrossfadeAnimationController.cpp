/*
 * Animates the change between two screens by fading their views and swapping their backgrounds in
 * one step. viewsToFade picks the views for both the leaving and the arriving screen;
 * animateTransition sets the starting alphas, puts the arriving root in the container and runs the
 * fade. The context is told of the end on both paths, at once when a view is missing, else when
 * the fade finishes.
 */
#include "Modules/Multitenant/MultitenantCrossfadeAnimationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

double
MultitenantCrossfadeAnimationController::transitionDuration(const ui::TransitionContext&) const {
    return Constants::duration;
}

// Climbs from the background to the root by calling itself with the parent, and collects siblings
// on the way back. With root [A, B] and A [background, C], the result is B, then C. A is left out
// because fading it would fade the background inside it.
std::vector<ui::View*> MultitenantCrossfadeAnimationController::viewsToFade(ui::View* root,
                                                                            ui::View* background) {
    if (!background)
        return {root};
    // Ends the climb at the root; a background that is detached has no siblings to collect either.
    if (background == root || !background->superview())
        return {};
    ui::View* parent = background->superview();
    std::vector<ui::View*> result = viewsToFade(root, parent);
    for (ui::View* sibling : parent->subviews()) {
        if (sibling != background)
            result.push_back(sibling);
    }
    return result;
}

void MultitenantCrossfadeAnimationController::animateTransition(ui::TransitionContext& context) {
    using Key = ui::TransitionContext::Key;
    ui::View* fromRoot = context.view(Key::From);
    ui::View* toRoot = context.view(Key::To);
    ui::View* container = context.containerView();
    // Without both roots and a container nothing can be animated, but the transition must still be
    // completed.
    if (!fromRoot || !toRoot || !container) {
        context.completeTransition(true);
        return;
    }
    ui::View* fromBackground = fromRoot->viewWithTag(Constants::backgroundTag);
    ui::View* toBackground = toRoot->viewWithTag(Constants::backgroundTag);
    // Guarded pointers, because a view may be destroyed while the animation still runs.
    std::vector<QPointer<ui::View>> fading;
    for (ui::View* view : viewsToFade(fromRoot, fromBackground))
        fading.emplace_back(view);
    std::vector<QPointer<ui::View>> arriving;
    for (ui::View* view : viewsToFade(toRoot, toBackground))
        arriving.emplace_back(view);
    if (fromBackground)
        fromBackground->setAlpha(0);
    if (toBackground)
        toBackground->setAlpha(1);
    // The arriving views must be transparent before their root enters the container, or they would
    // flash at full strength before the fade.
    for (const QPointer<ui::View>& view : arriving)
        view->setAlpha(0);
    if (toRoot->superview() != container)
        container->addSubview(toRoot);
    toRoot->setFrame(container->bounds());
    ui::animate(
        Constants::duration, 0, ui::AnimationOptions(),
        [fading, arriving] {
            for (const QPointer<ui::View>& view : fading) {
                if (view)
                    view->setAlpha(0);
            }
            for (const QPointer<ui::View>& view : arriving) {
                if (view)
                    view->setAlpha(1);
            }
        },
        [&context](bool) { context.completeTransition(true); });
}

} // namespace ferrolin
