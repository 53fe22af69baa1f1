// The push and pop of the program chooser: each screen's background (its view tagged -1) stays
// still, and only the content cross-fades, the old out while the new comes in.
#pragma once

#include "platform/ui/TransitionContext.h"

#include <vector>

namespace ui {
class View;
}

namespace ferrolin {

class MultitenantCrossfadeAnimationController : public ui::AnimatedTransitioning {
public:
    struct Constants {
        static constexpr double duration = 0.3;
        /// The tag of the view that is a screen's background.
        static constexpr int backgroundTag = -1;
    };

    double transitionDuration(const ui::TransitionContext& context) const override;
    void animateTransition(ui::TransitionContext& context) override;

    /// What fades of a screen with root `root` and background `background`: the whole root
    /// without a background; else, from the root down to the background, the siblings of
    /// every view on that way.
    static std::vector<ui::View*> viewsToFade(ui::View* root, ui::View* background);
};

} // namespace ferrolin
