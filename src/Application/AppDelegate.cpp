/*
 * Starts the app and passes what the system tells it on to the parts that act on it. run builds
 * the window, does the launch work and then subscribes to the application's notifications, whose
 * handlers post to the video screens, call ApplicationController and track events. URLs and push
 * payloads handed over by a second start arrive through receiveHandOvers and are sorted by scheme
 * or option name. The install or update check runs on each activation and remembers the last
 * recorded version in the Persister.
 */
#include "Application/AppDelegate.h"

#include "API/SharedAPIClient.h"
#include "Application/ApplicationController.h"
#include "Application/RootViewController.h"
#include "Application/TabBarController.h"
#include "Application/ZRLogoutAction.h"
#include "Controllers/AlertCredentialPrompt.h"
#include "Extensions/AppLog.h"
#include "Extensions/MediaUtilities.h"
#include "Lib/Environment.h"
#include "Lib/LogoutReason.h"
#include "Lib/Persister.h"
#include "Lib/ZRAnalytics.h"
#include "Lib/ZRURLProtocol.h"
#include "Views/BackChevronBarButtonItem.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/SingleInstance.h"
#include "platform/net/TlsPreloader.h"
#include "platform/push/LocalPushService.h"
#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/LocalGuidesSDK.h"
#include "platform/sdk/LocalPerformanceMonitor.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/ui/Window.h"

#include <QDebug>

namespace ferrolin {

namespace {

// Not owned: the constructor sets it and the destructor clears it, so it is null while no delegate
// exists.
AppDelegate* currentDelegate = nullptr;

void track(const char* event) {
    ZRAnalytics::shared()->track(QString::fromLatin1(event));
}

// Posted on resigning and on becoming active, so that video screens can react without the delegate
// knowing them.
const QString nativeVideoPauseNotification = u"NativeVideoPauseNotification"_qs;
const QString nativeVideoLoadVideoNotification = u"NativeVideoLoadVideoNotification"_qs;

} // namespace

AppDelegate* AppDelegate::current() {
    return currentDelegate;
}

AppDelegate::AppDelegate() {
    currentDelegate = this;
    // The action captures nothing, so it stays valid even after this delegate is gone.
    setSessionRefusedAction([] { ZRLogoutAction::logout(LogoutReason::apiFailure); });
}

AppDelegate::~AppDelegate() {
    // The handlers hold a bare pointer to this delegate and must not be called once it is
    // destroyed.
    for (const auto token : observers_)
        ui::Application::shared().removeObserver(token);
    // A delegate made later has already taken the place and must keep it.
    if (currentDelegate == this)
        currentDelegate = nullptr;
}

void AppDelegate::setWindow(std::unique_ptr<ui::Window> window) {
    window_ = std::move(window);
}

void AppDelegate::run() {
    // The first screen's pictures are https addresses; their TLS loads beside the window.
    net::TlsPreloader::start();
    // The order matters: the launch work is done before a handler can call ApplicationController,
    // and the observers are in place before the window is shown, so a notification posted while it
    // appears is not missed.
    auto window = std::make_unique<ui::Window>();
    window->setWindowTitle(u"ferrolin"_qs);
    window->setRootViewController(std::make_shared<RootViewController>());
    setWindow(std::move(window));
    didFinishLaunching();
    observeApplication();
    window_->makeKeyAndVisible();
}

void AppDelegate::observeApplication() {
    ui::Application& application = ui::Application::shared();
    // Drops the notification's name and payload, which the handlers do not need, and keeps the
    // token for the destructor. The inner lambda copies `handler`, as the parameter ends with this
    // call.
    const auto observe = [&](const QString& name, std::function<void()> handler) {
        observers_.push_back(application.addObserver(
            name, [handler](const QString&, const QVariantMap&) { handler(); }));
    };
    observe(ui::Application::willResignActiveNotification,
            [this] { applicationWillResignActive(); });
    observe(ui::Application::didEnterBackgroundNotification,
            [this] { applicationDidEnterBackground(); });
    observe(ui::Application::willEnterForegroundNotification,
            [this] { applicationWillEnterForeground(); });
    observe(ui::Application::didBecomeActiveNotification, [this] { applicationDidBecomeActive(); });
}

void AppDelegate::setupAnalytics() {
    // A missing key is no launch failure: the setup is skipped, a line is printed and the app goes
    // on.
    if (const std::optional<QString> writeKey = Environment::sharedInstance().analyticsWriteKey()) {
        sdk::AnalyticsConfiguration configuration;
        configuration.writeKey = *writeKey;
        configuration.trackApplicationLifecycleEvents = true;
        configuration.recordScreenViews = false;
        configuration.integrations << u"Amplitude"_qs;
        sdk::QueuedAnalyticsClient::setup(configuration);
    } else {
        foundation::Console::printLine(
            u"The analytics write key is missing: analytics is not configured."_qs);
    }
}

bool AppDelegate::didFinishLaunching() {
    // Uploads end with the app and nothing resumes them: the compressed videos they left
    // behind, and the trimmed and recorded videos of posts that were never sent, would
    // otherwise stay for good.
    MediaUtilities::removeCompressedVideos();
    MediaUtilities::removeLeftVideoCopies();
    ZRURLProtocol::setCredentialPrompt(std::make_shared<AlertCredentialPrompt>());
    BackChevronBarButtonItem::installOnEveryBar();
    sdk::LocalCrashReporter::shared().start();

    // Comes before the launch event at the end of this function, so the client is configured by
    // the time that event is tracked.
    setupAnalytics();
    const Environment& environment = Environment::sharedInstance();
    const QVariant guidesKey =
        environment.config().value(QString::fromLatin1(Constants::guidesAppKeyEntry));
    sdk::LocalGuidesSDK::shared().initialize(guidesKey.toString(),
                                             QString::fromLatin1(Constants::guidesCompanyName), {});

    if (const std::optional<QString> token = environment.performanceMonitoringToken())
        sdk::LocalPerformanceMonitor::shared().start(*token);
    else
        foundation::Console::printLine(
            u"The performance monitoring token is missing: the agent is not started."_qs);

    // Runs after the crash reporter, analytics, guides and monitoring have been dealt with, so
    // they are already in place while the app's own launch work is done.
    ApplicationController::shared().launch();
    track(ZRAnalytics::AppLaunched);
    return true;
}

void AppDelegate::applicationWillResignActive() {
    foundation::NotificationCenter::defaultCenter().post(nativeVideoPauseNotification);
}

void AppDelegate::applicationDidEnterBackground() {
    ApplicationController::shared().applicationDidEnterBackground();
    track(ZRAnalytics::AppToBackground);
}

void AppDelegate::applicationWillEnterForeground() {
    ApplicationController::shared().applicationWillEnterForeground();
    track(ZRAnalytics::AppToForeGround);
}

void AppDelegate::applicationDidBecomeActive() {
    foundation::NotificationCenter::defaultCenter().post(nativeVideoLoadVideoNotification);
    ApplicationController::shared().applicationDidBecomeActive();
    // Audio sessions have no counterpart on the desktop: other programs' sound is never paused
    // by this app, so there is nothing to hand back here.
    recordInstallOrUpdate();
}

// Tracks an install when no version is stored, an update when the running one is newer, and
// otherwise leaves the record alone. After a step back from 2.1.0 to 2.0.9 the stored 2.1.0 stays,
// so returning to 2.1.0 is not counted as an update.
void AppDelegate::recordInstallOrUpdate() {
    const QVariant version =
        foundation::Bundle::main().objectForInfoDictionaryKey(u"CFBundleShortVersionString"_qs);
    // Without a version text there is nothing to compare or store, so a later activation can still
    // record the install.
    if (version.typeId() != QMetaType::QString)
        return;
    const QString current = version.toString();
    Persister& persister = Persister::shared();
    const QString key = QString::fromLatin1(Constants::appVersionKey);
    const QVariant stored = persister.object(key);
    if (stored.typeId() != QMetaType::QString) {
        track(ZRAnalytics::AppInstall);
    } else if (isNewerVersion(current, stored.toString())) {
        track(ZRAnalytics::AppUpdate);
    } else {
        return;
    }
    // Without this write the next activation would report the same install or update again.
    persister.setObject(current, key);
    persister.synchronize();
}

// Compares part by part as numbers, from the left, and lets the first difference decide. "1.10" is
// newer than "1.9" because 10 > 9, although it sorts lower as text.
bool AppDelegate::isNewerVersion(const QString& current, const QString& stored) {
    if (current == stored)
        return false;
    const QStringList left = current.split(u'.');
    const QStringList right = stored.split(u'.');
    for (qsizetype index = 0; index < std::max(left.size(), right.size()); ++index) {
        // The shorter version is filled up with zeros, so "2.0" and "2.0.0" count as equal. A part
        // that is not a whole number also reads as 0.
        const long long a = index < left.size() ? left.at(index).toLongLong() : 0;
        const long long b = index < right.size() ? right.at(index).toLongLong() : 0;
        if (a != b)
            return a > b;
    }
    return false;
}

bool AppDelegate::continueUserActivity(bool isWebBrowsing, const std::optional<QUrl>& webpageURL) {
    return ApplicationController::shared().continueUserActivity(isWebBrowsing, webpageURL);
}

void AppDelegate::didFailToRegisterForRemoteNotifications() {
    track(ZRAnalytics::NotificationsRegisteredFailed);
}

void AppDelegate::didReceiveRemoteNotification(const QVariantMap& payload,
                                               const std::function<void(int)>& fetchCompletion) {
    ApplicationController::shared().didReceiveRemoteNotification(payload);
    // Answered at once with the same result, whatever the payload held; the caller may pass no
    // completion.
    if (fetchCompletion)
        fetchCompletion(backgroundFetchResultNoData);
}

// The controller presented on top decides, not the root: portrait is the answer unless that
// controller is the video screen or the tab bar.
int AppDelegate::supportedInterfaceOrientations(ui::Window* window) const {
    if (!window || !window->rootViewController())
        return ui::Portrait;
    ui::ViewController* top = window->rootViewController();
    // Presented controllers can present others in turn, so the chain is followed to its end.
    while (top->presentedViewController())
        top = top->presentedViewController();
    // Qt's class name includes the namespace, so only the ending is compared.
    if (QString::fromLatin1(top->metaObject()->className())
            .endsWith(u"NativeVideoViewController"_qs))
        return 30;
    // Reached when nothing is presented over the tab bar; otherwise `top` is the presented
    // controller.
    if (auto* tabBar = dynamic_cast<TabBarController*>(top))
        return tabBar->supportedInterfaceOrientations();
    return ui::Portrait;
}

// Tells whether the URL was taken. The guides SDK is asked first, for a scheme that merely
// contains its word, while the app's own links need exactly "zr"; QUrl gives schemes in lower
// case, so "ZR" matches too.
bool AppDelegate::openURL(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!scheme.isEmpty() && scheme.contains(QString::fromLatin1(sdk::LocalGuidesSDK::schemeWord)))
        return sdk::LocalGuidesSDK::shared().handleURL(url);
    if (scheme == u"zr"_qs) {
        const std::shared_ptr<DeeplinkHandling>& deeplinks =
            ApplicationController::shared().deeplinkController();
        // With no deeplink controller in place the link counts as not taken.
        return deeplinks && deeplinks->openLink(url, std::nullopt, true);
    }
    return false;
}

void AppDelegate::openHandedOverURL(const QUrl& url) {
    const QString scheme = url.scheme();
    // Web addresses are treated like a browsing activity and never reach openURL, which would
    // refuse "https" unless it contained the guides word. For other URLs that are refused, the log
    // gets at most 16 characters of the scheme and nothing of the rest.
    if (scheme == u"https"_qs || scheme == u"http"_qs)
        continueUserActivity(true, url);
    else if (!openURL(url))
        qCWarning(appLog, "A handed-over URL was not taken (scheme \"%s\")",
                  qPrintable(scheme.left(16)));
}

// The connections last as long as `instance` and hold this delegate by bare pointer, so the
// delegate must outlive `instance`.
void AppDelegate::receiveHandOvers(net::SingleInstance& instance) {
    QObject::connect(&instance, &net::SingleInstance::urlsOpened, &instance,
                     [this](const QList<QUrl>& urls) {
                         for (const QUrl& url : urls)
                             openHandedOverURL(url);
                     });
    QObject::connect(
        &instance, &net::SingleInstance::optionReceived, &instance,
        [this](const QString& name, const QString& value) { handOverOption(name, value); });
}

void AppDelegate::handOverOption(const QString& name, const QString& value) {
    // The payload is passed on as UTF-8 bytes to the push service. Other options are dropped, and
    // neither their name nor their value is logged.
    if (name == QLatin1String(push::LocalPushService::payloadOption))
        ApplicationController::shared().pushService().deliver(value.toUtf8());
    else
        qCWarning(appLog, "An unknown option of a second start was ignored");
}

} // namespace ferrolin
