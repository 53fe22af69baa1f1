// The app-wide controller behind the application delegate. It owns the one router and the
// reachability monitor, configures the caches and the local store at launch, watches the
// network while the app is active, lays a white privacy cover over the window while the app
// is in the background, checks for the biometric lock on each return to the foreground, and
// hands URLs, web links and push payloads to the deep-link controller.
//
// The privacy cover is built and sized afresh each time the app enters the background, so a
// window that appeared or changed size since is covered whole; it is taken away once it has
// faded out on activation. Main thread only.
#pragma once

#include "Routing/ApplicationRouterProtocol.h"
#include "Routing/DeeplinkHandling.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace objectdb {
class Database;
} // namespace objectdb
namespace push {
class DesktopNotifications;
class LocalPushService;
} // namespace push

namespace ui {
class ViewController;
} // namespace ui

namespace ferrolin {

class ApplicationController {
public:
    struct Constants {
        static constexpr qint64 urlCacheMemoryCapacity = 524288000;
        static constexpr qint64 urlCacheDiskCapacity = 0;
        static constexpr qint64 imageCacheMaxMemoryCost = 10485760;
        /// Seconds of the fade that lifts the privacy cover.
        static constexpr double blockingViewFadeDuration = 0.18;
        /// Seconds the offline toast stays.
        static constexpr double reachabilityToastDuration = 4.0;
    };

    /// The one controller, created on first use and never released.
    static ApplicationController& shared();

    ApplicationController();
    ~ApplicationController();
    ApplicationController(const ApplicationController&) = delete;
    ApplicationController& operator=(const ApplicationController&) = delete;

    const std::shared_ptr<ApplicationRouterProtocol>& router() const { return router_; }
    /// The deep-link controller; none until it is installed.
    const std::shared_ptr<DeeplinkHandling>& deeplinkController() const {
        return DeeplinkHandling::installed();
    }
    void setDeeplinkController(std::shared_ptr<DeeplinkHandling> controller) {
        DeeplinkHandling::install(std::move(controller));
    }
    net::Reachability* reachability() const { return reachability_.get(); }

    net::Reachability::Status networkStatus() const;
    /// Network-activity indicator, image cache, the root's router, the local store.
    void launch();
    /// The main thread's store as launch opened it (null when none could be opened). It stays
    /// open until the application quits, so the main thread's reads and writes share one
    /// connection instead of opening the file, checking its schema and checkpointing its log
    /// each time the last of them lets go.
    const std::shared_ptr<objectdb::Database>& store() const { return store_; }
    /// The offline toast, when the monitor says the internet cannot be reached.
    void displayReachabilityError();
    /// Presents `controller` from the top-most visible controller; nothing (and no completion)
    /// when nothing is visible.
    void present(const std::shared_ptr<ui::ViewController>& controller, bool animated,
                 const std::function<void()>& completion = {});
    void showRoot();
    /// Opens `url` as a deep link started by the member; returns whether it was taken.
    bool openURL(const QUrl& url);
    void openDeferredDeepLink();

    void applicationDidBecomeActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    /// A payload: while the app is in use it goes to the deep-link controller (which shows the
    /// in-app banner); otherwise it shows as a desktop notification whose activation raises the
    /// window and opens the payload's link as a tap on a push would.
    void didReceiveRemoteNotification(const QVariantMap& payload);
    /// Asks for permission (badge, sound and alert) and, without waiting, registers.
    void registerForPushNotifications();
    bool isRegisteredForRemoteNotifications();
    /// Uploads the token the push service gave.
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken);
    /// The push stand-in, whose state lives in the container; made on first use.
    push::LocalPushService& pushService();
    /// The desktop's notifications on the session bus; made on first use.
    push::DesktopNotifications& desktopNotifications();
    /// A web-browsing activity's page URL (none for other activities); true when the deep-link
    /// controller took it, else the result is false and the URL goes to the desktop when it
    /// is a DesktopWebLink (any other is dropped and logged without its contents).
    bool continueUserActivity(bool isWebBrowsing, const std::optional<QUrl>& webpageURL);
    /// Routes to the biometric lock, or to the offer to enable it, when the program asks.
    void checkBiometricLock();

    /// The privacy cover while it is in the window.
    ui::View* blockingView() const { return blockingView_; }

private:
    void removeReachabilityObserver();

    std::unique_ptr<net::Reachability> reachability_;
    std::shared_ptr<ApplicationRouterProtocol> router_;
    QPointer<ui::View> blockingView_;
    std::shared_ptr<objectdb::Database> store_;
    std::unique_ptr<push::LocalPushService> pushService_;
    std::unique_ptr<push::DesktopNotifications> desktopNotifications_;
    std::vector<foundation::NotificationCenter::ObserverToken> reachabilityObservers_;
};

} // namespace ferrolin
