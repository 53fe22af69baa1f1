/*
 * Turns a raw destination number and a loosely typed context into a change of screen.
 * navigateWithDestination() records the root, what it presents and the selected tab's stack in a
 * snapshot, converts the context, and lets open() choose the function for the destination. That
 * function checks what it needs, then builds a screen and pushes or presents it, or selects a tab.
 * The result usually tells whether the request was carried out, but signIn() and parts of
 * showTabBar() return false after acting. Screens get their API clients from screenServices(), and
 * steps that must follow a dismissal run in its completion.
 */
#include "Application/ApplicationRouter.h"
#include "Application/SubmissionModuleFactory.h"
#include "Controllers/Submission/SubmissionSummaryPostsViewController.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "API/BiometricAPI.h"
#include "API/BootstrapAPI.h"
#include "API/ContentChannelsAPI.h"
#include "API/DiscoveryAPI.h"
#include "API/InviteAPI.h"
#include "API/MobileEngagementsAPI.h"
#include "API/MultitenantAPI.h"
#include "API/ProfileAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/TrackableLinksAPI.h"
#include "API/ZRFeedAPIFactory.h"
#include "API/ZROnboardingAPI.h"
#include "API/ZRReactionsAPIFactory.h"
#include "API/ZRResponsesAPI.h"
#include "API/ZRVideoLoader.h"
#include "Application/AppDelegate.h"
#include "Application/ApplicationController.h"
#include "Application/NotificationsRequestManager.h"
#include "Application/RootViewController.h"
#include "Application/SideMenuViewController.h"
#include "Application/TabBarController.h"
#include "Application/ZRLogoutAction.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/Invite/InviteToProgramAction.h"
#include "Controllers/LikesListViewController.h"
#include "Controllers/PostsViewController.h"
#include "Controllers/Profile/ProfileNavigationController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/SingleItemFeedViewController.h"
#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Extensions/BoundToContext.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/Channel.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Login/ZRLoginEmailConfirmationViewController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Views/NativeVideoViewController.h"
#include "Views/ToolBarActionsController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuManager.h"
#include "platform/ui/Window.h"

#include <QUrlQuery>

namespace ferrolin {

// A null session or an empty logout falls back to the app-wide one, so a caller can supply its own
// of either. The router must be owned by a shared_ptr, as ApplicationController does with
// make_shared, because the screens receive it through shared_from_this() and weak_from_this().
ApplicationRouter::ApplicationRouter(SessionCache* session, Logout logout)
    : session_(session ? *session : SessionCache::sharedInstance()),
      logout_(logout ? std::move(logout) : Logout(&ZRLogoutAction::logout)) {}

// A missing context becomes an empty one, so the destination functions can look up keys without
// first asking whether a context was given. The second value is true only in that case.
std::pair<ApplicationRouter::Context, bool>
ApplicationRouter::typedContext(const std::optional<ApplicationRouterWireContext>& context) {
    if (!context)
        return {Context(), true};
    return {Context::fromWireContext(*context), false};
}

// Null means there is no delegate, no window or no root yet; callers take it as having nowhere to
// navigate.
ui::ViewController* ApplicationRouter::windowRoot() {
    AppDelegate* delegate = AppDelegate::current();
    if (!delegate || !delegate->window())
        return nullptr;
    return delegate->window()->rootViewController();
}

// Follows what is on screen down to the innermost controller. A presented controller is followed
// first because it covers the tabs and stacks beneath it. For a root presenting a tab bar whose
// selected stack shows a page, the calls go root, tab bar, stack, page, and the page is returned.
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
    // Only a tab bar presented directly by the root counts. The cast of a null pointer gives null,
    // so a root that presents nothing needs no check of its own.
    return root ? dynamic_cast<TabBarController*>(root->presentedViewController()) : nullptr;
}

ui::ViewController* ApplicationRouter::contentViewControllerInApplicationHierarchy() {
    ui::ViewController* top = topMostVisibleViewController();
    // The cast only tests the kind of screen; the controller returned is the top one itself, or
    // null when it shows something else.
    return dynamic_cast<ContentViewController*>(top) ? top : nullptr;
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
    // The snapshot describes the screens before anything changes and holds plain pointers, so it
    // serves this one call only. A function that selects another tab has to ask the tab bar again
    // for the selected stack, since selectedTab still names the earlier one.
    Snapshot snapshot;
    snapshot.root = root;
    snapshot.presented = root->presentedViewController();
    // Null when the root presents nothing or something other than the tab bar, such as a login;
    // destinations that need the tabs refuse on that.
    snapshot.tabBar = dynamic_cast<TabBarController*>(snapshot.presented);
    if (snapshot.tabBar)
        snapshot.selectedTab =
            dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
    // A number that matches no destination is refused before any screen is touched.
    const std::optional<ApplicationRouterDestination> destination =
        applicationRouterDestination(rawDestination);
    if (!destination)
        return false;
    return open(*destination, snapshot, context, animated);
}

bool ApplicationRouter::open(ApplicationRouterDestination destination, const Snapshot& snapshot,
                             const Context& context, bool animated) {
    using Destination = ApplicationRouterDestination;
    // Each function gets only the parts it uses. Those without the snapshot find their place
    // another way: from the context, from the top-most visible controller, or through a further
    // navigation.
    switch (destination) {
    case Destination::root:
        return showRoot(snapshot, animated);
    case Destination::tabBar:
        return showTabBar(snapshot, animated);
    case Destination::submit:
        return selectSubmit(snapshot, context);
    case Destination::signedIn:
        return signIn(context);
    case Destination::landing:
        return showLanding(snapshot, animated);
    case Destination::programList:
        return showProgramList(snapshot, context);
    case Destination::programSelection:
        return showProgramChooser(snapshot, false, animated);
    case Destination::switchProgram:
        return showProgramChooser(snapshot, true, animated);
    case Destination::invite:
        return invite(snapshot);
    case Destination::login:
        return openLogin(snapshot, context, animated);
    case Destination::ssoLogin:
        return openSingleSignOn(snapshot, context, animated);
    case Destination::passwordReset:
        return resetPassword(context);
    case Destination::emailConfirmation:
        return confirmEmail(context, animated);
    case Destination::contentItem:
        return showContentItem(snapshot, context, animated);
    case Destination::likesList:
        return showLikesList(snapshot, context, animated);
    case Destination::nativeVideo:
        return showNativeVideo(context, animated);
    case Destination::comments:
        return showComments(snapshot, context, animated);
    case Destination::submissions:
        return showSubmissions(context, animated);
    case Destination::explore:
        return showExplore(snapshot, context, animated);
    case Destination::bookmarks:
        return showBookmarks(snapshot, context, animated);
    case Destination::profile:
        return showProfile(snapshot, context);
    case Destination::organizationMenu:
        return showOrganizationMenu(snapshot);
    case Destination::channel:
        return openChannel(snapshot, context, animated);
    case Destination::profileEdit:
        return showProfileEdit(snapshot, context, animated);
    case Destination::settings:
        return showSettings(snapshot, animated);
    case Destination::feedback:
        return sendFeedback(snapshot);
    case Destination::enableBiometrics:
        return enableBiometrics(context);
    case Destination::biometricLogin:
        return showBiometricLogin(context, animated);
    case Destination::disableBiometrics:
        return disableBiometrics(context);
    // These three share the need for a tab bar and the final push, so one function serves them and
    // tells them apart by the destination.
    case Destination::home:
    case Destination::feedItem:
    case Destination::posts:
        return openFeed(destination, snapshot, context, animated);
    case Destination::notifications:
    case Destination::assistantSearch:
    case Destination::assistant:
        return openAssistant(destination, snapshot, context, animated);
    default:
        // The screen this destination opens is not part of the app yet.
        return false;
    }
}

bool ApplicationRouter::showRoot(const Snapshot& snapshot, bool animated) {
    RootViewController* const root = snapshot.root;
    // startUp() waits for the dismissal to complete, so the root starts over with nothing
    // presented over it. With nothing to dismiss, it runs at once.
    if (snapshot.presented) {
        root->dismiss(animated, boundTo(root, [root] { root->startUp(); }));
    } else {
        root->startUp();
    }
    return true;
}

// Makes sure the tab bar is presented and uncovered. True means a new tab bar was made; false
// means one was already there, even when something over it was dismissed. The deferred deep link
// is passed as a completion, so it opens only after the tab bar is showing.
bool ApplicationRouter::showTabBar(const Snapshot& snapshot, bool animated) {
    const auto openDeferredDeepLink = [] {
        ApplicationController::shared().openDeferredDeepLink();
    };
    if (!snapshot.tabBar) {
        auto tabBar = std::make_shared<TabBarController>(weak_from_this());
        RootViewController* const root = snapshot.root;
        // The root can present the tab bar only once its earlier screen is gone, hence the two
        // ways. The earlier screen leaves without animation, and only the arrival of the tab bar
        // follows the animated argument.
        if (!snapshot.presented) {
            root->present(tabBar, animated, openDeferredDeepLink);
        } else {
            // Dismissing from what the root presents takes away what that presents, or the
            // presented controller itself.
            snapshot.presented->dismiss(
                false, boundTo(root, [root, tabBar, animated, openDeferredDeepLink] {
                    root->present(tabBar, animated, openDeferredDeepLink);
                }));
        }
        return true;
    }
    // With the tab bar already uncovered there is nothing to do, and the deferred deep link is not
    // opened from here.
    ui::ViewController* covering = snapshot.tabBar->presentedViewController();
    if (!covering)
        return false;
    // A controller of this class stays up while anything else over the tab bar is dismissed. The
    // test goes by the class name from the meta-object, so renaming the class would change the
    // outcome without a compile error.
    if (QString::fromLatin1(covering->metaObject()->className()) !=
        u"AVFullScreenViewController"_qs) {
        snapshot.tabBar->dismiss(animated, openDeferredDeepLink);
        return false;
    }
    // Dismissing acts on what this controller presents, or on the controller itself when it
    // presents nothing. The check keeps the second case from closing the full-screen controller.
    if (covering->presentedViewController())
        covering->dismiss(animated);
    // No dismissal of the tab bar's cover runs here, so there is no completion to open the link
    // from; the flag leaves that to the tab bar's next appearance.
    snapshot.tabBar->setShowDefferedDeepLinkOnViewAppeared(true);
    return false;
}

bool ApplicationRouter::showLanding(const Snapshot& snapshot, bool animated) {
    auto landing = std::make_shared<LandingViewController>(*screenServices().clients.bootstrap);
    landing->setApplicationRouter(shared_from_this());
    snapshot.root->present(landing, animated);
    return true;
}

bool ApplicationRouter::showProgramList(const Snapshot& snapshot, const Context& context) {
    // The programs must come with the context, as nothing is fetched here. Only a missing entry is
    // refused; an empty list still opens the screen.
    const std::optional<QList<Program>> programs =
        context.get(ApplicationRouterContextKey::programs);
    if (!programs)
        return false;
    auto list = std::make_shared<ZRProgramListViewController>();
    list->setPrograms(*programs);
    list->setApplicationRouter(shared_from_this());
    snapshot.root->present(std::make_shared<ui::NavigationController>(list), false);
    return true;
}

bool ApplicationRouter::showProgramChooser(const Snapshot& snapshot, bool switching,
                                           bool animated) {
    std::optional<ProgramsListAPIParams> stored;
    // Switching reuses the parameters kept in the session. Without them the request fails before
    // any controller is built, whereas a first selection goes on with none.
    if (switching) {
        stored = session_.programsListAPIParams();
        if (!stored)
            return false;
    }
    const ScreenClients clients = screenServices().clients;
    MultitenantController::Services services;
    services.discoveryApi = clients.discovery;
    services.multitenantApi = clients.multitenant;
    auto controller = std::make_shared<MultitenantController>(stored, std::move(services));
    controller->setApplicationRouter(shared_from_this());
    auto navigation = std::make_shared<MultitenantNavigationController>(controller);
    // The navigation controller is built around the module controller, so the link back can be set
    // only afterwards. It is a plain pointer, which keeps the two from owning each other.
    controller->setNavigationController(navigation.get());
    if (switching)
        return switchProgram(snapshot, controller, navigation);
    // Over whatever is presented last: the root's own screen or what covers it.
    ui::ViewController* presenter = snapshot.root;
    while (presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    presenter->present(navigation, animated);
    controller->start();
    return true;
}

bool ApplicationRouter::switchProgram(const Snapshot& snapshot,
                                      const std::shared_ptr<MultitenantController>& controller,
                                      const std::shared_ptr<ui::ViewController>& navigation) {
    // The chooser replaces what the tab bar shows over itself (the side menu the switch was
    // chosen in) and comes in over the tab bar; with nothing over the root it is not shown.
    ui::ViewController* const over = snapshot.presented;
    // Returning true here means the request was accepted, not that the chooser is on screen.
    if (!over)
        return true;
    // The callback holds shared pointers to the controller and its navigation, which keeps both
    // alive until the dismissal below has finished; by then this function has long returned.
    auto show = boundTo(over, [over, controller, navigation] {
        over->present(navigation, true);
        controller->start();
    });
    if (ui::ViewController* covering = over->presentedViewController())
        covering->dismiss(true, show);
    else
        show();
    return true;
}

bool ApplicationRouter::invite(const Snapshot& snapshot) {
    // The walk follows presented controllers only and does not go into tabs or stacks, so over a
    // plain tab bar the result is the tab bar itself.
    ui::ViewController* top = snapshot.root;
    while (top->presentedViewController())
        top = top->presentedViewController();
    const ScreenClients clients = screenServices().clients;
    // The clients are captured by value because the action may start from the completion of a
    // dismissal, after this function has returned.
    const auto start = [clients](ui::ViewController* presenter) {
        InviteToProgramAction(*clients.invites).invite(presenter->shared_from_this());
    };
    // The side menu goes first; the sheet then shows over what the menu covered.
    if (dynamic_cast<SideMenuViewController*>(top) && top->presentingViewController()) {
        // The controller beneath is read before the menu is dismissed, because the menu no longer
        // has a presenter afterwards.
        ui::ViewController* const below = top->presentingViewController();
        top->dismiss(true, boundTo(below, [below, start] { start(below); }));
        return true;
    }
    start(top);
    return true;
}

bool ApplicationRouter::selectSubmit(const Snapshot& snapshot, const Context& context) {
    // The tab is offered only when the session's program allows mobile submission, so a request
    // arriving from a link is refused under the same rule.
    const std::optional<Program>& program = session_.program();
    if (!snapshot.tabBar || !program || !program->allowMobileSubmission)
        return false;
    if (!snapshot.tabBar->selectTab(Tab::submit))
        return false;
    // A link handed over opens in the composer on the submit tab, over its landing.
    const std::optional<QUrl> link = context.get(ApplicationRouterContextKey::url);
    // Read after the tab was selected, so this is the submit tab's stack and not the one in the
    // snapshot.
    auto* stack =
        dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
    auto* landing =
        stack && !stack->viewControllers().empty()
            ? dynamic_cast<SubmissionLandingViewController*>(stack->viewControllers().front().get())
            : nullptr;
    // The stack goes back to its landing without animation before the composer opens, so the
    // composer does not come up over a screen left from an earlier visit. With no link, selecting
    // the tab is all that is done and the call still succeeds.
    if (link && landing) {
        stack->popToRootViewController(false);
        landing->moduleController().showLinkView(link->toString());
    }
    return true;
}

bool ApplicationRouter::showSubmissions(const Context& context, bool animated) {
    const std::optional<std::shared_ptr<ui::ViewController>> target =
        context.get(ApplicationRouterContextKey::navigationController);
    // The stack to push on is named by the context, not taken from the selected tab. A missing
    // entry, a null pointer and a controller that is not a navigation controller all end up null
    // here and are refused together.
    auto* navigation = target ? dynamic_cast<ui::NavigationController*>(target->get()) : nullptr;
    const std::optional<SubmissionSummaryContentState> state =
        context.get(ApplicationRouterContextKey::submissionState);
    if (!navigation || !state)
        return false;
    auto screen = std::make_shared<SubmissionSummaryPostsViewController>(
        *state, screenServices().clients.feeds);
    screen->setApplicationRouter(weak_from_this());
    navigation->pushViewController(screen, animated);
    return true;
}

ui::NavigationController* ApplicationRouter::tabStack(const Snapshot& snapshot, Tab tab) {
    if (!snapshot.tabBar)
        return nullptr;
    const auto& stacks = snapshot.tabBar->viewControllers();
    // The tabs a member has decide the positions: without the submit tab, the assistant and
    // the profile sit one place earlier than their raw values.
    const std::optional<QList<Tab>>& tabs = snapshot.tabBar->enabledTabs();
    // indexOf() gives -1 for a tab the member does not have, and as size_t that becomes the
    // largest value, so the one bounds check below covers it. With the tabs home, explore and
    // profile, the profile is at position 2 and gets the third stack, while submit gives null.
    const auto position = size_t(tabs ? tabs->indexOf(tab) : -1);
    return position < stacks.size()
               ? dynamic_cast<ui::NavigationController*>(stacks[position].get())
               : nullptr;
}

// Looks at the first controller of the stack, the tab's own page, whatever has been pushed above
// it. Null also covers a page of another type, so callers need only one check.
template <typename Screen> Screen* ApplicationRouter::rootScreen(ui::NavigationController* stack) {
    if (!stack || stack->viewControllers().empty())
        return nullptr;
    return dynamic_cast<Screen*>(stack->viewControllers().front().get());
}

bool ApplicationRouter::showExplore(const Snapshot& snapshot, const Context& context,
                                    bool animated) {
    ui::NavigationController* stack = tabStack(snapshot, Tab::explore);
    // The page is looked up before the tab is selected, so a refusal here leaves the member where
    // they were.
    auto* explore = rootScreen<ExploreViewController>(stack);
    if (!explore)
        return false;
    // Set on every visit, so a visit without a profile id does not keep the origin of an earlier
    // one.
    explore->setOriginatedFromProfileId(context.get(ApplicationRouterContextKey::profileId));
    return showRootOfTab(snapshot, Tab::explore, *stack, animated);
}

bool ApplicationRouter::openAssistant(ApplicationRouterDestination destination,
                                      const Snapshot& snapshot, const Context& context,
                                      bool animated) {
    if (!snapshot.tabBar)
        return false;
    // The assistant's position depends on whether the submit tab is there, so the stack is
    // the one selected, not the one at the tab's raw value.
    snapshot.tabBar->selectTab(Tab::assistant);
    auto* stack =
        dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
    auto* landing = rootScreen<AssistantLandingViewController>(stack);
    if (!landing)
        return false;
    // Notifications and search are opened by the landing's module controller, without popping
    // here. The plain assistant destination only returns the stack to its landing.
    switch (destination) {
    case ApplicationRouterDestination::notifications:
        landing->moduleController()->showNotifications();
        return true;
    case ApplicationRouterDestination::assistantSearch:
        // Two fallbacks apply: a missing subject is read as "default", and a subject that names no
        // search type becomes searchDefault. The search therefore opens whatever the context
        // holds.
        landing->moduleController()->showSearch(
            fromRawValue<AssistantSearchType>(
                context.get(ApplicationRouterContextKey::assistantSubject).value_or(u"default"_qs))
                .value_or(AssistantSearchType::searchDefault));
        return true;
    default:
        stack->popToRootViewController(animated);
        return true;
    }
}

// Needs a tab bar in the snapshot; callers are sure of one because tabStack() gives no stack
// without it. When the tab cannot be selected, its stack is left as it was.
bool ApplicationRouter::showRootOfTab(const Snapshot& snapshot, Tab tab,
                                      ui::NavigationController& stack, bool animated) {
    // What the member opened on the tab before goes, so that what follows acts on the page
    // that shows.
    if (!snapshot.tabBar->selectTab(tab))
        return false;
    stack.popToRootViewController(animated);
    return true;
}

bool ApplicationRouter::showBookmarks(const Snapshot& snapshot, const Context& context,
                                      bool animated) {
    if (!snapshot.tabBar)
        return false;
    // The bookmarks belong to the profile tab.
    snapshot.tabBar->selectTab(Tab::profile);
    auto* stack =
        dynamic_cast<ProfileNavigationController*>(snapshot.tabBar->selectedViewController());
    if (!stack)
        return false;
    // Popping first puts the bookmarks directly above the profile page, so going back from them
    // leads there, and repeated requests do not pile up bookmark screens.
    stack->popToRootViewController(animated);
    auto screen = std::make_shared<BookmarksViewController>(
        context.get(ApplicationRouterContextKey::bookmarkSorting), screenServices().clients.feeds);
    screen->setApplicationRouter(weak_from_this());
    stack->pushViewController(screen, animated);
    return true;
}

bool ApplicationRouter::showProfile(const Snapshot& snapshot, const Context& context) {
    using Key = ApplicationRouterContextKey;
    if (!snapshot.selectedTab)
        return false;
    const std::optional<ProfileModel>& own = session_.profile();
    // With no profile in the session nobody counts as the member, so any given id opens a pushed
    // profile screen.
    const auto isOwn = [&own](qint64 userId) { return own && own->userId == userId; };
    std::shared_ptr<ProfileViewController> screen;
    // A reaction takes precedence, and the profile id is read only without one. If the member's id
    // is 7, a reaction by user 9 pushes that user's profile, while one by user 7 leaves screen
    // null and leads to the profile tab. A context with neither key leads there too.
    if (const std::optional<ReactionModel> reaction = context.get(Key::reaction)) {
        if (!isOwn(reaction->userId))
            screen = ProfileViewController::make(*reaction, shared_from_this());
    } else if (const std::optional<qint64> profileId = context.get(Key::profileId);
               profileId && !isOwn(*profileId)) {
        screen = ProfileViewController::make(*profileId, shared_from_this());
    }
    if (screen) {
        snapshot.selectedTab->pushViewController(screen, true);
        return true;
    }
    // The member's own profile is the profile tab.
    if (snapshot.tabBar && snapshot.tabBar->selectTab(Tab::profile)) {
        auto* stack =
            dynamic_cast<ui::NavigationController*>(snapshot.tabBar->selectedViewController());
        // Only a stack with something above its first page is popped, so the profile tab shows the
        // profile itself.
        if (stack && stack->viewControllers().size() > 1)
            stack->popToRootViewController(true);
    }
    return true;
}

bool ApplicationRouter::showOrganizationMenu(const Snapshot& snapshot) {
    ui::SideMenuManager& menus = ui::SideMenuManager::defaultManager();
    auto* home = rootScreen<HomeViewController>(tabStack(snapshot, Tab::home));
    // The order matters: selecting the tab comes last, so the member is moved to home only when
    // the page and the menu are both there. A home page found through tabStack() also proves that
    // the tab bar used here is not null.
    if (!home || !menus.leftMenuNavigationController() || !snapshot.tabBar->selectTab(Tab::home))
        return false;
    menus.presentLeftMenu(home, true);
    return true;
}

bool ApplicationRouter::openChannel(const Snapshot& snapshot, const Context& context,
                                    bool animated) {
    const std::optional<FeedSource> source = context.get(ApplicationRouterContextKey::feedSource);
    if (!source || !snapshot.selectedTab)
        return false;
    // The page gets a source of its own, copied from the context, so it does not depend on the
    // context living on after this call.
    auto page = std::make_shared<ChannelViewController>(std::make_shared<const FeedSource>(*source),
                                                        screenServices().clients.feeds);
    page->setApplicationRouter(weak_from_this());
    snapshot.selectedTab->pushViewController(page, animated);
    return true;
}

// Stores a finished sign-in in the session and starts the root again. The result is false on every
// path, so a caller cannot learn from it whether the sign-in took place.
bool ApplicationRouter::signIn(const Context& context) {
    using Key = ApplicationRouterContextKey;
    const std::optional<QString> sessionId = context.get(Key::sessionId);
    const std::optional<Program> program = context.get(Key::program);
    if (!sessionId || !program)
        return false;
    // The logout comes before the new values are stored, so it acts on the earlier program's
    // session and not on the one being set up. From program 5 to program 8 it runs; signing in to
    // 5 again skips it.
    if (session_.program() && session_.program()->programId != program->programId)
        logout_(LogoutReason::switchToNewProgram);
    session_.setProgram(program);
    session_.setSessionId(sessionId);
    // The presence of the key decides, not the value stored under it.
    session_.setSsoSession(context.contains(Key::isSsoSession));
    // A separate navigation takes a new snapshot, and showRoot() then dismisses what is presented
    // and runs the start-up with the session stored above.
    navigateWithContextKeys(ApplicationRouterDestination::root);
    return false;
}

bool ApplicationRouter::openFeed(ApplicationRouterDestination destination, const Snapshot& snapshot,
                                 const Context& context, bool animated) {
    using Key = ApplicationRouterContextKey;
    if (!snapshot.tabBar)
        return false;
    if (destination == ApplicationRouterDestination::home) {
        ui::NavigationController* stack = tabStack(snapshot, Tab::home);
        auto* home = rootScreen<HomeViewController>(stack);
        // Home must be showing its own page before it is scrolled or filtered, so the tab is
        // selected and popped first. If that fails, neither of the two steps below is tried.
        if (!home || !showRootOfTab(snapshot, Tab::home, *stack, animated))
            return false;
        if (context.contains(Key::scrollToTop))
            home->scrollCurrentFeedToTop();
        if (const auto filterType = context.get(Key::feedFilterType))
            home->selectFeedFilter(*filterType);
        return true;
    }
    if (!snapshot.selectedTab)
        return false;
    std::shared_ptr<FeedViewController> screen;
    if (destination == ApplicationRouterDestination::feedItem) {
        const std::optional<qint64> itemId = context.get(Key::feedItemId);
        // The program may be left out when it is the current one: an item id of 42 alone, with
        // program 5 in the session, opens item 42 of program 5. Without an id from either place
        // the request is refused.
        std::optional<qint64> programId = context.get(Key::programId);
        if (!programId && session_.program())
            programId = session_.program()->programId;
        if (!itemId || !programId)
            return false;
        screen = std::make_shared<SingleItemFeedViewController>(
            *programId, *itemId, context.get(Key::campaignToken), context.get(Key::location),
            context.get(Key::isContentId).value_or(false), screenServices().clients.feeds);
    } else {
        // Posts belong to a member, and there is no fallback to the member's own profile: the id
        // has to be in the context.
        const std::optional<qint64> profileId = context.get(Key::profileId);
        if (!profileId)
            return false;
        screen = std::make_shared<PostsViewController>(*profileId, screenServices().clients.feeds);
    }
    screen->setApplicationRouter(weak_from_this());
    snapshot.selectedTab->pushViewController(screen, animated);
    return true;
}

// Finds a login that is already open, wherever it was shown. The places are tried in order: the
// top of the presented stack, the presented controller itself, the top of a stack presented over
// that, and last the top-most visible controller. Places that do not exist give null, which the
// cast passes over.
ZRLoginModuleController* ApplicationRouter::loginModule(const Snapshot& snapshot) {
    const auto navigationTop = [](ui::ViewController* controller) -> ui::ViewController* {
        auto* navigation = dynamic_cast<ui::NavigationController*>(controller);
        return navigation ? navigation->topViewController() : nullptr;
    };
    ui::ViewController* multitenant =
        snapshot.presented ? snapshot.presented->presentedViewController() : nullptr;
    for (ui::ViewController* candidate :
         {navigationTop(snapshot.presented), snapshot.presented, navigationTop(multitenant),
          findTopViewController(snapshot.root)}) {
        if (auto* module = dynamic_cast<ZRLoginModuleController*>(candidate))
            return module;
    }
    return nullptr;
}

bool ApplicationRouter::openLogin(const Snapshot& snapshot, const Context& context, bool animated) {
    using Key = ApplicationRouterContextKey;
    // Only one login is open at a time; a request made while one is found is refused, and its
    // token and program are not used.
    if (loginModule(snapshot))
        return false;
    const std::optional<Program> program = context.get(Key::program);
    if (!program)
        return false;
    ui::ViewController* presenter = snapshot.root;
    // Both a missing entry and a null pointer leave the root as presenter. A navigation controller
    // gets the login pushed on its stack, and any other presenter shows it over itself.
    if (const auto given = context.get(Key::navigationController); given && *given)
        presenter = given->get();
    const QString token = context.get(Key::resetPasswordToken).value_or(QString());
    auto module = std::make_shared<ZRLoginModuleController>(shared_from_this(), *program, token);
    module->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = dynamic_cast<ui::NavigationController*>(presenter))
        navigation->pushViewController(module, animated);
    else
        presenter->present(module, animated);
    return true;
}

bool ApplicationRouter::openSingleSignOn(const Snapshot& snapshot, const Context& context,
                                         bool animated) {
    using Key = ApplicationRouterContextKey;
    // Single sign-on continues an open login, so without a login module it is refused. Its page
    // joins the stack the login is in; a login outside any stack presents it in a new one, so that
    // the page has a navigation controller either way.
    ZRLoginModuleController* module = loginModule(snapshot);
    const std::optional<Program> program = context.get(Key::program);
    const std::optional<QUrl> url = context.get(Key::url);
    if (!module || !program || !url)
        return false;
    auto screen = std::make_shared<SsoViewController>(*url, *program, shared_from_this());
    screen->setHidesBottomBarWhenPushed(true);
    if (ui::NavigationController* navigation = module->navigationController())
        navigation->pushViewController(screen, animated);
    else
        module->present(std::make_shared<ui::NavigationController>(screen), animated);
    return true;
}

bool ApplicationRouter::resetPassword(const Context& context) {
    using Key = ApplicationRouterContextKey;
    const std::optional<QUrl> url = context.get(Key::url);
    // The program is derived from the link's address, while the token comes separately in the
    // context. Without an address there is no program, so the check below covers all three.
    const std::optional<Program> program = url ? session_.programFromDeepLink(*url) : std::nullopt;
    const std::optional<QString> token = context.get(Key::resetPasswordToken);
    if (!program || !token)
        return false;
    // A login that is already on top is restarted with the token and program in place. Otherwise a
    // new one is requested through the login destination, which reads the same two values from its
    // context.
    if (auto* module = dynamic_cast<ZRLoginModuleController*>(topMostVisibleViewController())) {
        module->restart(*token, *program);
        return true;
    }
    navigateWithContextKeys(
        ApplicationRouterDestination::login,
        ApplicationRouterTypedContext{{Key::resetPasswordToken, *token}, {Key::program, *program}});
    return true;
}

bool ApplicationRouter::confirmEmail(const Context& context, bool animated) {
    const std::optional<QUrl> url = context.get(ApplicationRouterContextKey::url);
    // As in resetPassword(), the program is found from the link. The screen is then presented over
    // whatever is visible, so neither a tab bar nor a login has to be open.
    const std::optional<Program> program = url ? session_.programFromDeepLink(*url) : std::nullopt;
    ui::ViewController* top = topMostVisibleViewController();
    if (!program || !top)
        return false;
    top->present(std::make_shared<ZRLoginEmailConfirmationViewController>(*url, *program,
                                                                          shared_from_this()),
                 animated);
    return true;
}

bool ApplicationRouter::showContentItem(const Snapshot& snapshot, const Context& context,
                                        bool animated) {
    using Key = ApplicationRouterContextKey;
    const auto item = context.get(Key::feedItem);
    // An absent entry and an entry holding a null item are different cases, and both are refused
    // before the item is read.
    if (!snapshot.selectedTab || !item || !*item)
        return false;
    // A video the app plays itself plays in its card (or in the native player destination);
    // the in-app browser would open over the playing card.
    if (const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item->get());
        video && video->isNativeVideo())
        return false;
    // The delegate is optional: without one the screens are given a null pointer and still open.
    const auto actions = context.get(Key::delegate);
    // Image items show full screen over everything; the others open on the tab.
    if ((*item)->type == ZRFeedItemType::content_image) {
        auto screen =
            std::make_shared<ImageContentViewController>(*item, actions.value_or(nullptr));
        snapshot.selectedTab->present(screen, animated);
        return true;
    }
    auto screen = std::make_shared<WebContentViewController>(*item, actions.value_or(nullptr));
    screen->setHidesBottomBarWhenPushed(true);
    snapshot.selectedTab->pushViewController(screen, animated);
    return true;
}

bool ApplicationRouter::showNativeVideo(const Context& context, bool animated) {
    using Key = ApplicationRouterContextKey;
    // A missing item, a null item and an item that is not a video all give a null pointer, so the
    // one check below refuses all three. The player is presented over the top-most controller and
    // needs no tab bar.
    const auto video =
        std::dynamic_pointer_cast<ZRFeedVideoItem>(context.get(Key::feedItem).value_or(nullptr));
    ui::ViewController* top = topMostVisibleViewController();
    if (!video || !top)
        return false;
    auto screen = std::make_shared<NativeVideoViewController>(
        true, NativeVideoServices{screenServices().clients.videos, nullptr});
    screen->setItem(video);
    top->present(screen, animated);
    return true;
}

bool ApplicationRouter::showLikesList(const Snapshot& snapshot, const Context& context,
                                      bool animated) {
    using Key = ApplicationRouterContextKey;
    const auto item = context.get(Key::feedItem);
    if (!snapshot.selectedTab || !item || !*item)
        return false;
    // Without reactions in the context the screen starts from an empty list; only the item is
    // required.
    const QList<ReactionModel> likers =
        context.get(Key::reactions).value_or(QList<ReactionModel>());
    auto screen = std::make_shared<LikesListViewController>(
        *item, std::vector<ReactionModel>(likers.begin(), likers.end()), weak_from_this());
    screen->setHidesBottomBarWhenPushed(true);
    snapshot.selectedTab->pushViewController(screen, animated);
    return true;
}

bool ApplicationRouter::showComments(const Snapshot& snapshot, const Context& context,
                                     bool animated) {
    using Key = ApplicationRouterContextKey;
    if (!snapshot.tabBar)
        return false;
    std::optional<QUrl> url = context.get(Key::commentsUrl);
    // With the tab bar there, a missing or invalid address opens nothing, yet the request counts
    // as handled and gives true. Only a missing tab bar gives false.
    if (!url || !url->isValid() || !snapshot.selectedTab)
        return true;
    // Where the member came from travels with the page's address: the location, and the
    // channel or member whose feed it was.
    QUrlQuery query(*url);
    // The query starts from the items already in the address, so they are kept when it is set
    // again below. An address that carries a=1 and a location of "home" ends up with both a=1 and
    // location_data[location] set to home.
    if (const std::optional<QString> location = context.get(Key::location))
        query.addQueryItem(u"location_data[location]"_qs, *location);
    if (const std::optional<FeedSource> source = context.get(Key::feedSource)) {
        // A channel feed is described by the channel's id and name, with an empty id when the
        // channel has none. Any other source is described by its advocate id; without one, only
        // the location is added.
        if (source->type == FeedType::channel && source->channel) {
            query.addQueryItem(u"location_data[content_channel_id]"_qs,
                               source->channel->stringId().value_or(QString()));
            query.addQueryItem(u"location_data[content_channel_name]"_qs, source->channel->name);
        } else if (source->advocateId) {
            query.addQueryItem(u"location_data[profile_id]"_qs,
                               QString::number(*source->advocateId));
        }
    }
    url->setQuery(query);
    auto screen = std::make_shared<CommentsViewController>();
    screen->setUrl(*url);
    screen->setHidesBottomBarWhenPushed(true);
    snapshot.selectedTab->pushViewController(screen, animated);
    return true;
}

// The first two callbacks look the controller up when they are called, so a screen reads the
// monitor as it is then. The logout handed out is this router's own, which means a router built
// with another logout passes that one on to its screens.
ScreenServices ApplicationRouter::screenServices() const {
    return {
        []() -> const net::Reachability* { return ApplicationController::shared().reachability(); },
        [] { ApplicationController::shared().displayReachabilityError(); }, logout_,
        [] { NotificationsRequestManager::shared().requestAfterFirstLoginIfNeeded(); },
        appClients()};
}

// The initialisers are matched by position, so a new client has to be added at the place its
// member has in ScreenClients. The function has no router to ask, so the clients that need a
// session get the shared one, even when a router was built with another.
const ScreenClients& ApplicationRouter::appClients() {
    // Made on first use and never released, like the shared clients it holds.
    static const ScreenClients* clients = new ScreenClients{
        &Storage::shared(),
        ZRFeedAPIFactory::shared(),
        &ContentChannelsAPI::shared(),
        &ZRReactionsAPIFactory::shared(),
        &ZRResponsesAPI::shared(),
        &ZROnboardingAPI::shared(),
        std::make_shared<ProgramMembershipAPI>(APIClientV2::shared(),
                                               SessionCache::sharedInstance()),
        std::make_shared<TrackableLinksAPI>(APIClientV2::shared()),
        std::make_shared<MobileEngagementsAPI>(APIClientV2::shared()),
        &InviteAPI::shared(),
        &BootstrapAPI::shared(),
        std::make_shared<DiscoveryAPI>(APIClientV2::shared()),
        std::make_shared<MultitenantAPI>(APIClientUnversioned::shared()),
        BiometricAPI::shared(),
        &ZRVideoLoader::shared(),
        &Persister::shared(),
        APIClientUnversioned::shared(),
        APIClientV1::shared(),
        std::make_shared<ProfileAPI>(APIClientV2::shared(), SessionCache::sharedInstance())};
    return *clients;
}

} // namespace ferrolin
