// The media sheet's presentation: its own presentation controller (a dimming view under a
// presented view that covers the container) and a slide up and down; no interactive parts,
// so the sheet's transitions run to their end.
#pragma once

#include "platform/ui/PresentationController.h"

namespace ferrolin {

class SubmissionImagesTransitioningDelegate : public ui::TransitioningDelegate {
public:
    std::shared_ptr<ui::PresentationController>
    presentationController(ui::ViewController* presented, ui::ViewController* presenting,
                           ui::ViewController* source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForPresented(ui::ViewController* presented, ui::ViewController* presenting,
                                    ui::ViewController* source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForDismissed(ui::ViewController* dismissed) override;
};

} // namespace ferrolin
