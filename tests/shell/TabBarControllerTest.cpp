// The main tab bar: which tabs a member has, how it starts, what it does with the icon's badge
// and with dismissals, and what tapping the current tab again does.
#include "tests/shell/ShellEnvironment.h"

#include "API/ZRFeedAPIFactory.h"
#include "Application/TabBarController.h"
#include "Controllers/Feed/FeedController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/Home/HomeListViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/TabBarController/Tab.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tools/test-service/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <atomic>

using namespace ferrolin;
using namespace shelltest;

namespace {

// Most tests put a program, a membership or a profile into the shared SessionCache and then follow
// one of two paths. Either they ask Tabs or a TabBarController of their own directly, or they show
// the root window, let the router present the bar and get it back by casting the root's presented
// controller. The session is filled before the bar is presented, because the tabs are derived from
// it. Presentation, queued calls and requests end later than the call that starts them, so the
// checks on them wait first.
ProfileModel tabBarProfile() {
    return ProfileModel(5, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                        AvatarModel(std::nullopt, ui::Color::black()), false, std::nullopt);
}

class TabBarControllerTest : public ShellTest {};

TEST_F(TabBarControllerTest, TheMembersStatusTheProgramAndTheProfileDecideTheTabs) {
    struct Case {
        const char* name;
        std::optional<UserStatus> status;
        bool submission;
        bool profile;
        QList<Tab> tabs;
    };
    // Whole lists are compared, so the order of the tabs counts as well as their presence. The
    // guest row has submission and profile both true and still gets only home, explore and
    // profile: submit and assistant need an active member, and submit needs the program's
    // permission on top of that.
    const Case cases[] = {
        {"active, submitting, with profile",
         UserStatus::active,
         true,
         true,
         {Tab::home, Tab::explore, Tab::submit, Tab::assistant, Tab::profile}},
        {"active, not submitting",
         UserStatus::active,
         false,
         true,
         {Tab::home, Tab::explore, Tab::assistant, Tab::profile}},
        {"guest", UserStatus::guest, true, true, {Tab::home, Tab::explore, Tab::profile}},
        {"registering",
         UserStatus::registering,
         true,
         true,
         {Tab::home, Tab::explore, Tab::profile}},
        {"no membership", std::nullopt, true, true, {Tab::home, Tab::explore, Tab::profile}},
        {"active, no profile",
         UserStatus::active,
         true,
         false,
         {Tab::home, Tab::explore, Tab::submit, Tab::assistant}},
    };
    SessionCache& session = SessionCache::sharedInstance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // All three session values are written again on every pass, so no case inherits the
        // program, membership or profile of the one before.
        Program program = seededProgram(101);
        program.allowMobileSubmission = test.submission;
        session.setProgram(program);
        std::optional<ProgramMembership> membership;
        // No status means no membership at all, not a membership with a default status; the empty
        // optional is what then reaches the session.
        if (test.status) {
            membership.emplace();
            membership->status = *test.status;
        }
        session.setProgramMembership(membership);
        session.setProfile(test.profile ? std::optional(tabBarProfile()) : std::nullopt);
        EXPECT_EQ(Tabs::memberTabs(session), test.tabs);
    }
    // The raw values run from 0 to 4 without a gap. 5 and -1 are the nearest values outside that
    // range, and they give an empty result instead of a tab.
    for (int raw = 0; raw <= 4; ++raw)
        EXPECT_EQ(tabFromRawValue(raw), static_cast<Tab>(raw));
    EXPECT_FALSE(tabFromRawValue(5));
    EXPECT_FALSE(tabFromRawValue(-1));
}

TEST_F(TabBarControllerTest, ANewTabBarHasNoTabsYetAndWaitsForNoLink) {
    TabBarController tabBar(router);
    // The list of tabs is unset here, which is different from an empty list; code that reads it
    // must allow for a bar whose stacks are not built yet.
    EXPECT_FALSE(tabBar.enabledTabs());
    EXPECT_FALSE(tabBar.showDefferedDeepLinkOnViewAppeared());
    EXPECT_TRUE(tabBar.viewControllers().empty());
    EXPECT_EQ(tabBar.currentTopViewController(), nullptr);
    EXPECT_EQ(tabBar.supportedInterfaceOrientations(), ui::Portrait);
    // Selecting a tab that has no stack is reported by the return value, so a caller can tell that
    // nothing was selected.
    EXPECT_FALSE(tabBar.selectTab(Tab::home));
}

TEST_F(TabBarControllerTest, TheUnreadHighlightsAreResetOnlyWhenTheIconShowsABadge) {
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"s-1"_qs);
    session.setProgram(seededProgram(101));
    ProgramMembership membership;
    membership.id = 12;
    session.setProgramMembership(membership);
    TabBarController tabBar(router);
    ui::Application& application = ui::Application::shared();

    // The case without a badge has to come first: the PUT sent for a badge of 3 would stay in the
    // recorded requests and spoil the check that there are none.
    application.setApplicationIconBadgeNumber(0);
    tabBar.resetUnreadHighlightsBadge();
    // A request that must not happen cannot be waited for. Letting the queued calls run and the
    // requests under way end keeps the check from passing merely because nothing had been sent
    // yet.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/program_memberships/12").empty());

    application.setApplicationIconBadgeNumber(3);
    tabBar.resetUnreadHighlightsBadge();
    // The icon is cleared within the call itself, without waiting for the service; only the
    // request is waited for.
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(waitFor(
        [] { return !service().requestsTo("PUT", "/api/v2/program_memberships/12").empty(); }));
}

TEST_F(TabBarControllerTest, TheTabBarNeverDismissesItself) {
    showWindow();
    ASSERT_TRUE(router->navigate(ApplicationRouterDestination::tabBar));
    auto* tabBar = dynamic_cast<TabBarController*>(root()->presentedViewController());
    ASSERT_TRUE(tabBar);
    ASSERT_TRUE(waitFor([&] { return !tabBar->isBeingPresented(); }));
    bool completed = false;
    // Nothing is presented on top of the bar, so the call is swallowed: the bar stays and the
    // completion is not run either. Code that relies on the completion must not expect it in this
    // state.
    tabBar->dismiss(false, [&] { completed = true; });
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(root()->presentedViewController(), tabBar);
    EXPECT_FALSE(completed);

    // With a screen on top, the same call removes that screen and runs the completion, and the bar
    // itself stays presented by the root. The flag was still false just before, so the second
    // dismissal is what sets it.
    tabBar->present(std::make_shared<ui::ViewController>(), false);
    ASSERT_TRUE(waitFor([&] { return tabBar->presentedViewController() != nullptr; }));
    tabBar->dismiss(false, [&] { completed = true; });
    EXPECT_TRUE(waitFor([&] { return completed; }));
    EXPECT_EQ(tabBar->presentedViewController(), nullptr);
    EXPECT_EQ(root()->presentedViewController(), tabBar);
}

TEST_F(TabBarControllerTest, TappingTheCurrentTabAgainScrollsAFeedOnTopOfItsStackToTheTop) {
    signInToSeededProgram(101);
    // A returning member's start: the membership the service answers and the own profile are
    // stored, so the refreshes after the bar appears bring the same tabs and its first build of
    // the stacks is the one whose screens are held below.
    SessionCache::sharedInstance().setProgramMembership(ProgramMembership::fromJSON(
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                    "api/v2/program_memberships.json", service().baseUrl())))
            .object()
            .value(u"program_memberships")
            .toArray()
            .first()
            .toObject()));
    ASSERT_TRUE(SessionCache::sharedInstance().programMembership());
    SessionCache::sharedInstance().setProfile(tabBarProfile());
    showWindow();
    ASSERT_TRUE(router->navigate(ApplicationRouterDestination::tabBar));
    auto* tabBar = dynamic_cast<TabBarController*>(root()->presentedViewController());
    ASSERT_TRUE(tabBar);
    // Scrolls down once the table has laid out enough rows to scroll that far.
    const auto scrolledDown = [](ui::TableView* table) {
        return waitFor([table] {
            table->layoutIfNeeded();
            table->setContentOffset(QPointF(0, 600));
            return table->contentOffset().y() == 600;
        });
    };
    const auto atTop = [](ui::TableView* table) {
        // The first visible row is compared, not the offset. A table that shows no rows yet does
        // not count as being at the top.
        const std::vector<ui::IndexPath> rows = table->indexPathsForVisibleRows();
        return !rows.empty() && rows.front() == ui::IndexPath::forRow(0, 0);
    };

    // The home pager on top: its page stays where it is, and hears of the tap only as a
    // selection (the page's feed is the pager's to scroll).
    auto* home = dynamic_cast<HomeViewController*>(tabBar->currentTopViewController());
    ASSERT_TRUE(home);
    // The pager may have no current index yet, in which case its first page is taken.
    auto* page = dynamic_cast<HomeListViewController*>(
        home->tabItems().at(size_t(home->currentIndex().value_or(0))).viewController.get());
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->tableView()->numberOfRows(0) > 5; }));
    ASSERT_TRUE(scrolledDown(page->tableView()));
    // The argument is a position in the bar: home is at 0 and is the tab already selected, so this
    // counts as tapping the current tab again.
    tabBar->tabTapped(0);
    // A scroll that was only queued by the tap would otherwise come after the check and go
    // unnoticed.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(page->tableView()->contentOffset().y(), 600);

    // A feed pushed on the explore stack scrolls to its first row; the feed is refreshed too.
    ASSERT_TRUE(tabBar->selectTab(Tab::explore));
    auto* explore = dynamic_cast<ui::NavigationController*>(tabBar->selectedViewController());
    ASSERT_TRUE(explore);
    // The same source object serves the pushed screen and the fetch further down, so both are
    // about one and the same feed.
    const auto source = std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                                     seededProgram(101));
    auto feed = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    explore->pushViewController(feed, false);
    // A stack still coming on screen loads the pushed screen with itself.
    ASSERT_TRUE(
        waitFor([&] { return feed->tableView() && feed->tableView()->numberOfRows(0) > 5; }));
    ASSERT_TRUE(scrolledDown(feed->tableView()));
    EXPECT_FALSE(atTop(feed->tableView()));
    // The rows above are the stored ones: the pushed feed's own first fetch may still be under
    // way, and a refresh joins a fetch of the same feed. Joining it here waits for its end.
    std::atomic<bool> fetched = false;
    ZRFeedAPIFactory::shared()->fetch(source, 20,
                                      [&fetched](bool, const auto&) { fetched = true; });
    ASSERT_TRUE(waitFor([&] { return fetched.load(); }));
    // The pager and the feed's first fetch have already asked for feeds. With the record emptied
    // after the joined fetch, a GET found below comes after the tap.
    service().clearRequests();
    tabBar->tabTapped(1);
    EXPECT_TRUE(waitFor([&] { return atTop(feed->tableView()); }));
    EXPECT_TRUE(waitFor([] { return !service().requestsTo("GET", "/api/v2/feed").empty(); }));
}

TEST_F(TabBarControllerTest, OnlyTheChosenTabsScreensAreLoadedTheOthersWhenChosen) {
    signInToSeededProgram(101);
    // Without a stored profile there is no profile tab, and the lookup of its stack below would
    // give null.
    SessionCache::sharedInstance().setProfile(tabBarProfile());
    showWindow();
    ASSERT_TRUE(router->navigate(ApplicationRouterDestination::tabBar));
    auto* tabBar = dynamic_cast<TabBarController*>(root()->presentedViewController());
    ASSERT_TRUE(tabBar);
    ASSERT_TRUE(waitFor([&] { return !tabBar->isBeingPresented(); }));
    // The tab's position among the enabled tabs is used as the index of its stack, so both lists
    // must keep the same order. With home, explore, submit, assistant and profile enabled, profile
    // is at 4 and its stack is the fifth controller. A tab that is not enabled, or a list still
    // unset, gives position -1 and so null.
    const auto stackOf = [&](Tab tab) {
        const qsizetype position = tabBar->enabledTabs().value_or(QList<Tab>()).indexOf(tab);
        return position < 0 ? nullptr
                            : dynamic_cast<ui::NavigationController*>(
                                  tabBar->viewControllers().at(size_t(position)).get());
    };
    ui::NavigationController* profile = stackOf(Tab::profile);
    ASSERT_TRUE(profile);
    ASSERT_TRUE(stackOf(Tab::explore));
    EXPECT_TRUE(stackOf(Tab::home)->topViewController()->isViewLoaded());
    // The stacks not shown are styled, their bars made, but none of their screens is loaded.
    for (const Tab tab : {Tab::explore, Tab::profile}) {
        SCOPED_TRACE(static_cast<int>(tab));
        EXPECT_FALSE(stackOf(tab)->isViewLoaded());
        EXPECT_FALSE(stackOf(tab)->topViewController()->isViewLoaded());
    }
    EXPECT_FALSE(profile->navigationBar()->isTranslucent());
    // The bar is remembered from before the stack is loaded. After the selection it must be the
    // same object, now placed in the stack's view and still opaque: loading may not replace it, or
    // the styling done earlier would be lost.
    ui::NavigationBar* bar = profile->navigationBar();

    ASSERT_TRUE(tabBar->selectTab(Tab::profile));
    EXPECT_TRUE(profile->topViewController()->isViewLoaded());
    EXPECT_EQ(profile->navigationBar(), bar);
    EXPECT_EQ(bar->superview(), profile->view());
    EXPECT_FALSE(bar->isTranslucent());
}

} // namespace
