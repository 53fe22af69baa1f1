/*
 * Makes a new presentation controller or animator for each request, so the delegate carries
 * nothing from one transition to the next but the card height.
 */
#include "Views/ModalTransitionDelegate.h"

#include "Views/ModalPresentationAnimationController.h"
#include "Views/ModalPresentationController.h"

namespace ferrolin {

ModalTransitionDelegate::ModalTransitionDelegate(std::optional<double> height) : height_(height) {}

std::shared_ptr<ui::PresentationController> ModalTransitionDelegate::presentationController(
    ui::ViewController* presented, ui::ViewController* presenting, ui::ViewController* /*source*/) {
    // `height_` is read at this call, so a `setHeight` made before the presentation counts. An
    // empty height is passed on as it is; the default is not chosen here.
    return std::make_shared<ModalPresentationController>(presented, presenting, height_);
}

std::shared_ptr<ui::AnimatedTransitioning>
ModalTransitionDelegate::animationControllerForPresented(ui::ViewController* /*presented*/,
                                                         ui::ViewController* /*presenting*/,
                                                         ui::ViewController* /*source*/) {
    // One animator class serves both directions: true for the way in, false for the way out.
    return std::make_shared<ModalPresentationAnimationController>(true);
}

std::shared_ptr<ui::AnimatedTransitioning>
ModalTransitionDelegate::animationControllerForDismissed(ui::ViewController* /*dismissed*/) {
    return std::make_shared<ModalPresentationAnimationController>(false);
}

} // namespace ferrolin
