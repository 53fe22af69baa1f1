#include "Application/ApplicationController.h"

#include "Application/AppDelegate.h"
#include "Application/ApplicationRouter.h"
#include "Application/BiometricOffer.h"
#include "Application/BiometricSensor.h"
#include "Application/RootViewController.h"
#include "Extensions/Localizable.h"
#include "Lib/ImageCacheSettings.h"
#include "Lib/LaunchStore.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRLogoutAction.h"
#include "Models/ZRStatusAlertController.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ferrolin {

ApplicationController& ApplicationController::shared() {
    static ApplicationController* controller = new ApplicationController();
    return *controller;
}

ApplicationController::ApplicationController()
    : reachability_(std::make_unique<net::Reachability>()),
      router_(std::make_shared<ApplicationRouter>()) {}

ApplicationController::~ApplicationController() {
    removeReachabilityObserver();
    if (blockingView_)
        delete blockingView_.data();
}

net::Reachability::Status ApplicationController::networkStatus() const {
    return reachability_ ? reachability_->status() : net::Reachability::Status::notReachable;
}

void ApplicationController::launch() {
    net::NetworkActivityIndicator::shared().setEnabled(true);
    // The HTTP layer keeps no response cache of its own (no memory cache, no disk cache), which
    // is what the capacities above amount to for the disk; nothing to size here.
    ImageCacheSettings::apply(*webimage::ImageManager::shared());
    if (AppDelegate* delegate = AppDelegate::current()) {
        if (ui::Window* window = delegate->window()) {
            if (auto* root = dynamic_cast<RootViewController*>(window->rootViewController()))
                root->setApplicationRouter(router_);
        }
    }
    Storage::shared().configureMigration();
    // A damaged store file is set aside and recorded, so the app starts with a fresh store.
    LaunchStore::open(*NonFatalErrorLog::shared());
    ZRLogoutAction::setShowRoot([] { ApplicationController::shared().showRoot(); });
}

void ApplicationController::displayReachabilityError() {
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
    return deeplinkController_ && deeplinkController_->openLink(url, std::nullopt, true);
}

void ApplicationController::openDeferredDeepLink() {
    if (deeplinkController_)
        deeplinkController_->openDeferredDeepLink();
}

void ApplicationController::applicationDidBecomeActive() {
    // The push-permission pre-prompt joins here with push registration.
    if (reachability_)
        reachability_->startNotifier();
    reachabilityObservers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(net::Reachability::changedNotification), nullptr,
        [this](const foundation::Notification&) { displayReachabilityError(); }));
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
    const QVariant link = payload.value(u"zr_url"_qs);
    if (link.typeId() != QMetaType::QString)
        return;
    const QUrl url(link.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return;
    std::optional<QString> title;
    const QVariant aps = payload.value(u"aps"_qs);
    if (aps.typeId() == QMetaType::QVariantMap) {
        const QVariant alert = aps.toMap().value(u"alert"_qs);
        if (alert.typeId() == QMetaType::QString)
            title = alert.toString();
    }
    if (deeplinkController_)
        deeplinkController_->openLink(url, title, false);
}

bool ApplicationController::continueUserActivity(bool isWebBrowsing,
                                                 const std::optional<QUrl>& webpageURL) {
    if (!isWebBrowsing || !webpageURL)
        return false;
    if (deeplinkController_ && deeplinkController_->open(*webpageURL))
        return true;
    ui::Application::shared().openURL(*webpageURL);
    return false;
}

void ApplicationController::checkBiometricLock() {
    const SessionCache& session = SessionCache::sharedInstance();
    const std::optional<Program>& program = session.program();
    if (!program || !program->biometricAuthEnabled)
        return;
    // The lock applies with or without a reader: without one it opens only to the password.
    if (session.programIdsWithBiometricsConfigured().contains(program->programId))
        router_->navigate(ApplicationRouterDestination::biometricLogin);
    else if (BiometricSensor::isAvailable() && BiometricOffer::shouldOfferBiometrics(session))
        router_->navigate(ApplicationRouterDestination::enableBiometrics);
}

} // namespace ferrolin
