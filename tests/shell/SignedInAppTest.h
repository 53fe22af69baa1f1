// A member signed in to the seeded organisation starts the app, which comes up on its tab bar
// with the app's own router, deep-link controller and screens (no recording stand-in): what a
// test then does goes through the joins the running app has.
#pragma once

#include "tests/shell/ShellEnvironment.h"

#include "Application/TabBarController.h"
#include "Routing/DeeplinkHandling.h"
#include "platform/ui/NavigationController.h"

#include <memory>

namespace shelltest {

class SignedInAppTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The top-most visible screen once it is a `Screen` (nothing after 10 s).
    template <typename Screen> Screen* waitForTopScreen() {
        Screen* screen = nullptr;
        const bool shown = waitFor([&] {
            screen = dynamic_cast<Screen*>(appRouter->topMostVisibleViewController());
            return screen != nullptr;
        });
        return shown ? screen : nullptr;
    }
    ferrolin::TabBarController* tabBar() const;
    /// The navigation stack of home or explore, always the first two tabs.
    ui::NavigationController* stack(ferrolin::Tab tab) const;

    std::shared_ptr<ferrolin::ApplicationRouter> appRouter;
    std::shared_ptr<ferrolin::DeeplinkHandling> launched;
};

} // namespace shelltest
