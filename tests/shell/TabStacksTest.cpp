// What every tab's stack is given whatever its root screen: the bar item, the navigation
// controller, the organisation menu of the home stack, and the way tab screens find the tab bar.
#include "tests/shell/ShellEnvironment.h"

#include "Application/SideMenuViewController.h"
#include "Application/TabBarController.h"
#include "Application/TabStacks.h"
#include "Controllers/TabBarController/TabContentViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuManager.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"

using namespace ferrolin;
using namespace shelltest;

namespace {

// Stacks are built around plain screens, mostly without a tab bar, and their bar items, navigation
// bars and menu are then read back. The menu is kept by the one default SideMenuManager, which
// outlives a test, so the fixture clears it afterwards. TabScreen is the smallest screen that can
// live in a tab: it holds its router weakly and inherits the lookup of the main tab bar, which the
// last test tries with no bar, a plain bar and the app's own.
class TabScreen : public ui::ViewController, public TabContentViewController {
public:
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const override {
        return router_.lock();
    }
    void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) override {
        router_ = router;
    }

private:
    std::weak_ptr<ApplicationRouterProtocol> router_;
};

class TabStacksTest : public ShellTest {
protected:
    // The menu refers to the test's router, so it is dropped before the base fixture takes its own
    // things down; left in the shared manager it would reach into the next test.
    void TearDown() override {
        ui::SideMenuManager::defaultManager().setLeftMenuNavigationController(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(TabStacksTest, EveryTabHasItsImagesAndLabelAndNoTitle) {
    struct Case {
        Tab tab;
        QString label;
        bool barHidden;
    };
    // One flag stands for two properties: home and explore show an opaque bar, while submit and
    // assistant hide theirs and leave it translucent.
    const Case cases[] = {{Tab::home, u"Home"_qs, false},
                          {Tab::explore, u"Explore"_qs, false},
                          {Tab::submit, u"Submit"_qs, true},
                          {Tab::assistant, u"Assistant"_qs, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label.toStdString());
        const auto stack = TabStacks::navigationController(
            test.tab, std::make_shared<ui::ViewController>(), std::nullopt);
        const ui::TabBarItem& item = stack->tabBarItem();
        // With no title, the accessibility label is the only text that names the tab.
        EXPECT_TRUE(item.title().isEmpty());
        EXPECT_FALSE(item.image().isNull());
        EXPECT_FALSE(item.selectedImage().isNull());
        EXPECT_EQ(item.accessibilityLabel(), test.label);
        // The opposite insets cancel out, so the image is shifted by 5 and keeps its size.
        EXPECT_EQ(item.imageInsets(), (ui::EdgeInsets{5, 0, -5, 0}));
        EXPECT_EQ(stack->isNavigationBarHidden(), test.barHidden);
        EXPECT_EQ(stack->navigationBar()->isTranslucent(), test.barHidden);
    }
    ui::TabBarItem profile;
    TabStacks::setupTabBarItem(Tab::profile, profile, std::nullopt);
    EXPECT_EQ(profile.accessibilityLabel(), u"Profile"_qs);
    EXPECT_FALSE(profile.image().isNull());
}

TEST_F(TabStacksTest, TheAssistantBadgeTakesTheProgramsSecondaryColour) {
    ui::TabBarItem item;
    TabStacks::setupTabBarItem(Tab::assistant, item, std::nullopt);
    EXPECT_EQ(item.badgeColor(), ui::Color::rgb255(237, 23, 79));
    Program program = seededProgram(101);
    TabStacks::setupTabBarItem(Tab::assistant, item, program);
    EXPECT_EQ(item.badgeColor(), ui::Color::fromPacked(0x3B1F02));
    // The same item is set up three times, from the default colour to the program's and back. The
    // last step shows that a missing secondary colour writes the default again and does not leave
    // the program's colour in place.
    program.secondaryColor.reset();
    TabStacks::setupTabBarItem(Tab::assistant, item, program);
    EXPECT_EQ(item.badgeColor(), ui::Color::rgb255(237, 23, 79));
}

TEST_F(TabStacksTest, EachBuildInstallsANewMenuThatAnEdgeSwipeOnHomeOpens) {
    auto homeScreen = std::make_shared<ui::ViewController>();
    // The content is 2000 high in a view of 600, so the list really can scroll and competes with
    // the edge swipe for the drag.
    auto* list = new ui::ScrollView(QRectF(0, 0, 375, 600));
    list->setContentSize(QSizeF(375, 2000));
    homeScreen->view()->addSubview(list);
    const auto home = TabStacks::navigationController(Tab::home, homeScreen, std::nullopt);

    // The first menu is held weakly so that the test does not keep it alive itself. That it has
    // expired after the second build shows that the new menu replaced it and nothing else still
    // owns it.
    const std::weak_ptr<SideMenuViewController> first = TabStacks::setupSideMenu(*home, router);
    const std::shared_ptr<SideMenuViewController> menu = TabStacks::setupSideMenu(*home, router);
    EXPECT_TRUE(first.expired());
    ui::SideMenuManager& manager = ui::SideMenuManager::defaultManager();
    ASSERT_TRUE(manager.leftMenuNavigationController());
    EXPECT_EQ(manager.leftMenuNavigationController()->viewControllers().front(), menu);
    EXPECT_EQ(menu->applicationRouter(), router);
    EXPECT_EQ(manager.menuWidth, 325);
    EXPECT_EQ(manager.menuShadowOpacity, 0);
    EXPECT_FALSE(manager.menuFadeStatusBar);

    // A swipe from the left edge over the list opens the menu instead of scrolling.
    ui::Window window;
    window.setRootViewController(home);
    window.makeKeyAndVisible();
    window.layoutIfNeeded();
    // The drag starts 3 from the left edge and goes 197 across and 20 up, so it also has a
    // vertical part that the list could take for scrolling.
    testsupport::drag(window, QPointF(3, 400), QPointF(200, 380));
    EXPECT_EQ(home->presentedViewController(), manager.leftMenuNavigationController().get());
    // The menu is presented as soon as the drag ends, but its transition has to finish before it
    // is dismissed.
    ASSERT_TRUE(waitFor([&] { return !home->presentedViewController()->isBeingPresented(); }));
    home->dismiss(false);
    EXPECT_TRUE(waitFor([&] { return !home->presentedViewController(); }));
}

TEST_F(TabStacksTest, TabScreensFindOnlyTheAppsTabBar) {
    auto screen = std::make_shared<TabScreen>();
    EXPECT_EQ(screen->mainTabBarController(), nullptr);

    auto plain = std::make_shared<ui::TabBarController>();
    // Being inside some tab bar is not enough: the lookup gives null unless the bar is the app's
    // own TabBarController.
    plain->setViewControllers({std::make_shared<ui::NavigationController>(screen)});
    EXPECT_EQ(screen->mainTabBarController(), nullptr);
    // The screen is taken out of the plain bar before it goes into the next one, so that it has
    // one bar above it at a time.
    plain->setViewControllers({});

    auto tabBar = std::make_shared<TabBarController>(router);
    tabBar->setViewControllers({std::make_shared<ui::NavigationController>(screen)});
    EXPECT_EQ(screen->mainTabBarController(), tabBar.get());
}

} // namespace
