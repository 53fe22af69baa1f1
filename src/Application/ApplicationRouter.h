// The one router. It keeps no screens: on every call it looks afresh at what the main window
// shows (the root screen, what the root presents, the tab bar and its selected tab), builds the
// screen asked for and pushes it, presents it or selects a tab.
//
// Destinations whose screens have not been built into the app yet return false and open
// nothing, as any destination does whose requirements are not met.
#pragma once

#include "Lib/LogoutReason.h"
#include "Routing/ApplicationRouterProtocol.h"

#include <functional>
#include <optional>

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

namespace ferrolin {

class BiometricModuleController;
class MultitenantController;
enum class Tab;
class RootViewController;
class SessionCache;
class TabBarController;
class ZRLoginModuleController;

class ApplicationRouter : public ApplicationRouterProtocol,
                          public std::enable_shared_from_this<ApplicationRouter> {
public:
    using Logout = std::function<void(LogoutReason)>;

    /// Over the shared session and the app's sign-out by default.
    explicit ApplicationRouter(SessionCache* session = nullptr, Logout logout = nullptr);

    bool navigateWithDestination(qint64 destination,
                                 const std::optional<ApplicationRouterWireContext>& context,
                                 bool animated) override;
    ui::ViewController* topMostVisibleViewController() override;
    /// The application controller's monitor and offline toast, and the router's sign-out.
    ScreenServices screenServices() const override;
    /// The app's store and shared service clients, as screens receive them.
    static const ScreenClients& appClients();
    ui::ViewController* tabBarControllerInApplicationHeirarchy() override;
    ui::ViewController* contentViewControllerInApplicationHierarchy() override;

    /// The router's own typed entry, for re-entering itself.
    bool navigateWithContextKeys(
        ApplicationRouterDestination destination,
        const std::optional<ApplicationRouterTypedContext>& context = std::nullopt,
        bool animated = false) {
        return navigate(destination, context, animated);
    }

    /// A wire context as the destinations read it: keys outside 0 to 29 dropped. The flag says
    /// whether the context was absent.
    using Context = ApplicationRouterTypedContext;
    static std::pair<Context, bool>
    typedContext(const std::optional<ApplicationRouterWireContext>& context);

    /// The module controller of the newest biometric destination (offer, lock or turn-off).
    const std::shared_ptr<BiometricModuleController>& biometricModuleController() const {
        return biometricModuleController_;
    }

private:
    /// The containers every destination works on, taken at the start of each call.
    struct Snapshot {
        RootViewController* root = nullptr;
        ui::ViewController* presented = nullptr;
        TabBarController* tabBar = nullptr;
        ui::NavigationController* selectedTab = nullptr;
    };

    static ui::ViewController* findTopViewController(ui::ViewController* controller);
    static ui::ViewController* windowRoot();

    bool open(ApplicationRouterDestination destination, const Snapshot& snapshot,
              const Context& context, bool animated);
    bool showRoot(const Snapshot& snapshot, bool animated);
    bool showTabBar(const Snapshot& snapshot, bool animated);
    bool signIn(const Context& context);
    /// The login module the window shows, if any.
    static ZRLoginModuleController* loginModule(const Snapshot& snapshot);
    bool openLogin(const Snapshot& snapshot, const Context& context, bool animated);
    bool openSingleSignOn(const Snapshot& snapshot, const Context& context, bool animated);
    bool resetPassword(const Context& context);
    bool confirmEmail(const Context& context, bool animated);
    /// The submit tab; until the tab has its landing screen, the composer over the current tab
    /// (for a note, or for the link under `url`).
    bool selectSubmit(const Snapshot& snapshot, const Context& context);
    bool showLanding(const Snapshot& snapshot, bool animated);
    bool showProgramList(const Snapshot& snapshot, const Context& context);
    bool showProgramChooser(const Snapshot& snapshot, bool switching, bool animated);
    static bool switchProgram(const Snapshot& snapshot,
                              const std::shared_ptr<MultitenantController>& controller,
                              const std::shared_ptr<ui::ViewController>& navigation);
    bool invite(const Snapshot& snapshot);
    bool showContentItem(const Snapshot& snapshot, const Context& context, bool animated);
    bool showNativeVideo(const Context& context, bool animated);
    bool showLikesList(const Snapshot& snapshot, const Context& context, bool animated);
    bool showComments(const Snapshot& snapshot, const Context& context, bool animated);
    /// Pushes the member's posts in one state on the navigation controller of the context.
    bool showSubmissions(const Context& context, bool animated);
    /// Shows the explore tab's list and tells it the profile the member came from.
    bool showExplore(const Snapshot& snapshot, const Context& context, bool animated);
    /// Selects the assistant tab, then shows its notifications, its search of the context's
    /// subject, or its landing page.
    bool openAssistant(ApplicationRouterDestination destination, const Snapshot& snapshot,
                       const Context& context, bool animated);
    /// Selects `tab` and pops its `stack` to its first screen.
    static bool showRootOfTab(const Snapshot& snapshot, Tab tab, ui::NavigationController& stack,
                              bool animated);
    /// The member's bookmarks, pushed on the profile tab (or the current tab while the bar has
    /// no profile tab).
    bool showProfile(const Snapshot& snapshot, const Context& context);
    bool showBookmarks(const Snapshot& snapshot, const Context& context, bool animated);
    /// Selects the home tab, whose screen brings the organisation menu in.
    bool showOrganizationMenu(const Snapshot& snapshot);
    /// The navigation stack at the position of `tab` (home and explore are always the first
    /// two tabs), and its first screen when that is a `Screen`.
    static ui::NavigationController* tabStack(const Snapshot& snapshot, Tab tab);
    template <typename Screen> static Screen* rootScreen(ui::NavigationController* stack);
    /// Pushes the page of the context's channel feed on the selected tab's stack.
    bool openChannel(const Snapshot& snapshot, const Context& context, bool animated);
    // Profile editing, settings and feedback (ApplicationRouterSettings.cpp).
    bool showProfileEdit(const Snapshot& snapshot, const Context& context, bool animated);
    bool showSettings(const Snapshot& snapshot, bool animated);
    bool sendFeedback(const Snapshot& snapshot);
    /// Runs `show` over what the side menu covered once the menu is gone, or at once over the
    /// top screen when no menu shows.
    static void afterSideMenu(const Snapshot& snapshot,
                              const std::function<void(ui::ViewController* presenter)>& show);
    // Biometric unlock (ApplicationRouterBiometrics.cpp).
    ui::ViewController* biometricPresenter(const Context& context);
    bool enableBiometrics(const Context& context);
    bool showBiometricLogin(const Context& context, bool animated);
    bool disableBiometrics(const Context& context);
    /// The home tab, a single item or a member's posts.
    bool openFeed(ApplicationRouterDestination destination, const Snapshot& snapshot,
                  const Context& context, bool animated);

    SessionCache& session_;
    Logout logout_;
    std::shared_ptr<BiometricModuleController> biometricModuleController_;
};

} // namespace ferrolin
