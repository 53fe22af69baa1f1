// The first code of the app that runs: it opens the main window with the root screen, starts
// the outside services in a fixed order, and hands every later life-cycle event, push payload,
// opened URL and web link to the application controller, sending the life-cycle analytics and
// recording whether this installation is new or updated.
//
// Life-cycle events come from the application's window (shown, focused, unfocused, minimised,
// restored); ui::Application turns them into the platform's notifications, which the delegate
// forwards in their order.
#pragma once

#include "Lib/Persister.h"
#include "platform/ui/Application.h"

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace net {
class SingleInstance;
}
namespace ui {
class Window;
}

namespace ferrolin {

class AppDelegate {
public:
    struct Constants {
        /// The last version the app ran as, kept through the persister.
        static constexpr const char* appVersionKey = Persister::installedVersionKey;
        /// The entry of the environment configuration holding the guides SDK's app key.
        static constexpr const char* guidesAppKeyEntry = "guidesAppKey";
        static constexpr const char* guidesCompanyName = "corvantis";
    };
    /// The fetch result a push completes with: no new data.
    static constexpr int backgroundFetchResultNoData = 1;

    /// The delegate of the running app, or none.
    static AppDelegate* current();

    AppDelegate();
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    ui::Window* window() const { return window_.get(); }
    void setWindow(std::unique_ptr<ui::Window> window);

    /// Builds the main window around a new root screen, launches, then shows the window and
    /// starts forwarding the application's life-cycle notifications.
    void run();

    /// Sets up the analytics client with the environment's write key, when it has one (once
    /// per process).
    static void setupAnalytics();
    /// The launch sequence; always true.
    bool didFinishLaunching();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();
    bool continueUserActivity(bool isWebBrowsing, const std::optional<QUrl>& webpageURL);
    void didFailToRegisterForRemoteNotifications();
    void didReceiveRemoteNotification(const QVariantMap& payload,
                                      const std::function<void(int)>& fetchCompletion);
    /// The orientations the screen on top of `window` allows.
    int supportedInterfaceOrientations(ui::Window* window) const;
    /// Guides links go to the guides SDK; "zr" links to the deep-link controller. Returns
    /// whether one of them took the URL.
    bool openURL(const QUrl& url);
    /// A URL the desktop handed to the app (a start's argument): guides and "zr" links as
    /// opened URLs, web links as web-browsing activities; anything else is dropped.
    void openHandedOverURL(const QUrl& url);
    /// A push payload handed to the running app ("--push-payload=<JSON>").
    void handOverOption(const QString& name, const QString& value);
    /// Takes what later starts hand to the running `instance`: their URLs and options, as
    /// openHandedOverURL and handOverOption take them.
    void receiveHandOvers(net::SingleInstance& instance);

    /// Whether version `current` is newer than `stored` (compared by dotted numbers).
    static bool isNewerVersion(const QString& current, const QString& stored);

private:
    void observeApplication();
    void recordInstallOrUpdate();

    std::unique_ptr<ui::Window> window_;
    std::vector<ui::Application::ObserverToken> observers_;
};

} // namespace ferrolin
