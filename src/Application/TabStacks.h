// The parts of the tab stacks that every tab's root screen shares: each tab's bar item, the
// navigation controller a root screen is wrapped in, and the organisation menu that comes with
// the home stack. The tab bar builds the stacks from them (TabBarController::setupTabs).
#pragma once

#include "Controllers/TabBarController/Tab.h"
#include "Models/Program.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarItem.h"

#include <memory>
#include <optional>

namespace ferrolin {

class SideMenuViewController;

struct TabStacks {
    /// Points the side menu leaves uncovered at the right of the screen.
    static constexpr double sideMenuUncoveredWidth = 50;
    /// The assistant badge's colour when the program has no secondary colour.
    static constexpr const char* defaultBadgeColor = "0xed174f";

    /// Sets `item` up for `tab`: no title, the tab's image and selected image, its accessibility
    /// label, the items' image insets, and for the assistant the badge in the program's
    /// secondary colour.
    static void setupTabBarItem(Tab tab, ui::TabBarItem& item,
                                const std::optional<Program>& program);

    /// `root` in a plain navigation controller carrying the tab's item: with an opaque bar for
    /// home and explore, with the bar hidden for submit and the assistant. The profile tab has
    /// its own kind of navigation controller, which takes its item from setupTabBarItem.
    static std::shared_ptr<ui::NavigationController>
    navigationController(Tab tab, std::shared_ptr<ui::ViewController> root,
                         const std::optional<Program>& program);

    /// Installs a new organisation menu in the side-menu presenter (replacing the one of an
    /// earlier build) and lets pans on the home stack present it: on its navigation bar, and
    /// from the screen's left edge, which the first scroll view of the home screen waits for.
    static std::shared_ptr<SideMenuViewController>
    setupSideMenu(ui::NavigationController& home,
                  std::shared_ptr<ApplicationRouterProtocol> router);
};

} // namespace ferrolin
