/*
 * Gives the feed tests one shared test service and a fixture that starts each test from the same
 * state. SetUp resets the session, empties the store and the service's records, then opens a
 * window, which show fills with a controller. TearDown ends the API client's tasks while that
 * window still exists, and drains queued calls once it is gone.
 */
#include "tests/feed/FeedEnvironment.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/EndTasksUnderWay.h"

#include "API/APIClientV2.h"
#include "Application/AppDelegate.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/FileLocations.h"
#include "platform/objectdb/Database.h"
#include "platform/storage/Keychain.h"
#include "platform/ui/Animation.h"
#include "platform/webimage/ImageManager.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

namespace feedtest {

namespace {

// Initialised as a static, so service() can be called before main. GoogleTest takes ownership of
// the environment and deletes it.
const auto* registeredFeedEnvironment =
    ::testing::AddGlobalTestEnvironment(new testsupport::AppTestEnvironment(service()));

} // namespace

// Built on the first call and never deleted, so it stays usable while other statics are destroyed.
testservice::TestService& service() {
    static testservice::TestService* instance = new testservice::TestService();
    return *instance;
}

QStringList queuedEvents(const QString& event) {
    return testsupport::queuedAnalyticsEvents(event);
}

// The result is dereferenced unchecked, so fromJSON has to accept these fields.
ferrolin::Program program101() {
    return *ferrolin::Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                                    {u"default_content_channel_id"_qs, u"1001"_qs},
                                                    {u"slug"_qs, u"northwind"_qs}});
}

std::vector<testservice::RecordedRequest> feedRequests() {
    return service().requestsTo("GET", "/api/v2/feed");
}

void FeedTest::SetUp() {
    (void)registeredFeedEnvironment;
    ui::setAnimationsCompleteImmediately(true);
    ferrolin::SessionCache& session = ferrolin::SessionCache::sharedInstance();
    // Comes before the setters, so that the reset cannot undo the program and session id.
    session.resetCache(ferrolin::LogoutReason::userAction);
    session.setProgram(program101());
    session.setSessionId(u"feed-test-session"_qs);
    const auto database = objectdb::Database::open();
    database->write([&database] { database->deleteAll(); });
    service().clearFailures();
    service().forgetWrites();
    service().clearRequests();
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
}

void FeedTest::TearDown() {
    EXPECT_TRUE(testsupport::endTasksUnderWay({ferrolin::APIClientV2::shared().get()}));
    // A picture decoded while the program ends would be decoded while Qt is taken down.
    EXPECT_TRUE(waitFor([] { return webimage::ImageManager::shared()->runningOperations() == 0; }));
    ferrolin::ZRStatusAlertController::shared().hideBottomAlert();
    window.reset();
    // Calls queued up to here, even by the window's destruction, run now and not in the next test.
    EXPECT_TRUE(waitForQueuedCalls());
}

void FeedTest::show(std::shared_ptr<ui::ViewController> controller) {
    window->setRootViewController(std::move(controller));
    window->layoutIfNeeded();
}

} // namespace feedtest
