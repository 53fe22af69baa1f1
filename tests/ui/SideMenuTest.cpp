// The side-menu presenter: the gestures it makes, where the menu goes when presented, and that
// a tap beside it takes it away.
#include "platform/ui/Animation.h"
#include "platform/ui/SideMenuManager.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

// The manager is the shared default instance, so whatever a test installs there outlives the
// fixture; each test gets a fresh menu in SetUp, and TearDown takes it out again.
class SideMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setAnimationsCompleteImmediately(true);
        content =
            std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        window.setRootViewController(content);
        window.makeKeyAndVisible();
        manager.setLeftMenuNavigationController(std::make_shared<ui::SideMenuNavigationController>(
            std::make_shared<ui::ViewController>()));
        manager.menuWidth = 325;
    }
    void TearDown() override {
        manager.setLeftMenuNavigationController(nullptr);
        ui::setAnimationsCompleteImmediately(false);
    }
    ui::ViewController* menu() const { return manager.leftMenuNavigationController().get(); }
    // Waits for the presentation to finish before dismissing, then until the content reports
    // nothing presented, so that the next gesture starts without a menu showing. A failed
    // ASSERT_TRUE leaves only this helper, not the calling test.
    void dismissMenu() {
        ASSERT_TRUE(waitFor([&] { return !menu()->isBeingPresented(); }));
        content->dismiss(false);
        EXPECT_TRUE(waitFor([&] { return content->presentedViewController() == nullptr; }));
    }

    ui::SideMenuManager& manager = ui::SideMenuManager::defaultManager();
    ui::Window window;
    std::shared_ptr<ui::NavigationController> content;
};

TEST_F(SideMenuTest, ThePresentedMenuCoversTheLeftPartAndATapBesideItDismissesIt) {
    ASSERT_TRUE(manager.presentLeftMenu(content.get(), true));
    EXPECT_EQ(content->presentedViewController(), menu());
    EXPECT_EQ(menu()->view()->frame(), QRectF(0, 0, 325, window.bounds().height()));
    // Presenting again while it shows changes nothing.
    EXPECT_FALSE(manager.presentLeftMenu(content.get(), true));
    ASSERT_TRUE(waitFor([&] { return !menu()->isBeingPresented(); }));

    // The menu covers x from 0 to 325, so x 350 is 25 points beside it.
    testsupport::tapAt(window, QPointF(350, 300));
    EXPECT_TRUE(waitFor([&] { return content->presentedViewController() == nullptr; }));
    // The same menu comes back on the next request.
    EXPECT_TRUE(manager.presentLeftMenu(content.get(), false));
    EXPECT_EQ(content->presentedViewController(), menu());
}

TEST_F(SideMenuTest, GesturesPresentTheMenuOnlyWhenOneIsInstalled) {
    ui::View* contentView = content->view();
    // No right menu is installed, so the request for that side makes no recognizer; the call
    // without a side below returns a single one, for the left edge.
    EXPECT_EQ(
        manager.addScreenEdgePanGesturesToPresent(contentView, ui::SideMenuManager::MenuSide::right)
            .size(),
        0u);
    const auto edges = manager.addScreenEdgePanGesturesToPresent(contentView);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0]->edges(), ui::ScreenEdgePanGestureRecognizer::Left);

    // A drag that starts inside the screen is no edge pan.
    testsupport::drag(window, QPointF(150, 300), QPointF(300, 300));
    EXPECT_EQ(content->presentedViewController(), nullptr);
    // Starts 3 points from the left edge, close enough to count as an edge pan.
    testsupport::drag(window, QPointF(3, 300), QPointF(200, 300));
    EXPECT_EQ(content->presentedViewController(), menu());
    dismissMenu();

    // A pan on the navigation bar towards the right presents it; towards the left it does not.
    manager.addPanGestureToPresent(content->navigationBar());
    // With nullptr as the target view the point comes out in window coordinates, which is what
    // drag works in.
    const QPointF bar =
        content->navigationBar()->convertTo(content->navigationBar()->bounds().center(), nullptr);
    // Both drags cover the same 100 points of the bar in opposite directions, so only the
    // direction can explain the different outcome.
    testsupport::drag(window, bar, bar - QPointF(100, 0));
    EXPECT_EQ(content->presentedViewController(), nullptr);
    testsupport::drag(window, bar - QPointF(100, 0), bar);
    EXPECT_EQ(content->presentedViewController(), menu());
    dismissMenu();

    // The same edge drag that presented the menu earlier must now do nothing, and a request for
    // new gestures comes back empty.
    manager.setLeftMenuNavigationController(nullptr);
    testsupport::drag(window, QPointF(3, 300), QPointF(200, 300));
    EXPECT_EQ(content->presentedViewController(), nullptr);
    EXPECT_TRUE(manager.addScreenEdgePanGesturesToPresent(contentView).empty());
}

} // namespace
