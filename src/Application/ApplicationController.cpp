/*
 * Carries out the app-wide side of launch, activation, backgrounding, pushes and links, mostly by
 * passing work to the router, the deep-link controller or the push services. launch() comes first:
 * it installs the deep-link controller and opens the store, and code that needs the deep-link
 * controller checks that one is there. Activation starts the reachability monitor with its
 * observer and fades the cover; entering the background stops both and lays a new cover. Push
 * events come in through signals connected when the push service is first made, and a tapped
 * notification comes back here as a link to open.
 */
#include "Application/ApplicationController.h"

#include "Application/AppDelegate.h"
#include "Application/ApplicationRouter.h"
#include "Application/BiometricSensor.h"
#include "Application/DeeplinkController.h"
#include "Application/DesktopWebLink.h"
#include "Application/NotificationsRequestManager.h"
#include "Application/PushNotificationDeviceAPI.h"
#include "Application/RemoteNotificationPayload.h"
#include "Application/RootViewController.h"
#include "Application/ZRLogoutAction.h"
#include "Extensions/AppLog.h"
#include "Extensions/Localizable.h"
#include "Lib/AppInstance.h"
#include "Lib/BaseStorageProtocol.h"
#include "Lib/ImageCacheSettings.h"
#include "Lib/LaunchStore.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Biometric/BiometricOffer.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/push/DesktopNotifications.h"
#include "platform/push/LocalPushService.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>

namespace ferrolin {

// The pointer is never deleted, so the destructor does not run for this instance at exit. Closing
// the store therefore depends on the aboutToQuit connection made in launch().
ApplicationController& ApplicationController::shared() {
    static ApplicationController* controller = new ApplicationController();
    return *controller;
}

ApplicationController::ApplicationController()
    : reachability_(std::make_unique<net::Reachability>()),
      router_(std::make_shared<ApplicationRouter>()) {}

ApplicationController::~ApplicationController() {
    removeReachabilityObserver();
    // The QPointer turns null when the window has already destroyed the cover, so it is not
    // deleted twice.
    if (blockingView_)
        delete blockingView_.data();
}

net::Reachability::Status ApplicationController::networkStatus() const {
    // Having no monitor counts as being offline.
    return reachability_ ? reachability_->status() : net::Reachability::Status::notReachable;
}

void ApplicationController::launch() {
    net::NetworkActivityIndicator::shared().setEnabled(true);
    // The HTTP layer keeps no response cache of its own (no memory cache, no disk cache), which
    // is what the capacities above amount to for the disk; nothing to size here.
    ImageCacheSettings::apply(*webimage::ImageManager::shared());
    // The root screen gets its router here, so the window and its root have to exist before
    // launch() runs; without them the step is skipped silently.
    if (AppDelegate* delegate = AppDelegate::current()) {
        if (ui::Window* window = delegate->window()) {
            if (auto* root = dynamic_cast<RootViewController*>(window->rootViewController()))
                root->setApplicationRouter(router_);
        }
    }
    // A controller installed before launch is kept rather than replaced.
    if (!deeplinkController())
        setDeeplinkController(std::make_shared<DeeplinkController>(router_));
    BaseStorageProtocol().configureMigration();
    // Made once the store's file is decided, the facade names that file as it is made.
    Storage::shared();
    // A damaged store file is set aside and recorded, so the app starts with a fresh store.
    store_ = LaunchStore::open(*NonFatalErrorLog::shared());
    // The flag lives for the whole process, so a second launch() does not connect a second
    // handler. It is set only once an application object exists, which leaves a later launch()
    // free to connect if this one found none.
    static bool closesOnQuit = false;
    if (auto* application = QCoreApplication::instance(); application && !closesOnQuit) {
        closesOnQuit = true;
        // Closed while the application still runs, so its log is checkpointed as it closes.
        QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                         [] { ApplicationController::shared().store_.reset(); });
    }
    ZRLogoutAction::setShowRoot([] { ApplicationController::shared().showRoot(); });
}

void ApplicationController::displayReachabilityError() {
    // The observer calls this on every reachability change, including the return of the network,
    // so the status is checked before the toast shows.
    if (reachability_ && reachability_->status() == net::Reachability::Status::notReachable)
        ZRStatusAlertController::shared().showFloatingAlert(Localizable::apiErrorNoNetworkMessage(),
                                                            Constants::reachabilityToastDuration);
}

void ApplicationController::present(const std::shared_ptr<ui::ViewController>& controller,
                                    bool animated, const std::function<void()>& completion) {
    if (ui::ViewController* top = router_->topMostVisibleViewController())
        top->present(controller, animated, completion);
}

void ApplicationController::showRoot() {
    router_->navigate(ApplicationRouterDestination::root);
}

bool ApplicationController::openURL(const QUrl& url) {
    return deeplinkController() && deeplinkController()->openLink(url, std::nullopt, true);
}

void ApplicationController::openDeferredDeepLink() {
    if (deeplinkController())
        deeplinkController()->openDeferredDeepLink();
}

void ApplicationController::applicationDidBecomeActive() {
    NotificationsRequestManager::shared().requestIfNeeded();
    if (reachability_)
        reachability_->startNotifier();
    // The callback holds a bare this, so its token must be removed before the controller goes; the
    // destructor does that through removeReachabilityObserver().
    reachabilityObservers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(net::Reachability::changedNotification), nullptr,
        [this](const foundation::Notification&) { displayReachabilityError(); }));
    // The closures hold their own QPointer to this cover, not the member. If the app goes back to
    // the background within the 0.18 seconds of the fade, the old cover is deleted and the member
    // points to a new one; the old completion then finds null and leaves the new cover alone.
    if (const QPointer<ui::View> cover = blockingView_) {
        ui::animate(
            Constants::blockingViewFadeDuration, [cover] { cover->setAlpha(0); },
            [cover](bool) {
                // Gone once faded, unless the app went back to the background meanwhile.
                if (cover && cover->alpha() == 0)
                    delete cover.data();
            });
    }
}

void ApplicationController::applicationDidEnterBackground() {
    // Monitoring ends before the window is looked up, so it stops even when there is no key window
    // to cover.
    if (reachability_)
        reachability_->stopNotifier();
    removeReachabilityObserver();
    ui::Window* window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    if (blockingView_)
        delete blockingView_.data();
    blockingView_ = new ui::View(window->bounds());
    blockingView_->setBackgroundColor(ui::Color::white(1));
    window->addSubview(blockingView_);
    blockingView_->setAlpha(1.0);
}

void ApplicationController::removeReachabilityObserver() {
    for (const auto token : reachabilityObservers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    reachabilityObservers_.clear();
}

void ApplicationController::applicationWillEnterForeground() {
    checkBiometricLock();
}

void ApplicationController::didReceiveRemoteNotification(const QVariantMap& payload) {
    const std::optional<QUrl> url = RemoteNotificationPayload::link(payload);
    const std::optional<QString> title = RemoteNotificationPayload::title(payload);
    // Either part is enough: a link alone is shown under the default title, and a title alone
    // makes a notification that only raises the window when activated.
    if (!url && !title) {
        qCWarning(appLog, "A push payload without a link or a title was dropped");
        return;
    }
    // Any state other than Active, not only the background, takes the desktop notification path
    // below.
    if (ui::Application::shared().applicationState() == ui::Application::State::Active) {
        if (url && deeplinkController())
            deeplinkController()->openLink(*url, title, false);
        return;
    }
    // What the platform shows while the app is not in use: activating it is the member's tap.
    const QString appName =
        foundation::Bundle::main().objectForInfoDictionaryKey(u"CFBundleDisplayName"_qs).toString();
    const QString body = title.value_or(
        QString::fromLatin1(DeeplinkController::Constants::defaultNotificationTitle));
    // The window is raised before the link is followed, so the screen it leads to opens in a
    // visible window. The last argument is true, as in openURL(), while a payload that arrives
    // during use passes false.
    desktopNotifications().notify(appName, body, [this, url] {
        if (AppDelegate* delegate = AppDelegate::current()) {
            if (ui::Window* window = delegate->window())
                window->makeKeyAndVisible();
        }
        if (url && deeplinkController())
            deeplinkController()->openLink(*url, std::nullopt, true);
    });
}

void ApplicationController::registerForPushNotifications() {
    // Three option bits added up: 1 + 2 + 4 = 7, one each for badge, sound and alert.
    constexpr int badgeSoundAlert = 7;
    pushService().requestAuthorization(badgeSoundAlert, {});
    pushService().registerForRemoteNotifications();
}

bool ApplicationController::isRegisteredForRemoteNotifications() {
    return pushService().isRegisteredForRemoteNotifications();
}

void ApplicationController::didRegisterForRemoteNotifications(const QByteArray& deviceToken) {
    PushNotificationDeviceAPI::shared().registerDevice(
        PushNotificationDeviceAPI::tokenString(deviceToken));
}

push::LocalPushService& ApplicationController::pushService() {
    // The signals are connected only when the service is made, so repeated calls do not add
    // handlers and each signal is handled once. The controller owns the service, so the captured
    // this outlives these connections.
    if (!pushService_) {
        pushService_ = std::make_unique<push::LocalPushService>(AppInstance::key());
        QObject::connect(
            pushService_.get(), &push::LocalPushService::didRegister,
            [this](const QByteArray& token) { didRegisterForRemoteNotifications(token); });
        QObject::connect(pushService_.get(), &push::LocalPushService::didFailToRegister,
                         [](const QString& reason) {
                             qCWarning(appLog, "Push registration failed: %s", qPrintable(reason));
                             ZRAnalytics::shared()->track(
                                 QString::fromLatin1(ZRAnalytics::NotificationsRegisteredFailed));
                         });
        QObject::connect(
            pushService_.get(), &push::LocalPushService::didReceive,
            [this](const QVariantMap& payload) { didReceiveRemoteNotification(payload); });
    }
    return *pushService_;
}

push::DesktopNotifications& ApplicationController::desktopNotifications() {
    if (!desktopNotifications_)
        desktopNotifications_ = std::make_unique<push::DesktopNotifications>(
            QDBusConnection::sessionBus(), u"ferrolin"_qs);
    return *desktopNotifications_;
}

bool ApplicationController::continueUserActivity(bool isWebBrowsing,
                                                 const std::optional<QUrl>& webpageURL) {
    if (!isWebBrowsing || !webpageURL)
        return false;
    // A link the app takes stops here, so it is not opened in the desktop as well.
    if (deeplinkController() && deeplinkController()->open(*webpageURL))
        return true;
    if (const std::optional<QString> refusal = DesktopWebLink::refusal(*webpageURL)) {
        qCWarning(appLog, "A web link was not handed to the desktop: %s", qPrintable(*refusal));
        return false;
    }
    ui::Application::shared().openURL(*webpageURL);
    return false;
}

void ApplicationController::checkBiometricLock() {
    const SessionCache& session = SessionCache::sharedInstance();
    const std::optional<Program>& program = session.program();
    // The program itself must allow biometrics before either screen is considered. After that, a
    // program already set up gets the lock and never the offer, while the offer needs both a
    // sensor and the consent of BiometricOffer.
    if (!program || !program->biometricAuthEnabled)
        return;
    // The lock applies with or without a reader: without one it opens only to the password.
    if (session.programIdsWithBiometricsConfigured().contains(program->programId))
        router_->navigate(ApplicationRouterDestination::biometricLogin);
    else if (BiometricSensor::isAvailable() && BiometricOffer::shouldOfferBiometrics(session))
        router_->navigate(ApplicationRouterDestination::enableBiometrics);
}

} // namespace ferrolin
