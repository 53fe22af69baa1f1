// The member's journeys through the app as it runs: the app delegate starts the real
// application controller, router, root screen, tab bar, screens and actions offscreen against
// the test service and its seeded organisation, and a journey drives the real widgets.
#pragma once

#include "Application/AppDelegate.h"
#include "Application/RootViewController.h"
#include "Application/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ui {
class NavigationController;
class Window;
} // namespace ui

namespace journeys {

/// The test program's service, started before the first test.
testservice::TestService& service();

/// The first controller of `controller`'s tree (itself, its children, what it presents) that
/// is a `T` with its view loaded and shown.
template <typename T> T* shownController(ui::ViewController* controller) {
    if (!controller)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(controller);
        found && found->isViewLoaded() && found->view()->isVisible())
        return found;
    for (const auto& child : controller->childViewControllers())
        if (T* found = shownController<T>(child.get()))
            return found;
    return shownController<T>(controller->presentedViewController());
}

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The seeded member of program `id`, as a sign-in left the session.
    static void signInToSeededProgram(qint64 id);
    /// Starts the app as its program does: the delegate builds the window around the root
    /// screen, launches and shows it.
    void startApp();
    /// Takes the app objects down as the program's end does (the stored state stays).
    void stopApp();

    ui::Window* window() const;
    ferrolin::RootViewController* root() const;
    /// The tab bar the root presents, or none.
    ferrolin::TabBarController* tabBar() const;
    /// The navigation stack of the selected tab.
    ui::NavigationController* selectedStack() const;
    /// Runs the event loop until `condition` holds (at most 10 s).
    static bool waitFor(const std::function<bool()>& condition);

    std::unique_ptr<ferrolin::AppDelegate> delegate;
};

} // namespace journeys
