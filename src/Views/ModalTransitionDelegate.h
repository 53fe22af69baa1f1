// Presents a controller as a card of a given height near the top of the screen over a dark
// dimming layer, sliding down from above and back up when dismissed.
//
// Use: keep the delegate in a stored property of the presenting screen (controllers hold their
// transitioning delegate weakly), set the presented controller's style to `Custom`, make this
// its transitioning delegate and present it.
#pragma once

#include "platform/ui/PresentationController.h"

#include <optional>

namespace ferrolin {

class ModalTransitionDelegate : public ui::TransitioningDelegate {
public:
    /// `height`: the card's height; empty gives the default card height.
    explicit ModalTransitionDelegate(std::optional<double> height);

    std::optional<double> height() const { return height_; }
    void setHeight(std::optional<double> height) { height_ = height; }

    std::shared_ptr<ui::PresentationController>
    presentationController(ui::ViewController* presented, ui::ViewController* presenting,
                           ui::ViewController* source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForPresented(ui::ViewController* presented, ui::ViewController* presenting,
                                    ui::ViewController* source) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForDismissed(ui::ViewController* dismissed) override;

private:
    std::optional<double> height_;
};

} // namespace ferrolin
