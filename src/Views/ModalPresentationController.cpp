/*
 * Places the presented view as a card and manages the dimming layer behind it through the
 * transition callbacks. The layer is added and faded in when a presentation begins, faded out when
 * a dismissal begins, and removed only after a completed dismissal or a cancelled presentation.
 * Its pointer clears itself if the view is destroyed elsewhere, and dimmingView() then makes a new
 * one.
 */
#include "Views/ModalPresentationController.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/ViewController.h"

namespace ferrolin {

ModalPresentationController::ModalPresentationController(ui::ViewController* presented,
                                                         ui::ViewController* presenting,
                                                         std::optional<double> height)
    : ui::PresentationController(presented, presenting), height_(height) {}

ModalPresentationController::~ModalPresentationController() {
    // Out of a view tree the dimming view belongs to this controller.
    if (dimmingView_ && !dimmingView_->superview())
        delete dimmingView_.data();
}

ui::View* ModalPresentationController::dimmingView() {
    if (!dimmingView_) {
        ui::View* container = containerView();
        dimmingView_ = new ui::View(container ? container->bounds() : QRectF());
        // The colour is already half transparent, so at full view alpha the layer still lets half
        // of the content behind show through.
        dimmingView_->setBackgroundColor(ui::Color::white(0.1, 0.5));
        dimmingView_->setAlpha(0);
    }
    return dimmingView_;
}

QRectF ModalPresentationController::frameOfPresentedViewInContainerView() const {
    const ui::View* container = containerView();
    if (!container)
        return QRectF();
    const double width = container->bounds().width();
    // In a container 375 wide and with no height given, the card is at (30, 90), 315 wide and 210
    // high.
    return QRectF(margin, topOffset, width - 2 * margin, height_.value_or(defaultHeight));
}

void ModalPresentationController::presentationTransitionWillBegin() {
    ui::View* container = containerView();
    ui::View* presented = presentedView();
    if (container && presented) {
        ui::View* dimming = dimmingView();
        // The layer may have been made before there was a container or kept from an earlier
        // presentation, so its frame is set again here.
        dimming->setFrame(container->bounds());
        // The layer goes in before the card so that it lies beneath it.
        container->addSubview(dimming);
        container->addSubview(presented);
    }
    if (ui::TransitionCoordinator* coordinator =
            presentingViewController()->transitionCoordinator()) {
        ui::View* const dimming = dimmingView();
        coordinator->animateAlongsideTransition(
            boundTo(dimming, [dimming] { dimming->setAlpha(1.0); }));
    }
}

// Once removed, the layer stays referenced: the next presentation reuses it, or the destructor
// deletes it.
void ModalPresentationController::presentationTransitionDidEnd(bool completed) {
    if (!completed && dimmingView_)
        dimmingView_->removeFromSuperview();
}

void ModalPresentationController::dismissalTransitionWillBegin() {
    if (ui::TransitionCoordinator* coordinator =
            presentingViewController()->transitionCoordinator()) {
        ui::View* const dimming = dimmingView();
        coordinator->animateAlongsideTransition(
            boundTo(dimming, [dimming] { dimming->setAlpha(0); }));
    }
}

// A cancelled dismissal leaves the layer in the container, since the card stays up.
void ModalPresentationController::dismissalTransitionDidEnd(bool completed) {
    if (completed && dimmingView_)
        dimmingView_->removeFromSuperview();
}

void ModalPresentationController::viewWillTransitionToSize(const QSizeF& size,
                                                           ui::TransitionCoordinator* coordinator) {
    ui::PresentationController::viewWillTransitionToSize(size, coordinator);
    ui::View* container = containerView();
    if (!container || !coordinator)
        return;
    // Either view may be gone by the time the block runs, so both are held by guarded pointers.
    QPointer<ui::View> dimming = dimmingView();
    QPointer<ui::View> guardedContainer = container;
    coordinator->animateAlongsideTransition([dimming, guardedContainer] {
        // The bounds are read inside the block, not before it, so the layer takes the size the
        // container has when the block runs.
        if (dimming && guardedContainer)
            dimming->setFrame(guardedContainer->bounds());
    });
}

} // namespace ferrolin
