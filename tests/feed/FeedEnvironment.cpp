#include "tests/feed/FeedEnvironment.h"

#include "API/APIClientV2.h"
#include "Application/AppDelegate.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ZRStatusAlertController.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Database.h"
#include "platform/storage/Keychain.h"
#include "platform/ui/Animation.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

namespace feedtest {

namespace {

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        QDir().mkpath(folder.path() + u"/group"_qs);
        QDir().mkpath(folder.path() + u"/home"_qs);
        qputenv(foundation::FileLocations::containerEnvironmentKey,
                (folder.path() + u"/group"_qs).toUtf8());
        qputenv(foundation::FileLocations::homeEnvironmentKey,
                (folder.path() + u"/home"_qs).toUtf8());
        qputenv(storage::Keychain::backendEnvironmentKey, "file");
        ASSERT_GT(service().start(0), 0);
        qputenv("FERROLIN_SERVICE_URL", QByteArray::fromStdString(service().baseUrl()));
        ferrolin::AppDelegate::setupAnalytics();
        ferrolin::Storage::shared().configureMigration();
    }
    void TearDown() override { service().stop(); }

private:
    QTemporaryDir folder;
};

const auto* registeredFeedEnvironment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

testservice::TestService& service() {
    static testservice::TestService* instance = new testservice::TestService();
    return *instance;
}

QStringList queuedEvents(const QString& event) {
    QFile queue(foundation::FileLocations::caches() + u"/analytics/queue.jsonl"_qs);
    if (!queue.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QByteArray name = ("\"iOS:" + event + "\"").toUtf8();
    for (const QByteArray& line : queue.readAll().split('\n')) {
        if (line.contains(name))
            lines << QString::fromUtf8(line);
    }
    return lines;
}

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
    session.resetCache(ferrolin::LogoutReason::userAction);
    session.setProgram(program101());
    session.setSessionId(u"feed-test-session"_qs);
    const auto database = objectdb::Database::open();
    database->write([&database] { database->deleteAll(); });
    service().clearFailures();
    service().clearRequests();
    window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
}

void FeedTest::TearDown() {
    ferrolin::APIClientV2::shared()->cancelAllTasks();
    foundation::RunLoop::runFor(50);
    ferrolin::ZRStatusAlertController::shared().hideBottomAlert();
    window.reset();
    foundation::RunLoop::runFor(10);
}

void FeedTest::show(std::shared_ptr<ui::ViewController> controller) {
    window->setRootViewController(std::move(controller));
    window->layoutIfNeeded();
}

bool FeedTest::waitFor(const std::function<bool()>& condition) {
    return foundation::RunLoop::runUntil(condition, 10000);
}

} // namespace feedtest
