// What the feed screen tests share: one container, one test service and the environment
// pointing at it for the whole test program (the app's shared clients read them once); each
// test gets an empty store, a session of program 101 and a key window to show screens in.
#pragma once

#include "Models/Program.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace feedtest {

testservice::TestService& service();
/// The queued analytics lines of `event` (without the "iOS:" prefix), oldest first.
QStringList queuedEvents(const QString& event);
ferrolin::Program program101();
/// The GET requests of the home feed, oldest first.
std::vector<testservice::RecordedRequest> feedRequests();

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Shows `controller` as the window's root (inside a navigation controller when asked).
    void show(std::shared_ptr<ui::ViewController> controller);

    std::unique_ptr<ui::Window> window;
};

} // namespace feedtest
