/*
 * Places a dimming view behind the presented view and fades it together with the transition. The
 * view is made once, inserted when the presentation begins, and taken out after a completed
 * dismissal; the destructor deletes it if it is then in no view tree.
 */
#include "Modules/Submission/SubmissionImagesPresentationController.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/ViewController.h"

namespace ferrolin {

SubmissionImagesPresentationController::~SubmissionImagesPresentationController() {
    // Out of a view tree the dimming view belongs to this controller.
    if (dimmingView_ && !dimmingView_->superview())
        delete dimmingView_.data();
}

// Starts at alpha 0 for the fade. The colour carries the 67 %, so a view alpha of 1 gives the full
// dimming.
ui::View* SubmissionImagesPresentationController::dimmingView() {
    if (!dimmingView_) {
        dimmingView_ = new ui::View();
        dimmingView_->setBackgroundColor(ui::Color::black().withAlpha(0.67));
        dimmingView_->setAlpha(0);
    }
    return dimmingView_;
}

QRectF SubmissionImagesPresentationController::frameOfPresentedViewInContainerView() const {
    const ui::View* container = containerView();
    return container ? QRectF(QPointF(), container->bounds().size()) : QRectF();
}

void SubmissionImagesPresentationController::presentationTransitionWillBegin() {
    ui::View* dimming = dimmingView();
    if (ui::View* container = containerView()) {
        dimming->setFrame(container->bounds());
        // Index 0 puts it beneath the container's other views, so it does not cover the presented
        // one.
        container->insertSubview(dimming, 0);
    }
    dimming->setAlpha(0);
    // Without a coordinator there is no animation to join, so the end value is set at once.
    if (ui::TransitionCoordinator* coordinator = presentedViewController()->transitionCoordinator())
        coordinator->animateAlongsideTransition(
            boundTo(dimming, [dimming] { dimming->setAlpha(1); }));
    else
        dimming->setAlpha(1);
}

void SubmissionImagesPresentationController::dismissalTransitionWillBegin() {
    ui::View* dimming = dimmingView();
    if (ui::TransitionCoordinator* coordinator = presentedViewController()->transitionCoordinator())
        coordinator->animateAlongsideTransition(
            boundTo(dimming, [dimming] { dimming->setAlpha(0); }));
    else
        dimming->setAlpha(0);
}

void SubmissionImagesPresentationController::dismissalTransitionDidEnd(bool completed) {
    // A dismissal that was not completed keeps the dimming view, since the sheet is still up.
    if (completed && dimmingView_)
        dimmingView_->removeFromSuperview();
}

} // namespace ferrolin
