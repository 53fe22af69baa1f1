#include "Application/ApplicationRouter.h"

#include "API/ZRFeedAPIFactory.h"
#include "Application/AppDelegate.h"
#include "Application/ApplicationController.h"
#include "Application/RootViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/TabBarController/TabBarController.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRLogoutAction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace ferrolin {

ApplicationRouter::ApplicationRouter(SessionCache* session, Logout logout)
    : session_(session ? *session : SessionCache::sharedInstance()),
      logout_(logout ? std::move(logout) : Logout(&ZRLogoutAction::logout)) {}

std::pair<ApplicationRouter::Context, bool>
ApplicationRouter::typedContext(const std::optional<ApplicationRouterWireContext>& context) {
    if (!context)
        return {Context(), true};
    Context typed;
    for (const auto& [rawKey, value] : *context) {
        if (const std::optional<ApplicationRouterContextKey> key =
                applicationRouterContextKey(rawKey))
            typed[*key] = value;
    }
    return {typed, false};
}

std::optional<qint64> ApplicationRouter::integerValue(ApplicationRouterContextKey key,
                                                      const Context& context) {
    if (const std::optional<qint64> value = contextValue<qint64>(key, context))
        return value;
    if (const std::optional<int> value = contextValue<int>(key, context))
        return *value;
    return std::nullopt;
}

ui::ViewController* ApplicationRouter::windowRoot() {
    AppDelegate* delegate = AppDelegate::current();
    if (!delegate || !delegate->window())
        return nullptr;
    return delegate->window()->rootViewController();
}

ui::ViewController* ApplicationRouter::findTopViewController(ui::ViewController* controller) {
    if (!controller)
        return nullptr;
    if (ui::ViewController* presented = controller->presentedViewController())
        return findTopViewController(presented);
    // A container that shows nothing inside yet is itself the top.
    if (auto* tabs = dynamic_cast<ui::TabBarController*>(controller);
        tabs && tabs->selectedViewController())
        return findTopViewController(tabs->selectedViewController());
    if (auto* navigation = dynamic_cast<ui::NavigationController*>(controller);
        navigation && navigation->visibleViewController())
        return findTopViewController(navigation->visibleViewController());
    return controller;
}

ui::ViewController* ApplicationRouter::topMostVisibleViewController() {
    return findTopViewController(windowRoot());
}

ui::ViewController* ApplicationRouter::tabBarControllerInApplicationHeirarchy() {
    ui::ViewController* root = windowRoot();
    return root ? dynamic_cast<TabBarController*>(root->presentedViewController()) : nullptr;
}

ui::ViewController* ApplicationRouter::contentViewControllerInApplicationHierarchy() {
    // Content screens join the app with their subsystem; until then there is none to find.
    return nullptr;
}

bool ApplicationRouter::navigateWithDestination(
    qint64 rawDestination, const std::optional<ApplicationRouterWireContext>& wireContext,
    bool animated) {
    ui::ViewController* windowRootController = windowRoot();
    if (!windowRootController)
        return false;
    auto* root = dynamic_cast<RootViewController*>(windowRootController);
    if (!root)
        return false;
    const Context context = typedContext(wireContext).first;
    Snapshot snapshot;
    snapshot.root = root;
    snapshot.presented = root->presentedViewController();
    snapshot.tabBar = dynamic_cast<TabBarController*>(snapshot.presented);
    if (snapshot.tabBar)
        snapshot.selectedTab =
            dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
    const std::optional<ApplicationRouterDestination> destination =
        applicationRouterDestination(rawDestination);
    if (!destination)
        return false;
    return open(*destination, snapshot, context, animated);
}

bool ApplicationRouter::open(ApplicationRouterDestination destination, const Snapshot& snapshot,
                             const Context& context, bool animated) {
    using Destination = ApplicationRouterDestination;
    switch (destination) {
    case Destination::root:
        return showRoot(snapshot, animated);
    case Destination::tabBar:
        return showTabBar(snapshot, animated);
    case Destination::submit:
        return selectSubmit(snapshot);
    case Destination::signedIn:
        return signIn(context);
    case Destination::explore:
        return showExplore(snapshot, context);
    case Destination::channel:
        return openChannel(snapshot, context, animated);
    case Destination::enableBiometrics:
        return enableBiometrics(context);
    case Destination::biometricLogin:
        return showBiometricLogin(context, animated);
    case Destination::disableBiometrics:
        return disableBiometrics(context);
    default:
        // The screen this destination opens is not part of the app yet.
        return false;
    }
}

bool ApplicationRouter::showRoot(const Snapshot& snapshot, bool animated) {
    const QPointer<RootViewController> root = snapshot.root;
    if (snapshot.presented) {
        root->dismiss(animated, [root] {
            if (root)
                root->startUp();
        });
    } else {
        root->startUp();
    }
    return true;
}

bool ApplicationRouter::showTabBar(const Snapshot& snapshot, bool animated) {
    const auto openDeferredDeepLink = [] {
        ApplicationController::shared().openDeferredDeepLink();
    };
    if (!snapshot.tabBar) {
        auto tabBar = std::make_shared<TabBarController>(weak_from_this());
        const QPointer<RootViewController> root = snapshot.root;
        if (!snapshot.presented) {
            root->present(tabBar, animated, openDeferredDeepLink);
        } else {
            // Dismissing from what the root presents takes away what that presents, or the
            // presented controller itself.
            snapshot.presented->dismiss(false, [root, tabBar, animated, openDeferredDeepLink] {
                if (root)
                    root->present(tabBar, animated, openDeferredDeepLink);
            });
        }
        return true;
    }
    ui::ViewController* covering = snapshot.tabBar->presentedViewController();
    if (!covering)
        return false;
    if (QString::fromLatin1(covering->metaObject()->className()) !=
        u"AVFullScreenViewController"_qs) {
        snapshot.tabBar->dismiss(animated, openDeferredDeepLink);
        return false;
    }
    if (covering->presentedViewController())
        covering->dismiss(animated);
    snapshot.tabBar->setShowDefferedDeepLinkOnViewAppeared(true);
    return false;
}

bool ApplicationRouter::selectSubmit(const Snapshot& snapshot) {
    const std::optional<Program>& program = session_.program();
    if (!snapshot.tabBar || !program || !program->allowMobileSubmission)
        return false;
    return snapshot.tabBar->selectTab(Tab::submit);
}

bool ApplicationRouter::showExplore(const Snapshot& snapshot, const Context& context) {
    if (!snapshot.tabBar || !snapshot.tabBar->selectTab(Tab::explore))
        return false;
    auto* stack =
        dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
    auto* explore =
        stack && !stack->viewControllers().empty()
            ? dynamic_cast<ExploreViewController*>(stack->viewControllers().front().get())
            : nullptr;
    if (explore)
        explore->setOriginatedFromProfileId(
            contextValue<qint64>(ApplicationRouterContextKey::profileId, context));
    return true;
}

bool ApplicationRouter::openChannel(const Snapshot& snapshot, const Context& context,
                                    bool animated) {
    const std::optional<FeedSource> source =
        contextValue<FeedSource>(ApplicationRouterContextKey::feedSource, context);
    if (!source || !snapshot.selectedTab)
        return false;
    auto page = std::make_shared<ChannelViewController>(std::make_shared<const FeedSource>(*source),
                                                        ZRFeedAPIFactory::shared());
    page->setApplicationRouter(weak_from_this());
    snapshot.selectedTab->pushViewController(page, animated);
    return true;
}

bool ApplicationRouter::signIn(const Context& context) {
    using Key = ApplicationRouterContextKey;
    const std::optional<QString> sessionId = contextValue<QString>(Key::sessionId, context);
    const std::optional<Program> program = contextValue<Program>(Key::program, context);
    if (!sessionId || !program)
        return false;
    if (session_.program() && session_.program()->programId != program->programId)
        logout_(LogoutReason::switchToNewProgram);
    session_.setProgram(program);
    session_.setSessionId(sessionId);
    session_.setSsoSession(context.contains(Key::isSsoSession));
    navigateWithContextKeys(ApplicationRouterDestination::root);
    return false;
}

} // namespace ferrolin
