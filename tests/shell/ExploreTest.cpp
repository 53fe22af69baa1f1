// The explore tab against the test service: the live list of followable channels from the
// store, follows that change a row only through the stored answer, both analytics families,
// pull to refresh, and the notice that guests and registering members see.
#include "tests/shell/ShellEnvironment.h"

#include "API/ContentChannelsAPI.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "Views/Explore/InactiveUserPromotionButton.h"
#include "Views/Explore/InactiveView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;

namespace {

// Goes through the same JSON parsing as a service answer, with ids as strings. The result is
// dereferenced at once, so `status` must be a text that fromJSON accepts. The current channel 1001
// is the default channel, which the explore list leaves out.
ProgramMembership exploreMembership(const char* status) {
    return *ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"9"_qs},
                                                    {u"advocate_id"_qs, u"34"_qs},
                                                    {u"current_channel_id"_qs, u"1001"_qs},
                                                    {u"program_id"_qs, u"101"_qs},
                                                    {u"status"_qs, QString::fromLatin1(status)}});
}

// Builds a channel for writing straight into the store, so a test can change the list without a
// request. Id, name and default flag must be given; following and the follower count start at
// false and 0.
ChannelDecodable exploreChannel(qint64 id, const char* name, bool isDefault, bool following = false,
                                int followers = 0) {
    ChannelDecodable channel;
    channel.id = StringlyTypedId{id};
    channel.name = QString::fromLatin1(name);
    channel.followerCount = followers;
    channel.following = following;
    channel.isDefault = isDefault;
    return channel;
}

// Tests that need rows call loadChannels() before showExplore(), so the store is already filled
// when the screen appears. Screens are returned as raw pointers that the navigation stack keeps
// alive.
class ExploreTest : public ShellTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before the sign-in. Program 101 is also the program_id
        // that exploreMembership() writes.
        ShellTest::SetUp();
        signInToSeededProgram(101);
    }

    /// The explore screen of a member of `status` in a navigation stack in the window.
    ExploreViewController* showExplore(const char* status) {
        // The status is not passed to the screen, which takes it from the session. It must
        // therefore be stored before the screen is created, or the wrong view, list or notice,
        // could be built.
        SessionCache::sharedInstance().setProgramMembership(exploreMembership(status));
        auto screen = std::make_shared<ExploreViewController>();
        screen->setApplicationRouter(router);
        auto stack = std::make_shared<ui::NavigationController>(screen);
        showWindow(stack);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and cannot be used
        // in a function that returns a pointer.
        EXPECT_TRUE(waitForQueuedCalls());
        return screen.get();
    }

    // Fills the store through the real API call and waits for its callback. The flag says only
    // that the call has finished; the answer itself is not looked at, so the tests check the names
    // shown.
    static void loadChannels() {
        bool done = false;
        ContentChannelsAPI::shared().fetchChannels([&](const auto&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }

    static QStringList shownNames(ExploreViewController* screen) {
        QStringList names;
        // A screen without a channel list and one with an empty list both give no names here. A
        // test that must tell them apart asks channels() directly.
        for (const Channel& channel : screen->channels().value_or(std::vector<Channel>{}))
            names << channel.name;
        return names;
    }

    // Layout is forced first so that the table has its cells before one is asked for. The result
    // is null when the row has no cell of this type. Tests call this again after a store change,
    // because the cell fetched earlier need not still show the same channel.
    static ExploreTableViewCell* row(ExploreViewController* screen, int index) {
        screen->tableView()->layoutIfNeeded();
        return qobject_cast<ExploreTableViewCell*>(
            screen->tableView()->cellForRow(ui::IndexPath::forRow(index, 0)));
    }
};

TEST_F(ExploreTest, ListsTheStoredFollowableChannelsAndAppliesStoreChanges) {
    loadChannels();
    ExploreViewController* screen = showExplore("active");
    EXPECT_EQ(screen->navigationItem().title(), u"Explore"_qs);
    // The default channel (index 0) is left out; the others keep the service's order.
    EXPECT_EQ(shownNames(screen), (QStringList{u"Sales"_qs, u"Engineering"_qs,
                                               u"People & Culture"_qs, u"Operations"_qs}));
    // Stops the test here if there is no cell, since the next lines dereference it.
    ASSERT_TRUE(row(screen, 0));
    EXPECT_EQ(row(screen, 0)->nameLabel()->text(), u"Sales"_qs);
    EXPECT_EQ(row(screen, 0)->followersLabel()->text(), u"40 Followers"_qs);
    EXPECT_EQ(row(screen, 1)->followersLabel()->text(), u""_qs);
    EXPECT_EQ(screen->tableView()->rowHeight(), 0.4 * 375);

    // One write that adds, removes and changes channels arrives as one batch; the rows follow.
    Storage::shared().storeChannels({exploreChannel(1001, "Northwind News", true),
                                     exploreChannel(1004, "Design", false),
                                     exploreChannel(1002, "Sales", false, true, 41)});
    // The old list has four names and starts with Sales, so this cannot be true before the write
    // arrives. The size is tested first, which keeps first() from running on an empty list.
    ASSERT_TRUE(waitFor([&] {
        return shownNames(screen).size() == 2 && shownNames(screen).first() == u"Design"_qs;
    }));
    // The write replaces the whole list: Engineering, People & Culture and Operations are gone
    // because it did not name them. Order follows the write and not the id, so 1004 comes before
    // 1002, and the default channel 1001 stays hidden.
    EXPECT_EQ(shownNames(screen), (QStringList{u"Design"_qs, u"Sales"_qs}));
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
    // Sales has moved from row 0 to row 1 and brings its new count and following state along.
    EXPECT_EQ(row(screen, 1)->nameLabel()->text(), u"Sales"_qs);
    EXPECT_EQ(row(screen, 1)->followersLabel()->text(), u"41 Followers"_qs);
    EXPECT_TRUE(row(screen, 1)->followButton()->isSelected());
}

TEST_F(ExploreTest, AFollowChangesTheRowOnlyThroughTheStoredAnswer) {
    loadChannels();
    ExploreViewController* screen = showExplore("active");
    // Events from earlier steps may already be queued, so the test compares against this count and
    // not against zero.
    const qsizetype follows = queuedEvents(u"ExploreChannel:follow"_qs).size();
    ExploreTableViewCell* sales = row(screen, 0);
    ASSERT_TRUE(sales);
    EXPECT_EQ(sales->followButton()->currentTitle(), u"Follow"_qs);
    sales->followTapped();
    // Checked without waiting: the loading look has to start inside the tap itself, before any
    // answer can be handled.
    EXPECT_TRUE(sales->followButton()->isHidden());
    EXPECT_TRUE(sales->spinner()->isAnimating());
    // Not optimistic: the snapshot still says not following until the answer is stored.
    EXPECT_FALSE(screen->channels()->at(0).following);

    // The row is fetched anew on each try, because the selected state arrives with the store's
    // update and not through the tapped cell.
    ASSERT_TRUE(waitFor([&] { return row(screen, 0)->followButton()->isSelected(); }));
    EXPECT_FALSE(row(screen, 0)->followButton()->isHidden());
    EXPECT_FALSE(row(screen, 0)->spinner()->isAnimating());
    // The count goes from 40 to 41, which shows that the row took over the stored answer.
    EXPECT_EQ(row(screen, 0)->followersLabel()->text(), u"41 Followers"_qs);
    // The event gets a wait of its own, as it need not be queued by the time the row has changed.
    ASSERT_TRUE(
        waitFor([&] { return queuedEvents(u"ExploreChannel:follow"_qs).size() == follows + 1; }));
    EXPECT_TRUE(queuedEvents(u"ExploreChannel:follow"_qs).last().contains(u"\"Sales\""_qs));
}

TEST_F(ExploreTest, AFailedFollowEndsTheLoadingLookAndReportsNothing) {
    loadChannels();
    ExploreViewController* screen = showExplore("active");
    // Must be set before the tap. 1002 is Sales, the channel in row 0, so the failure hits exactly
    // the request this tap sends.
    service().fail("PUT", "/api/v2/content_channels/1002/follow", testservice::Failure{});
    const qsizetype follows = queuedEvents(u"ExploreChannel:follow"_qs).size();
    row(screen, 0)->followTapped();
    ASSERT_TRUE(waitFor([&] { return !row(screen, 0)->spinner()->isAnimating(); }));
    EXPECT_FALSE(row(screen, 0)->followButton()->isHidden());
    EXPECT_FALSE(row(screen, 0)->followButton()->isSelected());
    // Lets events still on their way arrive before counting. Without this wait, a wrongly sent
    // follow event could come too late to be noticed.
    ASSERT_TRUE(waitForTrackedEvents());
    EXPECT_EQ(queuedEvents(u"ExploreChannel:follow"_qs).size(), follows);
}

TEST_F(ExploreTest, AFollowOfAChannelNoLongerStoredEndsTheLoadingLook) {
    loadChannels();
    ExploreViewController* screen = showExplore("active");
    ExploreTableViewCell* sales = row(screen, 0);
    // Works on a copy of the cell's view model and gives it id 999, which is not in the store. The
    // cell then stands for a channel that vanished between display and tap.
    ExploreTableViewCellViewModel gone = *sales->viewModel();
    gone.channelId = 999;
    sales->setViewModel(gone);
    sales->followTapped();
    // No wait here: with no stored channel to follow, the loading look is already over when
    // followTapped() returns.
    EXPECT_FALSE(sales->spinner()->isAnimating());
    EXPECT_FALSE(sales->followButton()->isHidden());
    // Both waits come before the check for a missing request; a request that was merely late would
    // otherwise pass as none.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/content_channels/999/follow").empty());
}

TEST_F(ExploreTest, FromAProfileTapsAndFollowsReportTheChannelFamily) {
    loadChannels();
    ExploreViewController* screen = showExplore("active");
    // Must be set before the tap and the follow, since it decides that both report as Channel
    // events and not as ExploreChannel events.
    screen->setOriginatedFromProfileId(42);
    const qsizetype taps = queuedEvents(u"Channel:tap"_qs).size();
    const qsizetype follows = queuedEvents(u"Channel:follow"_qs).size();
    // Row 1 is Engineering. A tap reports the row in the shown list, so its position is 1. The
    // follow below is on row 0, Sales, yet also reports 1, because the stored list has the default
    // channel at 0.
    screen->didSelectRow(1);
    ASSERT_FALSE(router->destinations.empty());
    EXPECT_EQ(router->destinations.back(), qint64(Destination::channel));
    row(screen, 0)->followTapped();
    // Waits for both events together, as nothing here fixes which is queued first.
    ASSERT_TRUE(waitFor([&] {
        return queuedEvents(u"Channel:tap"_qs).size() == taps + 1 &&
               queuedEvents(u"Channel:follow"_qs).size() == follows + 1;
    }));
    const QString tapLine = queuedEvents(u"Channel:tap"_qs).last();
    EXPECT_TRUE(tapLine.contains(u"\"profile_id\":42"_qs)) << qPrintable(tapLine);
    EXPECT_TRUE(tapLine.contains(u"\"location\":\"channel_explore\""_qs));
    EXPECT_TRUE(tapLine.contains(u"\"position\":1"_qs));
    // A follow reports the channel's place in the whole stored list (Sales is 1 there).
    const QString followLine = queuedEvents(u"Channel:follow"_qs).last();
    EXPECT_TRUE(followLine.contains(u"\"position\":1"_qs)) << qPrintable(followLine);
    EXPECT_TRUE(followLine.contains(u"\"content_channel_id\":1002"_qs));

    // Leaving the screen forgets the profile: the next tap reports the explore family.
    screen->viewWillDisappear(false);
    const qsizetype plainTaps = queuedEvents(u"ExploreChannel:tap"_qs).size();
    // No profile is set again before this tap, so an ExploreChannel event can appear only if
    // viewWillDisappear() cleared the old one.
    screen->didSelectRow(0);
    ASSERT_TRUE(
        waitFor([&] { return queuedEvents(u"ExploreChannel:tap"_qs).size() == plainTaps + 1; }));
}

TEST_F(ExploreTest, PullToRefreshReloadsTheListAndEndsTheRefreshing) {
    // loadChannels() is left out on purpose, so the list starts empty and the four names below can
    // come only from the refresh.
    ExploreViewController* screen = showExplore("active");
    EXPECT_TRUE(shownNames(screen).isEmpty());
    service().clearRequests();
    // The test plays both halves of the pull gesture: it puts the control into its refreshing
    // state, then calls the reload that has to end it.
    screen->refreshControl()->beginRefreshing();
    screen->refreshChannels();
    ASSERT_TRUE(waitFor([&] { return shownNames(screen).size() == 4; }));
    ASSERT_TRUE(waitFor([&] { return !screen->refreshControl()->isRefreshing(); }));

    // Offline: the refreshing still ends as soon as the request fails.
    service().fail("GET", "/api/v2/content_channels", testservice::Failure{});
    screen->refreshControl()->beginRefreshing();
    screen->refreshChannels();
    EXPECT_TRUE(waitFor([&] { return !screen->refreshControl()->isRefreshing(); }));
    // A failed reload keeps the four channels from the earlier one.
    EXPECT_EQ(shownNames(screen).size(), 4);
}

TEST_F(ExploreTest, TheUnviewedRefreshCompletesOnceWhateverIsStored) {
    ExploreViewController* screen = showExplore("active");
    // A counter and not a flag, so that a second completion would show. The queued calls are run
    // once more after the first one to give a repeat the chance to happen.
    int completions = 0;
    screen->refreshUnviewedCounts([&] { ++completions; });
    EXPECT_EQ(completions, 0); // never inside the call
    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(completions, 1);
}

TEST_F(ExploreTest, GuestsAndRegisteringMembersSeeTheNoticeAndItsButtonLeadsOn) {
    loadChannels();
    const qsizetype loads = queuedEvents(u"ExploreTab:load"_qs).size();
    ExploreViewController* guest = showExplore("guest");
    // The type of the root view tells the notice from the list; the cast gives null if the list
    // was built.
    auto* notice = dynamic_cast<InactiveView*>(guest->view());
    ASSERT_TRUE(notice);
    // There is no list at all, not an empty one, although the store was filled above.
    EXPECT_FALSE(guest->channels().has_value());
    EXPECT_EQ(notice->titleLabel()->text(), u"Discover what matters to you"_qs);
    EXPECT_EQ(notice->promotionButton()->button()->currentTitle(), u"JOIN NOW"_qs);
    // Cleared right before the tap so that exactly one destination, the button's own, is recorded.
    router->destinations.clear();
    notice->didTapPromotionButton();
    ASSERT_EQ(router->destinations.size(), 1u);
    EXPECT_EQ(router->destinations[0], qint64(Destination::login));
    // The tab's load event is sent for a guest too, although only the notice is shown.
    ASSERT_TRUE(waitFor([&] { return queuedEvents(u"ExploreTab:load"_qs).size() == loads + 1; }));

    ExploreViewController* registering = showExplore("registering");
    auto* registeringNotice = dynamic_cast<InactiveView*>(registering->view());
    ASSERT_TRUE(registeringNotice);
    EXPECT_EQ(registeringNotice->promotionButton()->button()->currentTitle(),
              u"COMPLETE REGISTRATION"_qs);
    router->destinations.clear();
    registeringNotice->didTapPromotionButton();
    ASSERT_EQ(router->destinations.size(), 1u);
    // The two notices differ in where the button leads as well as in its title: a guest goes to
    // login, a registering member to home.
    EXPECT_EQ(router->destinations[0], qint64(Destination::home));
}

} // namespace
