// The side-menu presenter: holds the menu shown from the left edge (in its own navigation
// container), the settings of how it is presented, and makes the gestures that present it.
//
// One manager serves the app (`defaultManager`); installing a new menu replaces the previous
// one, which goes once nothing else holds it. A gesture presents the menu from the controller
// that owns the gesture's view (or the nearest ancestor view that has one), unless that
// controller presents something already.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/SideMenuNavigationController.h"

#include <memory>
#include <vector>

namespace ui {

class SideMenuManager {
public:
    /// How the menu comes in: sliding in over the content, which stays where it is.
    enum class PresentMode { menuSlideIn };
    /// The edges a screen-edge gesture may start from; only edges with a menu get one.
    enum class MenuSide { left, right, both };

    static SideMenuManager& defaultManager();

    const std::shared_ptr<SideMenuNavigationController>& leftMenuNavigationController() const {
        return leftMenu_;
    }
    void setLeftMenuNavigationController(std::shared_ptr<SideMenuNavigationController> menu) {
        leftMenu_ = std::move(menu);
    }

    PresentMode menuPresentMode = PresentMode::menuSlideIn;
    /// Kept for screens that state it; this desktop has no status bar to fade.
    bool menuFadeStatusBar = true;
    /// Points; the default leaves a quarter of a phone screen uncovered.
    double menuWidth = 280;
    Color menuShadowColor = Color::black();
    double menuShadowRadius = 5;
    double menuShadowOpacity = 0.5;
    /// Seconds of the slide in and out.
    double menuAnimationDuration = 0.35;

    /// A pan towards the right on `view` presents the left menu. The view keeps the gesture.
    std::shared_ptr<PanGestureRecognizer> addPanGestureToPresent(View* view);
    /// Screen-edge pans on `view` for `side`, one per edge whose menu exists; returns those
    /// added (none without a menu).
    std::vector<std::shared_ptr<ScreenEdgePanGestureRecognizer>>
    addScreenEdgePanGesturesToPresent(View* view, MenuSide side = MenuSide::both);

    /// Presents the left menu from `presenter`; false (nothing changes) without a menu, or when
    /// the presenter or the menu is already part of a presentation.
    bool presentLeftMenu(ViewController* presenter, bool animated);

private:
    void presentFrom(const GestureRecognizer& gesture);

    std::shared_ptr<SideMenuNavigationController> leftMenu_;
};

} // namespace ui
