/*
 * Brings the app up signed in to program 101 and hands tests its tab bar and navigation stacks.
 */
#include "tests/shell/SignedInAppTest.h"

#include "Application/ApplicationController.h"
#include "Application/DeeplinkController.h"
#include "Views/InAppNotificationView.h"

namespace shelltest {

void SignedInAppTest::SetUp() {
    ShellTest::SetUp();
    signInToSeededProgram(101);
    answerMemberRefresh();
    appRouter = std::make_shared<ferrolin::ApplicationRouter>();
    // Kept before anything here can fail: the controller is shared by the whole test program, and
    // TearDown puts this one back even when the wait below fails.
    launched = ferrolin::ApplicationController::shared().deeplinkController();
    ferrolin::ApplicationController::shared().setDeeplinkController(
        std::make_shared<ferrolin::DeeplinkController>(appRouter));
    auto start = std::make_shared<ferrolin::RootViewController>();
    start->setApplicationRouter(appRouter);
    showWindow(start);
    ASSERT_TRUE(waitFor([&] { return appRouter->tabBarControllerInApplicationHeirarchy(); }));
}

void SignedInAppTest::TearDown() {
    ferrolin::ApplicationController::shared().setDeeplinkController(launched);
    ShellTest::TearDown();
}

ferrolin::TabBarController* SignedInAppTest::tabBar() const {
    return dynamic_cast<ferrolin::TabBarController*>(
        appRouter->tabBarControllerInApplicationHeirarchy());
}

ui::NavigationController* SignedInAppTest::stack(ferrolin::Tab tab) const {
    ferrolin::TabBarController* bar = tabBar();
    if (!bar)
        return nullptr;
    // The tab's value serves as its index in the bar. A bar with 2 controllers gives null for
    // position 2, as does a controller that is no navigation stack.
    const auto position = size_t(tab);
    if (position >= bar->viewControllers().size())
        return nullptr;
    return dynamic_cast<ui::NavigationController*>(bar->viewControllers()[position].get());
}

} // namespace shelltest
