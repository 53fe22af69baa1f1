#include "tests/journeys/JourneyTest.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Application/ApplicationController.h"
#include "Lib/SessionCache.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/EndTasksUnderWay.h"
#include "tests/support/SeededSession.h"
#include "tests/support/WaitFor.h"

namespace journeys {

namespace {

const auto* registered =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppTestEnvironment(service()));

} // namespace

testservice::TestService& service() {
    static testservice::TestService* instance = new testservice::TestService();
    return *instance;
}

void JourneyTest::SetUp() {
    (void)registered;
    testsupport::startSignedOutAndEmpty(service());
}

void JourneyTest::TearDown() {
    // What the requests still under way would show is taken away with the app.
    EXPECT_TRUE(testsupport::endTasksUnderWay({ferrolin::APIClientV1::shared().get(),
                                               ferrolin::APIClientV2::shared().get(),
                                               ferrolin::APIClientUnversioned::shared().get()}));
    // A picture decoded while the program ends would be decoded while Qt is taken down.
    EXPECT_TRUE(waitFor([] { return webimage::ImageManager::shared()->runningOperations() == 0; }));
    stopApp();
}

void JourneyTest::signInToSeededProgram(qint64 id) {
    testsupport::signInToSeededProgram(service(), id);
}

void JourneyTest::startApp() {
    delegate = std::make_unique<ferrolin::AppDelegate>();
    delegate->run();
}

void JourneyTest::startSignedIn() {
    signInToSeededProgram(101);
    startApp();
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
}

void JourneyTest::stopApp() {
    ferrolin::ZRSpinner::sharedInstance().dismiss();
    ferrolin::ZRStatusAlertController::shared().hideBottomAlert();
    EXPECT_TRUE(testsupport::waitForQueuedCalls());
    delegate.reset();
    // A completion still queued may hold the last reference to a screen: it runs now, while
    // the application is there to take the screen down.
    EXPECT_TRUE(testsupport::waitForQueuedCalls());
}

ui::Window* JourneyTest::window() const {
    return delegate ? delegate->window() : nullptr;
}

ferrolin::RootViewController* JourneyTest::root() const {
    ui::Window* shown = window();
    return shown ? dynamic_cast<ferrolin::RootViewController*>(shown->rootViewController())
                 : nullptr;
}

ferrolin::TabBarController* JourneyTest::tabBar() const {
    ferrolin::RootViewController* start = root();
    return start ? dynamic_cast<ferrolin::TabBarController*>(start->presentedViewController())
                 : nullptr;
}

ui::NavigationController* JourneyTest::selectedStack() const {
    ferrolin::TabBarController* bar = tabBar();
    return bar ? dynamic_cast<ui::NavigationController*>(bar->selectedViewController()) : nullptr;
}

ui::NavigationController* JourneyTest::stack(ferrolin::Tab tab) const {
    ferrolin::TabBarController* bar = tabBar();
    if (!bar)
        return nullptr;
    const auto position = size_t(tab);
    if (position >= bar->viewControllers().size())
        return nullptr;
    return dynamic_cast<ui::NavigationController*>(bar->viewControllers()[position].get());
}

const std::shared_ptr<ferrolin::ApplicationRouterProtocol>& JourneyTest::router() {
    return ferrolin::ApplicationController::shared().router();
}

std::optional<QJsonObject> JourneyTest::nextEvent(const QString& name, qsizetype before) {
    return testsupport::nextQueuedAnalyticsEvent(name, before);
}

bool JourneyTest::waitFor(const std::function<bool()>& condition) {
    return testsupport::waitFor(condition);
}

} // namespace journeys
