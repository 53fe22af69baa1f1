/*
 * Turns a tab and its root screen into a styled navigation stack. navigationController wraps the
 * root, chooses the look of the navigation bar and passes the stack's own bar item to
 * setupTabBarItem, which takes images and label from tabLook. setupSideMenu works on a finished
 * home stack, because it attaches gestures to that stack's bar and view and looks inside its first
 * screen. It writes to the shared default SideMenuManager, so the latest call decides which menu
 * is presented.
 */
#include "Application/TabStacks.h"

#include "Application/SideMenuViewController.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/Localizable.h"
#include "Extensions/V302.h"
#include "Extensions/V330.h"
#include "Extensions/V363.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuManager.h"

namespace ferrolin {

namespace {

// The label is held as a function rather than a text, so the wording is fetched when
// setupTabBarItem calls it.
struct TabLook {
    const char* image;
    const char* selectedImage;
    QString (*accessibilityLabel)();
};

TabLook tabLook(Tab tab) {
    switch (tab) {
    case Tab::home:
        return {"home", "home_highlighted", &V363::homeTabAccessibilityLabel};
    case Tab::explore:
        return {"Explore", "explore_highlighted", &V302::explore};
    case Tab::submit:
        return {"submit-icon", "submit-icon-highlighted", &Localizable::submitTabButtonTitle};
    case Tab::assistant:
        return {"assistant_tab", "assistant_tab_selected", &V363::assistantTabAccessibilityLabel};
    case Tab::profile:
        // Profile leaves the switch and takes the return below, which also gives the function a
        // value on every path.
        break;
    }
    return {"Profile", "profile_highlighted", &V330::profileTitle};
}

} // namespace

void TabStacks::setupTabBarItem(Tab tab, ui::TabBarItem& item,
                                const std::optional<Program>& program) {
    const TabLook look = tabLook(tab);
    item.setTitle(QString());
    item.setImage(ui::Image::named(QString::fromLatin1(look.image)));
    item.setSelectedImage(ui::Image::named(QString::fromLatin1(look.selectedImage)));
    item.setAccessibilityLabel(look.accessibilityLabel());
    // The items have no titles: the images sit in the middle of the bar.
    item.setImageInsets(ui::EdgeInsets{5, 0, -5, 0});
    // Only the colour is set here, not the badge's value. The program is tested before its colour
    // is read, so no program and a program without a secondary colour both end at "0xed174f".
    if (tab == Tab::assistant) {
        const QString hex = program && program->secondaryColor
                                ? *program->secondaryColor
                                : QString::fromLatin1(defaultBadgeColor);
        item.setBadgeColor(ColorPalette::fromHex(hex));
    }
}

std::shared_ptr<ui::NavigationController>
TabStacks::navigationController(Tab tab, std::shared_ptr<ui::ViewController> root,
                                const std::optional<Program>& program) {
    auto navigation = std::make_shared<ui::NavigationController>(std::move(root));
    if (tab == Tab::submit || tab == Tab::assistant)
        navigation->setNavigationBarHidden(true);
    else
        navigation->navigationBar()->setTranslucent(false);
    // The platform sets this for every navigation bar of the app; here each tab's bar takes it.
    navigation->navigationBar()->setBarTintColor(
        ColorPalette::tabControllerNavigationBarBackgroundColor);
    // The item set up is the navigation controller's, not the root screen's.
    setupTabBarItem(tab, navigation->tabBarItem(), program);
    return navigation;
}

std::shared_ptr<SideMenuViewController>
TabStacks::setupSideMenu(ui::NavigationController& home,
                         std::shared_ptr<ApplicationRouterProtocol> router) {
    auto menu = std::make_shared<SideMenuViewController>();
    menu->setApplicationRouter(std::move(router));
    ui::SideMenuManager& manager = ui::SideMenuManager::defaultManager();
    manager.setLeftMenuNavigationController(
        std::make_shared<ui::SideMenuNavigationController>(menu));
    manager.addPanGestureToPresent(home.navigationBar());
    manager.menuPresentMode = ui::SideMenuManager::PresentMode::menuSlideIn;
    manager.menuFadeStatusBar = false;
    // Computed once per call: a screen 400 points wide gives a menu of 350. A later change of
    // screen size has no effect until the menu is set up again.
    manager.menuWidth = ui::Screen::current().size.width() - sideMenuUncoveredWidth;
    manager.menuShadowColor = ui::Color::clear();
    manager.menuShadowRadius = 0;
    manager.menuShadowOpacity = 0;

    const auto edges = manager.addScreenEdgePanGesturesToPresent(home.view());
    // Without an edge gesture the list has nothing to wait for; the menu is still installed and a
    // pan on the navigation bar still presents it.
    if (edges.empty())
        return menu;
    // A swipe from the edge opens the menu rather than scrolling the home screen's list.
    ui::ViewController* homeScreen =
        home.viewControllers().empty() ? nullptr : home.viewControllers().front().get();
    if (!homeScreen)
        return menu;
    // Only direct subviews are searched and the loop stops at the first scroll view, so a list
    // nested deeper would not wait for the edge swipe.
    for (ui::View* subview : homeScreen->view()->subviews()) {
        if (auto* scrollView = dynamic_cast<ui::ScrollView*>(subview)) {
            scrollView->panGestureRecognizer()->requireToFail(edges.front());
            break;
        }
    }
    return menu;
}

} // namespace ferrolin
