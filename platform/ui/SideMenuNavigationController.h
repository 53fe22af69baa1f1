// The navigation container of a side menu. Presented over the current screen, it slides in
// from the window's left edge to the manager's menu width and leaves the rest of the screen
// visible; a tap on that rest dismisses it. It carries the look the manager set (shadow) at
// the moment it is presented.
#pragma once

#include "platform/ui/NavigationController.h"

#include <memory>

namespace ui {

class SideMenuTransitions;

class SideMenuNavigationController : public NavigationController {
    Q_OBJECT
public:
    explicit SideMenuNavigationController(std::shared_ptr<ViewController> root);
    ~SideMenuNavigationController() override;

    /// Escape goes back in the menu's stack, else closes the menu as a tap beside it does.
    bool performEscape() override;

private:
    /// The presentation's pieces; the controller keeps them, since presentations hold their
    /// delegate weakly.
    std::shared_ptr<SideMenuTransitions> transitions_;
};

} // namespace ui
