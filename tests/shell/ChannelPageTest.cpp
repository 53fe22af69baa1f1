// The channel page against the test service: the feed under the expanded banner, the pull
// that starts a refresh beyond the banner, and follows that end in the stored record or, on a
// failure, in the error, with the event sent only for a confirmed change.
#include "tests/shell/ShellEnvironment.h"

#include "API/ContentChannelsAPI.h"
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Feed/FeedController.h"
#include "Lib/SessionCache.h"
#include "Models/FeedSource.h"
#include "Views/ChannelBanner/ChannelBannerFollowButton.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/ShownFeed.h"

using namespace ferrolin;
using namespace shelltest;

namespace {

class ChannelPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        signInToSeededProgram(101);
        bool done = false;
        ContentChannelsAPI::shared().fetchChannels([&](const auto&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }

    ChannelViewController* showPage(std::optional<Channel> channel,
                                    std::optional<qint64> advocateId = std::nullopt) {
        auto source = std::make_shared<const FeedSource>(FeedType::channel, channel, advocateId,
                                                         SessionCache::sharedInstance().program());
        auto page = std::make_shared<ChannelViewController>(source, ZRFeedAPIFactory::shared());
        page->setApplicationRouter(router);
        showWindow(std::make_shared<ui::NavigationController>(page));
        EXPECT_TRUE(waitForQueuedCalls());
        return page.get();
    }
    static Channel sales() { return *Channel::channel(1002); }
    /// The page's first feed is laid out in its rows and the refresh that fetched it is over,
    /// as a member sees it before scrolling: rows first measured by a scroll move the offset to
    /// keep what they push in place.
    static bool showsItsFirstFeed(ChannelViewController* page) {
        return testsupport::showsItsFirstFeed(*page);
    }
};

TEST_F(ChannelPageTest, ShowsTheFeedBelowTheExpandedBanner) {
    ChannelViewController* page = showPage(sales());
    EXPECT_EQ(page->tableView()->contentOffset().y(), -227);
    EXPECT_EQ(page->tableView()->contentInset().top, 227);
    EXPECT_EQ(page->bannerView()->heightConstant(), 227);
    EXPECT_EQ(page->bannerView()->titleLabel()->text(), u"Sales"_qs);
    EXPECT_EQ(page->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_TRUE(page->navigationController()->isNavigationBarHidden());
    ASSERT_TRUE(waitFor([&] { return showsItsFirstFeed(page); }));
    EXPECT_FALSE(service().requestsTo("GET", "/api/v2/feed").empty());

    // Scrolling the feed up collapses the banner to its bar.
    page->tableView()->setContentOffset(QPointF(0, 40));
    EXPECT_EQ(page->bannerView()->heightConstant(), ChannelBannerView::Constants::collapsedHeight);
    // The scroll view lets the feed be pulled beyond the inset.
    page->tableView()->setContentOffset(QPointF(0, -260));
    EXPECT_EQ(page->tableView()->contentOffset().y(), -260);
}

TEST_F(ChannelPageTest, APullBeyondTheBannerStartsOneRefresh) {
    ChannelViewController* page = showPage(sales());
    ASSERT_TRUE(waitFor([&] { return showsItsFirstFeed(page); }));
    ZRRefreshControl* control = page->refreshControl();
    ASSERT_TRUE(control);
    page->contentOffsetChanged(QPointF(0, -297));
    EXPECT_FALSE(control->isRefreshing());
    service().clearRequests();
    page->contentOffsetChanged(QPointF(0, -298));
    EXPECT_TRUE(control->isRefreshing());
    page->contentOffsetChanged(QPointF(0, -320));
    // The refresh is over once its answer has gone out and its completion has run.
    ASSERT_TRUE(waitFor([&] {
        return !service().requestsTo("GET", "/api/v2/feed").empty() &&
               service().answeredEveryRequest() && noRequestUnderWay();
    }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/feed").size(), 1u);
}

TEST_F(ChannelPageTest, ADragThatStartsOnTheBannerPullsTheFeedIntoARefresh) {
    ChannelViewController* page = showPage(sales());
    ASSERT_TRUE(waitFor([&] { return showsItsFirstFeed(page); }));
    double lowest = 0;
    ui::Window* window = delegate->window();
    testsupport::sendPointer(*window, QEvent::MouseButtonPress, QPointF(187, 120));
    for (int step = 1; step <= 12; ++step) {
        testsupport::sendPointer(*window, QEvent::MouseMove, QPointF(187, 120 + 40 * step));
        lowest = std::min(lowest, page->tableView()->contentOffset().y());
    }
    EXPECT_LT(lowest, ChannelViewController::Constants::refreshThreshold);
    EXPECT_TRUE(page->refreshControl()->isRefreshing());
    testsupport::sendPointer(*window, QEvent::MouseButtonRelease, QPointF(187, 600));
}

TEST_F(ChannelPageTest, AFollowShowsSpinnersUntilTheStoredChannelChanges) {
    ChannelViewController* page = showPage(sales(), 34);
    const qsizetype follows = queuedEvents(u"Channel:follow"_qs).size();
    page->toggleFollow();
    EXPECT_TRUE(page->bannerView()->isLoading());
    EXPECT_EQ(page->bannerView()->followButton()->alpha(), 0);
    ASSERT_TRUE(waitFor([&] { return !page->bannerView()->isLoading(); }));
    EXPECT_TRUE(page->channel()->following);
    EXPECT_EQ(page->bannerView()->followButton()->button()->currentTitle(), u"FOLLOWING"_qs);
    EXPECT_EQ(service().requestsTo("PUT", "/api/v2/content_channels/1002/follow").size(), 1u);
    ASSERT_TRUE(waitFor([&] { return queuedEvents(u"Channel:follow"_qs).size() == follows + 1; }));
    const QString line = queuedEvents(u"Channel:follow"_qs).last();
    EXPECT_TRUE(line.contains(u"\"location\":\"channel\""_qs)) << qPrintable(line);
    EXPECT_TRUE(line.contains(u"\"content_channel_id\":1002"_qs));
    EXPECT_TRUE(line.contains(u"\"profile_id\":34"_qs));

    // And back: an unfollow.
    page->toggleFollow();
    ASSERT_TRUE(waitFor([&] { return !page->bannerView()->isLoading(); }));
    EXPECT_FALSE(page->channel()->following);
    EXPECT_EQ(service().requestsTo("PUT", "/api/v2/content_channels/1002/unfollow").size(), 1u);
}

TEST_F(ChannelPageTest, AFailedFollowEndsTheSpinnersAndSendsNoEvent) {
    ChannelViewController* page = showPage(sales());
    service().fail("PUT", "/api/v2/content_channels/1002/follow", testservice::Failure{});
    const qsizetype follows = queuedEvents(u"Channel:follow"_qs).size();
    page->toggleFollow();
    ASSERT_TRUE(waitFor([&] { return !page->bannerView()->isLoading(); }));
    EXPECT_FALSE(page->channel()->following);
    EXPECT_EQ(page->bannerView()->followButton()->alpha(), 1);
    EXPECT_EQ(page->bannerView()->followButton()->button()->currentTitle(), u"FOLLOW"_qs);
    ASSERT_TRUE(waitForTrackedEvents());
    EXPECT_EQ(queuedEvents(u"Channel:follow"_qs).size(), follows);
}

TEST_F(ChannelPageTest, WithoutAChannelFollowTapsDoNothing) {
    ChannelViewController* page = showPage(std::nullopt);
    EXPECT_EQ(page->bannerView()->titleLabel()->text(), u""_qs);
    page->toggleFollow();
    EXPECT_FALSE(page->bannerView()->isLoading());
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/content_channels//follow").empty());
}

} // namespace
