/*
 * Answers the UI layer's requests with a new object per call: a presentation controller tied to
 * the presented and presenting controllers, and one animator class for both directions, told apart
 * by its bool.
 */
#include "Modules/Submission/SubmissionImagesTransitioningDelegate.h"

#include "Modules/Submission/SubmissionImagesAnimatedTransitioning.h"
#include "Modules/Submission/SubmissionImagesPresentationController.h"

namespace ferrolin {

std::shared_ptr<ui::PresentationController>
SubmissionImagesTransitioningDelegate::presentationController(ui::ViewController* presented,
                                                              ui::ViewController* presenting,
                                                              ui::ViewController*) {
    return std::make_shared<SubmissionImagesPresentationController>(presented, presenting);
}

std::shared_ptr<ui::AnimatedTransitioning>
SubmissionImagesTransitioningDelegate::animationControllerForPresented(ui::ViewController*,
                                                                       ui::ViewController*,
                                                                       ui::ViewController*) {
    // True asks for the presenting animation, false in animationControllerForDismissed() for the
    // dismissing one; both calls must stay in step with how SubmissionImagesAnimatedTransitioning
    // reads the flag.
    return std::make_shared<SubmissionImagesAnimatedTransitioning>(true);
}

std::shared_ptr<ui::AnimatedTransitioning>
SubmissionImagesTransitioningDelegate::animationControllerForDismissed(ui::ViewController*) {
    return std::make_shared<SubmissionImagesAnimatedTransitioning>(false);
}

} // namespace ferrolin
