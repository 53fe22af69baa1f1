/*
 * Keeps one view controller stack per enabled tab and rebuilds them all when the number of enabled
 * tabs changes. Loading the view and returning to the foreground both start refreshProgramData,
 * which fetches the program, reloads the tabs, fetches the membership and then sets the assistant
 * badge. The list in enabledTabs_ is shared by selection, badge and building, and a tab's position
 * in it serves as its index among the view controllers. Tab taps pass through shouldSelect, then
 * didSelect, with a crossfade whose lifetime blocks further taps.
 */
#include "Application/TabBarController.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV2.h"
#include "API/AssistantAPI.h"
#include "API/ContentChannelsAPI.h"
#include "API/ProgramsAPI.h"
#include "Application/ApplicationController.h"
#include "Application/NotificationsRequestManager.h"
#include "Application/SubmissionModuleFactory.h"
#include "Application/TabStacks.h"
#include "Application/ZRApplicationBadgeController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/Home/HomeViewControllerAssembler.h"
#include "Controllers/Profile/ProfileNavigationController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/HexString.h"
#include "Lib/SessionCache.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Views/CountBadgeText.h"
#include "Views/CrossfadeAnimationController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ferrolin {

namespace {

// Posted by shouldSelect; observers have to register under this exact string.
const QString tabBarVideoPauseNotification = u"NativeVideoPauseNotification"_qs;

} // namespace

TabBarController::TabBarController(std::weak_ptr<ApplicationRouterProtocol> applicationRouter)
    : applicationRouter_(std::move(applicationRouter)),
      programMembershipAPI_(std::make_shared<ProgramMembershipAPI>(
          APIClientV2::shared(), SessionCache::sharedInstance())) {}

// The observer callbacks capture this as a plain pointer, so they must be gone before the object
// is, or the next change of application state would call into freed memory.
TabBarController::~TabBarController() {
    for (const auto token : observers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

// Filled from the session on first use and then kept; reloadTabs replaces it. A session change
// therefore shows here only after a reload.
const QList<Tab>& TabBarController::tabs() {
    if (!enabledTabs_)
        enabledTabs_ = Tabs::memberTabs(SessionCache::sharedInstance());
    return *enabledTabs_;
}

// Returns null when nothing is selected or the selected controller is no navigation controller.
// Callers feed the result to dynamic_cast, which passes null through.
ui::ViewController* TabBarController::currentTopViewController() const {
    if (auto* navigation = dynamic_cast<ui::NavigationController*>(selectedViewController()))
        return navigation->topViewController();
    return nullptr;
}

// With nothing presented the call ends here and completion does not run.
void TabBarController::dismiss(bool animated, const std::function<void()>& completion) {
    if (presentedViewController())
        ui::TabBarController::dismiss(animated, completion);
}

void TabBarController::viewDidLoad() {
    ui::TabBarController::viewDidLoad();
    view()->setBackgroundColor(ColorPalette::tabBarBody);
    addApplicationStateObservers();
    // The first build uses what the session already holds, so the tabs need not wait for the
    // network; the refresh on the next line then corrects them.
    reloadTabs();
    refreshProgramData();
    NotificationsRequestManager::shared().refreshPushRegistration();
}

void TabBarController::viewDidAppear(bool animated) {
    ui::TabBarController::viewDidAppear(animated);
    if (showDefferedDeepLinkOnViewAppeared_) {
        // Cleared before the link is opened, so that if opening it makes this view appear again,
        // the link is not opened twice.
        showDefferedDeepLinkOnViewAppeared_ = false;
        ApplicationController::shared().openDeferredDeepLink();
    }
}

int TabBarController::supportedInterfaceOrientations() const {
    // Content screens decide their own rotation when they join the app; until then only
    // portrait.
    return ui::Portrait;
}

void TabBarController::addApplicationStateObservers() {
    foundation::NotificationCenter& center = foundation::NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(
        ui::Application::didBecomeActiveNotification, nullptr,
        [this](const foundation::Notification&) { applicationDidBecomeActive(); }));
    observers_.push_back(center.addObserver(
        ui::Application::didEnterBackgroundNotification, nullptr,
        [this](const foundation::Notification&) { applicationDidEnterBackground(); }));
}

// Brings the stacks in line with the session. Only the counts are compared: with five stacks and
// five enabled tabs nothing is rebuilt, and each stack keeps the screens pushed on it. The paths
// that do not animate call completion before returning, the animated one later, so callers must
// not count on either timing.
void TabBarController::reloadTabs(const std::function<void()>& completion) {
    enabledTabs_ = Tabs::memberTabs(SessionCache::sharedInstance());
    const qsizetype count = static_cast<qsizetype>(viewControllers().size());
    ui::Window* keyWindow = ui::Application::shared().keyWindow();
    // Without a key window nothing is built, yet completion still runs; code that follows has to
    // allow for an empty controller list.
    if (!keyWindow || count == enabledTabs_->size()) {
        if (completion)
            completion();
        return;
    }
    // The first build has no old bar to slide away, so it happens at once.
    if (count == 0) {
        setupTabs();
        if (completion)
            completion();
        return;
    }
    // Both values are copied into the closures because they run after this method has returned.
    // Adding the bar's height to the bottom edge pushes the bar out of sight: in a window 800
    // points high with a 50 point bar, the view becomes 850 high and the bar sits from 800 to 850.
    const QRectF windowFrame = keyWindow->frame();
    const double barHeight = tabBar()->frame().height();
    ui::animate(
        tabBarSlideDuration,
        boundTo(this, [this, windowFrame,
                       barHeight] { view()->setFrame(windowFrame.adjusted(0, 0, 0, barHeight)); }),
        boundTo(this, [this, windowFrame, completion](bool) {
            // The stacks are swapped while the bar is outside the window, then the view returns to
            // the window's frame. Completion runs once the new stacks are in place, while the bar
            // is still sliding back.
            setupTabs();
            ui::animate(tabBarSlideDuration,
                        boundTo(this, [this, windowFrame] { view()->setFrame(windowFrame); }));
            if (completion)
                completion();
        }));
}

bool TabBarController::selectTab(Tab tab) {
    const qsizetype position = tabs().indexOf(tab);
    // indexOf gives -1 for a tab that is not enabled. The upper bound covers an enabled tab whose
    // stack is not built yet, as when reloadTabs found no key window.
    if (position < 0 || position >= static_cast<qsizetype>(viewControllers().size()))
        return false;
    setSelectedIndex(static_cast<int>(position));
    return true;
}

// The steps are nested because each needs the one before it: a missing program or a failed
// membership request ends the chain and leaves tabs and badge as they were.
void TabBarController::refreshProgramData() {
    ProgramsAPI::shared().getCurrentProgram(boundTo(
        this, [this](const std::optional<Program>& program, const std::optional<ZRAPIError>&) {
            if (!program)
                return;
            reloadTabs(boundTo(this, [this] {
                programMembershipAPI_->getCurrentMembership(
                    boundTo(this, [this](const ProgramMembershipAPIProtocol::Result& result) {
                        const auto* membership = std::get_if<ProgramMembership>(&result);
                        if (!membership)
                            return;
                        // The badge goes on the rebuilt stacks: the reload rebuilds at once
                        // when nothing is on screen, else when the bar has slid out.
                        const ProgramMembership stored = *membership;
                        reloadTabs(boundTo(this, [this, stored] { updateAssistantBadge(stored); }));
                    }));
            }));
        }));
    // Starts straight away, independent of the chain above and of its outcome.
    ContentChannelsAPI::shared().fetchChannels();
}

void TabBarController::updateAssistantBadge(const ProgramMembership& membership) {
    const qsizetype position = tabs().indexOf(Tab::assistant);
    if (position < 0 || position >= static_cast<qsizetype>(viewControllers().size()))
        return;
    // A membership without a count passes nullopt, which replaces an earlier badge instead of
    // leaving a stale number.
    viewControllers()[position]->tabBarItem().setBadgeValue(
        membership.unreadNotificationCount ? countBadgeText(*membership.unreadNotificationCount)
                                           : std::nullopt);
}

// With a badge number below 1 there is nothing to clear, and the request to the service is spared.
// Otherwise the count is reset both there and on the application's badge.
void TabBarController::resetUnreadHighlightsBadge() {
    if (ZRApplicationBadgeController::badgeNumber() < 1)
        return;
    programMembershipAPI_->resetUnreadHighlights();
    ZRApplicationBadgeController::resetBadgeNumber();
}

std::shared_ptr<ui::ViewController>
TabBarController::makeStack(Tab tab, const std::shared_ptr<ApplicationRouterProtocol>& router,
                            const std::optional<Program>& program) {
    // Each tab's root screen is made here, with everything it needs. The home screen comes
    // with the organisation menu (TabStacks::setupSideMenu on its stack); every root screen is
    // wrapped by TabStacks::navigationController, the profile in its own navigation controller
    // with the item of TabStacks::setupTabBarItem.
    switch (tab) {
    case Tab::home: {
        const std::shared_ptr<ui::NavigationController> stack =
            TabStacks::navigationController(tab, makeHomeScreen(), program);
        TabStacks::setupSideMenu(*stack, router);
        return stack;
    }
    case Tab::explore:
        return TabStacks::navigationController(tab, makeExploreScreen(), program);
    case Tab::submit: {
        auto landing = SubmissionModuleFactory::makeLanding(router, SessionCache::sharedInstance());
        auto stack = TabStacks::navigationController(tab, landing, program);
        // The module can get its navigation controller only now, because the stack is created
        // around the landing screen, which already holds the module.
        landing->moduleController().setNavigationController(stack.get());
        return stack;
    }
    case Tab::assistant:
        return makeAssistantStack(router, program);
    case Tab::profile: {
        auto stack =
            std::make_shared<ProfileNavigationController>(ProfileViewController::make(router));
        stack->navigationBar()->setTranslucent(false);
        TabStacks::setupTabBarItem(tab, stack->tabBarItem(), program);
        return stack;
    }
    // Any other tab has no stack here; setupTabs leaves it out of the bar.
    default:
        return nullptr;
    }
}

// Replaces all stacks at once, so screens pushed on the old ones are lost. If the router is gone,
// the current controllers stay untouched.
void TabBarController::setupTabs() {
    const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter_.lock();
    if (!router)
        return;
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    std::vector<std::shared_ptr<ui::ViewController>> stacks;
    for (const Tab tab : tabs()) {
        // A tab without a stack takes no slot, so a tab added to Tabs::memberTabs needs a case in
        // makeStack to keep the positions in tabs() and viewControllers() equal.
        if (std::shared_ptr<ui::ViewController> stack = makeStack(tab, router, program))
            stacks.push_back(std::move(stack));
    }
    setViewControllers(std::move(stacks));

    tabBar()->setBackgroundColor(ui::Color::white(1));
    tabBar()->setBarTintColor(ColorPalette::tabControllerNavigationBarBackgroundColor);
    // Without a program, or without a secondary colour in it, nullopt is passed and ColorPalette
    // settles the tint.
    tabBar()->setTintColor(
        ColorPalette::programSecondaryColor(program ? program->secondaryColor : std::nullopt));
    tabBar()->setUnselectedItemTintColor(ColorPalette::tabIconGray);
}

std::shared_ptr<ui::ViewController>
TabBarController::makeAssistantStack(const std::shared_ptr<ApplicationRouterProtocol>& router,
                                     const std::optional<Program>& program) const {
    auto module = std::make_shared<AssistantModuleController>(nullptr, router);
    auto landing = std::make_shared<AssistantLandingViewController>(
        module, std::make_unique<AssistantLandingController>(
                    std::make_shared<AssistantAPI>(APIClientUnversioned::shared(),
                                                   SessionCache::sharedInstance()),
                    SessionCache::sharedInstance()));
    const std::shared_ptr<ui::NavigationController> stack =
        TabStacks::navigationController(Tab::assistant, landing, program);
    // Same order as for the submit tab: module, screen, stack, and last the stack handed back to
    // the module.
    module->setNavigationController(stack.get());
    return stack;
}

// The feed filters are those of the membership held when the stack is built; without a membership
// the home screen starts with none.
std::shared_ptr<ui::ViewController> TabBarController::makeHomeScreen() const {
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    return HomeViewControllerAssembler().assemble(membership ? membership->feedFilters
                                                             : std::nullopt,
                                                  Channel::defaultChannel(), applicationRouter_);
}

std::shared_ptr<ui::ViewController> TabBarController::makeExploreScreen() const {
    auto explore = std::make_shared<ExploreViewController>();
    explore->setApplicationRouter(applicationRouter_);
    return explore;
}

// Only the screen on top of the selected stack is told. The refresh follows on each activation, so
// the tabs and the assistant badge catch up with changes made while the app was away.
void TabBarController::applicationDidBecomeActive() {
    if (auto* content = dynamic_cast<TabContentProtocol*>(currentTopViewController()))
        content->applicationDidBecomeActive();
    refreshProgramData();
}

void TabBarController::applicationDidEnterBackground() {
    if (auto* content = dynamic_cast<TabContentProtocol*>(currentTopViewController()))
        content->applicationDidMoveToBackground();
}

bool TabBarController::shouldSelect(ui::ViewController* controller) {
    // The animator is held weakly, so this is true just as long as the running transition keeps it
    // alive. Refusing here keeps a second crossfade from starting over the first, and a refused
    // tap posts no pause notification either.
    if (lastTransitioningAnimation_.lock())
        return false;
    foundation::NotificationCenter::defaultCenter().post(tabBarVideoPauseNotification);
    // Tapping the current tab again scrolls a feed on top of its stack to the first row. The
    // home pager and the other root screens only hear of it through didSelectTab.
    const auto& controllers = viewControllers();
    const auto chosen =
        std::find_if(controllers.begin(), controllers.end(),
                     [controller](const auto& candidate) { return candidate.get() == controller; });
    // Selection has not changed yet at this point, so selectedIndex() is still the old tab: with
    // index 2 selected, a tap on the controller at position 2 is a repeat, one at position 3 a
    // change.
    if (chosen != controllers.end() && chosen - controllers.begin() == selectedIndex()) {
        if (auto* feed = dynamic_cast<FeedViewController*>(currentTopViewController()))
            feed->scrollToTop();
    }
    return true;
}

void TabBarController::didSelect(ui::ViewController* controller) {
    (void)controller;
    // By now the selection has changed, so the top screen is that of the tapped tab; the argument
    // is not needed.
    if (auto* content = dynamic_cast<TabContentProtocol*>(currentTopViewController()))
        content->didSelectTab();
}

std::shared_ptr<ui::AnimatedTransitioning>
TabBarController::animationControllerForTransition(ui::ViewController* from,
                                                   ui::ViewController* to) {
    (void)from, (void)to;
    auto animator = std::make_shared<CrossfadeAnimationController>();
    // Stored weakly on purpose: a strong reference would outlive the transition and make
    // shouldSelect refuse each later tap.
    lastTransitioningAnimation_ = animator;
    return animator;
}

} // namespace ferrolin
