// The application delegate: the launch sequence, the install and update record, and how it
// hands on pushes, opened URLs and life-cycle events.
#include "tests/shell/ShellEnvironment.h"

#include "Application/ApplicationController.h"
#include "Lib/Environment.h"
#include "Lib/ImageCacheSettings.h"
#include "Lib/Persister.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/InstanceRequest.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/net/SingleInstance.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/LocalGuidesSDK.h"
#include "platform/sdk/LocalPerformanceMonitor.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageManager.h"
#include "tests/support/LogCapture.h"

#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ferrolin;
using namespace shelltest;

namespace {

class LaunchTest : public ShellTest {};

TEST_F(LaunchTest, LaunchStartsTheServicesThenTheControllerThenReportsTheLaunch) {
    showWindow();
    const qsizetype launches = queuedEvents(u"AppLaunch:load"_qs).size();
    ASSERT_TRUE(delegate->didFinishLaunching());

    EXPECT_TRUE(sdk::LocalCrashReporter::shared().isStarted());
    const auto analytics =
        std::dynamic_pointer_cast<sdk::QueuedAnalyticsClient>(sdk::QueuedAnalyticsClient::shared());
    ASSERT_TRUE(analytics && analytics->isConfigured());
    EXPECT_EQ(analytics->configuration().writeKey, u"local-analytics-key"_qs);
    EXPECT_TRUE(analytics->configuration().trackApplicationLifecycleEvents);
    EXPECT_FALSE(analytics->configuration().recordScreenViews);
    EXPECT_FALSE(analytics->configuration().integrations.isEmpty());
    // The guides key comes from the environment's configuration.
    const sdk::LocalGuidesSDK& guides = sdk::LocalGuidesSDK::shared();
    EXPECT_EQ(guides.appKey(),
              Environment::sharedInstance().config().value(u"guidesAppKey"_qs).toString());
    EXPECT_EQ(guides.appKey()->size(), 226);
    EXPECT_EQ(guides.companyName(), u"corvantis"_qs);
    // The bundle has no monitoring token: the agent stays off and the launch goes on.
    EXPECT_FALSE(sdk::LocalPerformanceMonitor::shared().isStarted());

    EXPECT_TRUE(net::NetworkActivityIndicator::shared().isEnabled());
    EXPECT_EQ(webimage::ImageManager::shared()->imageCache()->maxMemoryCost(), 10485760);
    EXPECT_EQ(root()->applicationRouter(), ApplicationController::shared().router());
    EXPECT_EQ(objectdb::Configuration::defaultConfiguration().schemaVersion, 4u);
    // The store stays open: what the main thread opens next is the same instance.
    ASSERT_TRUE(ApplicationController::shared().store());
    EXPECT_EQ(objectdb::Database::open(), ApplicationController::shared().store());
    // Queued only by a configured client, so after the steps before it.
    EXPECT_TRUE(waitFor([&] { return queuedEvents(u"AppLaunch:load"_qs).size() == launches + 1; }));
}

TEST_F(LaunchTest, InstallIsReportedOncePerInstallationAndUpdatesByVersion) {
    Persister& persister = Persister::shared();
    const QString key = QString::fromLatin1(AppDelegate::Constants::appVersionKey);
    persister.removeObject(key);
    const qsizetype installs = queuedEvents(u"Install:success"_qs).size();
    const qsizetype updates = queuedEvents(u"Update:success"_qs).size();

    delegate->applicationDidBecomeActive();
    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(
        waitFor([&] { return queuedEvents(u"Install:success"_qs).size() == installs + 1; }));
    EXPECT_EQ(persister.object(key).toString(), u"3.6.3"_qs);

    // Emptying the member's data keeps the record of the installation.
    persister.setObject(u"x"_qs, u"memberValue"_qs);
    persister.clearUserData();
    EXPECT_FALSE(persister.object(u"memberValue"_qs).isValid());
    EXPECT_EQ(persister.object(key).toString(), u"3.6.3"_qs);
    delegate->applicationDidBecomeActive();

    persister.setObject(u"3.6.2"_qs, key);
    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(waitFor([&] { return queuedEvents(u"Update:success"_qs).size() == updates + 1; }));
    persister.setObject(u"3.10"_qs, key);
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(persister.object(key).toString(), u"3.10"_qs);
    ASSERT_TRUE(waitForTrackedEvents());
    EXPECT_EQ(queuedEvents(u"Install:success"_qs).size(), installs + 1);
    EXPECT_EQ(queuedEvents(u"Update:success"_qs).size(), updates + 1);
}

TEST(VersionComparisonTest, ComparesDottedNumbers) {
    struct Case {
        const char* current;
        const char* stored;
        bool newer;
    };
    const Case cases[] = {{"3.10", "3.9", true},     {"3.9", "3.10", false},
                          {"3.6", "3.6.0", false},   {"3.6.1", "3.6", true},
                          {"3.6.3", "3.6.3", false}, {"4", "3.99.9", true}};
    for (const Case& test : cases)
        EXPECT_EQ(AppDelegate::isNewerVersion(QString::fromLatin1(test.current),
                                              QString::fromLatin1(test.stored)),
                  test.newer)
            << test.current << " vs " << test.stored;
}

class RecordingDeeplinks : public DeeplinkHandling {
public:
    bool openLink(const QUrl& url, const std::optional<QString>& title,
                  bool userInitiated) override {
        links.append(url);
        titles.append(title);
        initiated.append(userInitiated);
        return true;
    }
    bool open(const QUrl&) override { return false; }
    void openDeferredDeepLink() override {}
    QList<QUrl> links;
    QList<std::optional<QString>> titles;
    QList<bool> initiated;
};

TEST_F(LaunchTest, OpenedURLsGoToTheGuidesOrTheDeepLinksAndNeverVanish) {
    sdk::LocalGuidesSDK::shared().initialize(u"key"_qs, u"corvantis"_qs, {});
    EXPECT_TRUE(delegate->openURL(QUrl(u"guides-abc://open/1"_qs)));
    EXPECT_FALSE(delegate->openURL(QUrl(u"https://example.com/x"_qs)));

    const std::shared_ptr<DeeplinkHandling> launched =
        ApplicationController::shared().deeplinkController();
    auto deeplinks = std::make_shared<RecordingDeeplinks>();
    ApplicationController::shared().setDeeplinkController(deeplinks);
    EXPECT_TRUE(delegate->openURL(QUrl(u"zr://feed/1"_qs)));
    // What a later start hands over: "zr" links as opened URLs; other schemes are dropped.
    delegate->openHandedOverURL(QUrl(u"mailto:a@b.example"_qs));
    delegate->openHandedOverURL(QUrl(u"zr://feed/4"_qs));
    ASSERT_EQ(deeplinks->links.size(), 2);
    EXPECT_EQ(deeplinks->links.at(1), QUrl(u"zr://feed/4"_qs));
    deeplinks->links.removeLast();
    deeplinks->titles.removeLast();
    deeplinks->initiated.removeLast();

    // A push completes with no data whatever it holds; only a text "zr_url" is opened. While
    // the app is in use the payload goes to the deep-link controller.
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    std::vector<int> results;
    const auto completion = [&results](int result) { results.push_back(result); };
    delegate->didReceiveRemoteNotification(
        {{u"zr_url"_qs, u"zr://feed/2"_qs}, {u"aps"_qs, QVariantMap{{u"alert"_qs, u"Hi"_qs}}}},
        completion);
    delegate->didReceiveRemoteNotification(
        {{u"zr_url"_qs, u"zr://feed/3"_qs},
         {u"aps"_qs, QVariantMap{{u"alert"_qs, QVariantMap{{u"body"_qs, u"Hi"_qs}}}}}},
        completion);
    delegate->didReceiveRemoteNotification({{u"zr_url"_qs, 5}}, completion);
    delegate->didReceiveRemoteNotification({{u"zr_url"_qs, u"not a url"_qs}}, completion);
    EXPECT_EQ(results, std::vector<int>(4, AppDelegate::backgroundFetchResultNoData));
    ASSERT_EQ(deeplinks->links.size(), 3);
    EXPECT_EQ(deeplinks->links.at(1), QUrl(u"zr://feed/2"_qs));
    EXPECT_EQ(deeplinks->titles.at(1), u"Hi"_qs);
    EXPECT_EQ(deeplinks->titles.at(2), std::nullopt);
    EXPECT_FALSE(deeplinks->initiated.at(1));
    ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
    ApplicationController::shared().setDeeplinkController(launched);
}

// The privacy cover is built for the window as it is each time the app goes to the background,
// and lifted once the app is active again.
TEST_F(LaunchTest, PrivacyCoverCoversTheWindowInTheBackgroundOnly) {
    showWindow();
    ApplicationController& controller = ApplicationController::shared();
    delegate->applicationWillResignActive();
    EXPECT_EQ(controller.blockingView(), nullptr);

    delegate->window()->setFrame(QRectF(0, 0, 320, 568));
    delegate->applicationDidEnterBackground();
    ui::View* cover = controller.blockingView();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->superview(), delegate->window());
    EXPECT_EQ(cover->frame().size(), QSizeF(320, 568));
    EXPECT_EQ(delegate->window()->subviews().back(), cover);
    EXPECT_EQ(cover->alpha(), 1.0);

    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(waitFor([&] { return controller.blockingView() == nullptr; }));

    // A second trip to the background covers the window again.
    delegate->applicationDidEnterBackground();
    ASSERT_TRUE(controller.blockingView());
    EXPECT_EQ(controller.blockingView()->frame().size(), QSizeF(320, 568));
    delegate->applicationDidBecomeActive();
    EXPECT_TRUE(waitFor([&] { return controller.blockingView() == nullptr; }));
}

TEST_F(LaunchTest, LifeCycleNotificationsReachTheDelegateInOrder) {
    QStringList posted;
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    const auto pause =
        center.addObserver(u"NativeVideoPauseNotification"_qs, nullptr,
                           [&](const foundation::Notification&) { posted << u"pause"_qs; });
    const auto load =
        center.addObserver(u"NativeVideoLoadVideoNotification"_qs, nullptr,
                           [&](const foundation::Notification&) { posted << u"load"_qs; });
    delegate->run();
    ui::Application& application = ui::Application::shared();
    application.setApplicationState(ui::Application::State::Active);
    application.setApplicationState(ui::Application::State::Background);
    application.setApplicationState(ui::Application::State::Active);
    center.removeObserver(pause);
    center.removeObserver(load);
    // The way to the background passes through resigning active, the way back through
    // becoming active, which lifts the cover laid in the background.
    EXPECT_EQ(posted.mid(posted.size() - 2), (QStringList{u"pause"_qs, u"load"_qs}));
    EXPECT_TRUE(waitFor([] { return ApplicationController::shared().blockingView() == nullptr; }));
}

// What later starts hand over through the running instance's socket: only http and https links
// without user info reach the desktop's opener; the others are dropped with a logged reason
// that never quotes them, and of a flood of links only the first few are taken.
TEST_F(LaunchTest, HandedOverLinksReachTheDesktopOnlyAsPlainWebLinks) {
    QTemporaryDir runtime;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        ui::Application::shared().setURLOpener(nullptr);
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    });
    const QString key = runtime.filePath(u"container"_qs);
    net::SingleInstance instance(key);
    ASSERT_EQ(instance.start({}), net::SingleInstance::Outcome::running);
    delegate->receiveHandOvers(instance);
    QList<QUrl> opened;
    ui::Application::shared().setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    const auto handOver = [&](const QStringList& arguments) {
        QLocalSocket socket;
        socket.connectToServer(net::SingleInstance::socketPath(key));
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(*net::InstanceRequest::encode(arguments));
        QByteArray answer;
        ASSERT_TRUE(waitFor([&] {
            answer += socket.readAll();
            return !answer.isEmpty();
        }));
        EXPECT_EQ(answer, "A");
    };
    LogCapture log;

    handOver({u"https://example.com/news?id=1"_qs, u"http://example.com/plain"_qs,
              u"https://member:secret@example.com/x"_qs, u"http://:secret@example.com/"_qs,
              u"https:secret-without-host"_qs, u"file:///home/member/secret"_qs,
              u"javascript:secret()"_qs, u"ftp://example.com/secret"_qs});
    ASSERT_TRUE(waitFor([&] { return log.containing(u"no host"_qs).size() == 1; }));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(u"https://example.com/news?id=1"_qs),
                                   QUrl(u"http://example.com/plain"_qs)}));
    EXPECT_EQ(log.containing(u"names a user or a password"_qs).size(), 2);
    EXPECT_EQ(log.containing(u"was not taken"_qs).size(), 3);

    QStringList flood;
    for (int index = 0; index < 2000; ++index)
        flood.append(u"https://example.com/"_qs + QString::number(index));
    opened.clear();
    handOver(flood);
    ASSERT_TRUE(waitFor([&] { return opened.size() == net::InstanceRequest::maximumURLs; }));
    EXPECT_EQ(opened.front(), QUrl(u"https://example.com/0"_qs));
    EXPECT_EQ(opened.back(), QUrl(u"https://example.com/19"_qs));
    EXPECT_EQ(log.containing(u"1980 URLs"_qs).size(), 1);
    EXPECT_TRUE(log.containing(u"secret"_qs).isEmpty());
    EXPECT_TRUE(log.containing(u"example.com"_qs).isEmpty());
}

} // namespace
