#include "tests/shell/ShellEnvironment.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/EndTasksUnderWay.h"
#include "tests/support/SeededSession.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"

#include "Application/ZRLogoutAction.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/auth/FingerprintService.h"
#include "platform/foundation/FileLocations.h"
#include "platform/objectdb/Database.h"
#include "platform/storage/Keychain.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace shelltest {

namespace {

const auto* registered =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppTestEnvironment(service()));

} // namespace

testservice::TestService& service() {
    static testservice::TestService* instance = new testservice::TestService();
    return *instance;
}

QStringList queuedEvents(const QString& event) {
    return testsupport::queuedAnalyticsEvents(event);
}

void answerMemberships() {
    service().route("GET", "/api/v2/program_memberships", [](const testservice::RecordedRequest&) {
        return testsupport::answer(
            200, R"({"program_memberships":[{"id":"12","advocate_id":"5",)"
                 R"("current_channel_id":"1001","program_id":"101","status":"active",)"
                 R"("unread_notification_count":3}]})");
    });
}

ferrolin::Program seededProgram(qint64 id) {
    return testsupport::seededProgram(service(), id);
}

void signInToSeededProgram(qint64 id) {
    testsupport::signInToSeededProgram(service(), id);
}

void ShellTest::SetUp() {
    (void)registered;
    testsupport::startSignedOutAndEmpty(service());
    delegate = std::make_unique<ferrolin::AppDelegate>();
    router = std::make_shared<RecordingRouter>();
    ferrolin::ZRLogoutAction::setShowRoot(
        [this] { router->navigate(ferrolin::ApplicationRouterDestination::root); });
}

void ShellTest::TearDown() {
    // What the requests still under way would show is taken away with this test's window.
    EXPECT_TRUE(testsupport::endTasksUnderWay({ferrolin::APIClientV1::shared().get(),
                                               ferrolin::APIClientV2::shared().get(),
                                               ferrolin::APIClientUnversioned::shared().get()}));
    // A picture decoded while the program ends would be decoded while Qt is taken down.
    EXPECT_TRUE(waitFor([] { return webimage::ImageManager::shared()->runningOperations() == 0; }));
    ferrolin::ZRLogoutAction::setShowRoot(nullptr);
    ferrolin::ZRSpinner::sharedInstance().dismiss();
    ferrolin::ZRStatusAlertController::shared().hideBottomAlert();
    // The toast presenter is the app's one: a toast of this test still showing as the next
    // test starts would drop that test's toast, so each test ends once its toast has gone.
    EXPECT_TRUE(
        waitFor([] { return !ferrolin::ZRStatusAlertController::shared().floatingAnimating(); }));
    EXPECT_TRUE(waitForQueuedCalls());
    delegate.reset();
    // A completion still queued (the launch refresh hops to the main queue between steps) may
    // hold the last reference to a screen: it runs now, while the application is there to take
    // the screen down, rather than being destroyed with the application's event queue.
    EXPECT_TRUE(waitForQueuedCalls());
}

void ShellTest::showIdleWindow() {
    showWindow();
    EXPECT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
    root()->dismiss(false);
    EXPECT_TRUE(waitFor([&] { return root()->presentedViewController() == nullptr; }));
    router->destinations.clear();
    router->contexts.clear();
    router->animations.clear();
}

void ShellTest::showWindow(std::shared_ptr<ui::ViewController> rootController) {
    if (!rootController) {
        auto made = std::make_shared<ferrolin::RootViewController>();
        made->setApplicationRouter(router);
        rootController = made;
    }
    auto window = std::make_unique<ui::Window>();
    window->setRootViewController(rootController);
    delegate->setWindow(std::move(window));
    delegate->window()->makeKeyAndVisible();
}

ferrolin::RootViewController* ShellTest::root() const {
    return dynamic_cast<ferrolin::RootViewController*>(delegate->window()->rootViewController());
}

void ShellTest::answerMemberRefresh() {
    service().route("GET", "/api/v2/program_memberships", [](const testservice::RecordedRequest&) {
        testservice::Response response;
        response.body = R"({"program_memberships":[{"id":"12","advocate_id":"5",)"
                        R"("current_channel_id":"1001","program_id":"101","status":"active"}]})";
        return response;
    });
}

bool ShellTest::waitForTabBar() {
    return waitFor([this] {
        return std::find(router->destinations.begin(), router->destinations.end(),
                         qint64(ferrolin::ApplicationRouterDestination::tabBar)) !=
               router->destinations.end();
    });
}

} // namespace shelltest
