// What the shell's tests share: one container, one test service and one environment pointing at
// it for the whole test program, since the app's shared clients and session read them once.
// Each test then gets a fresh main window with a root screen, a router that records what it is
// asked, and an empty session.
#pragma once

#include "Application/AppDelegate.h"
#include "Application/ApplicationRouter.h"
#include "Application/RootViewController.h"
#include "Models/Program.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace shelltest {

/// The test program's service, started before the first test.
testservice::TestService& service();

/// The router of the app, recording every destination it is asked for.
class RecordingRouter : public ferrolin::ApplicationRouter {
public:
    using ApplicationRouter::ApplicationRouter;
    bool
    navigateWithDestination(qint64 destination,
                            const std::optional<ferrolin::ApplicationRouterWireContext>& context,
                            bool animated) override {
        destinations.push_back(destination);
        contexts.push_back(context);
        animations.push_back(animated);
        return ApplicationRouter::navigateWithDestination(destination, context, animated);
    }
    std::vector<qint64> destinations;
    std::vector<std::optional<ferrolin::ApplicationRouterWireContext>> contexts;
    std::vector<bool> animations;
};

using testsupport::noRequestUnderWay;
using testsupport::waitForTrackedEvents;

/// The queued analytics lines of `event` (without the "iOS:" prefix), oldest first.
QStringList queuedEvents(const QString& event);

/// The service answers the membership request with an active member of program 101.
void answerMemberships();

/// The seeded program `id` (101 or 202) as the service describes it.
ferrolin::Program seededProgram(qint64 id);
/// A signed-in session (id "s-1") in the seeded program `id`.
void signInToSeededProgram(qint64 id);

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the window around `root` (a new root screen by default) and shows it; the root
    /// runs its start-up once it appears.
    void showWindow(std::shared_ptr<ui::ViewController> root = nullptr);
    /// Shows the window with a new root screen and takes away the landing screen its start-up
    /// opens without a session, so the test starts from an idle root.
    void showIdleWindow();
    ferrolin::RootViewController* root() const;
    /// Answers the member refresh of program 101 with an active membership, and waits until a
    /// sign-in's restart at the root has brought up the tab bar, so that no refresh is left
    /// under way when the test ends.
    void answerMemberRefresh();
    bool waitForTabBar();

    std::unique_ptr<ferrolin::AppDelegate> delegate;
    std::shared_ptr<RecordingRouter> router;
};

} // namespace shelltest
