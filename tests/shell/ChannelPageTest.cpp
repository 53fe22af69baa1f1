// The channel page against the test service: the feed under the expanded banner, the banner's
// picture from the fourth item of the feed as read from the store, the pull that starts a
// refresh beyond the banner, and follows that end in the stored record or, on a failure, in the
// error, with the event sent only for a confirmed change.
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientV2.h"
#include "API/ContentChannelsAPI.h"
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Feed/FeedController.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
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

#include <atomic>
#include <chrono>
#include <future>

using namespace ferrolin;
using namespace shelltest;

namespace {

/// The app's feed requests, counting the ends told to their callers.
class CountingFeedFactory : public ZRFeedAPIFactory {
public:
    CountingFeedFactory()
        : ZRFeedAPIFactory(
              APIClientV2::shared(),
              std::shared_ptr<StorageProtocol>(std::shared_ptr<void>(), &Storage::shared()),
              ZRAnalytics::shared(), NonFatalErrorLog::shared()) {}
    void fetchWithParameters(const Parameters& parameters, Completion completion) override {
        ZRFeedAPIFactory::fetchWithParameters(
            parameters, [ends = ends, completion](bool success, const Result& result) {
                if (completion)
                    completion(success, result);
                ++*ends;
            });
    }
    const std::shared_ptr<std::atomic<int>> ends = std::make_shared<std::atomic<int>>(0);
};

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

TEST_F(ChannelPageTest, TheBannerShowsThePictureOfTheFourthItemOnceTheReadBringsIt) {
    // The first visit: nothing of the channel's feed is stored. The models of the page its
    // request stores are held on their thread until the request has ended and the page has
    // heard of it.
    auto source = std::make_shared<const FeedSource>(FeedType::channel, sales(), std::nullopt,
                                                     SessionCache::sharedInstance().program());
    auto factory = std::make_shared<CountingFeedFactory>();
    auto page = std::make_shared<ChannelViewController>(source, factory);
    page->setApplicationRouter(router);
    page->view();
    std::promise<void> letModelsGo;
    const std::shared_future<void> modelsGo = letModelsGo.get_future().share();
    page->controller()->setModelBuilder([modelsGo](const FeedItemObject& record) {
        modelsGo.wait_for(std::chrono::milliseconds(testsupport::waitTimeoutMs));
        return ZRFeedItem::item(record);
    });
    showWindow(std::make_shared<ui::NavigationController>(page));
    ASSERT_TRUE(waitFor([&] { return *factory->ends > 0; }));
    // The page's completion, and what it queues.
    ASSERT_TRUE(waitForQueuedCalls(2));
    ASSERT_TRUE(page->controller()->isReadingItems());
    letModelsGo.set_value();
    ASSERT_TRUE(waitFor([&] { return showsItsFirstFeed(page.get()); }));
    ASSERT_TRUE(waitForQueuedCalls());
    const auto fourthPicture = [&] {
        const auto& items = page->controller()->feedItems();
        const auto content = std::dynamic_pointer_cast<ZRFeedContentItem>(items.at(3));
        return content ? content->backgroundImageUrl : std::nullopt;
    };
    ASSERT_EQ(page->controller()->feedItems().size(), 7u);
    ASSERT_TRUE(fourthPicture());
    EXPECT_EQ(page->bannerView()->viewModel().backgroundImageUrl, fourthPicture());

    // A card taken away changes the channel's stored record, whose word comes before the read
    // of the feed without it: the banner follows the items that read brings.
    const std::optional<QUrl> before = fourthPicture();
    Storage::shared().deleteFeedItem(page->controller()->feedItems().front()->Id);
    ASSERT_TRUE(waitFor([&] {
        return page->controller()->feedItems().size() == 6 && !page->controller()->isReadingItems();
    }));
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_NE(fourthPicture(), before);
    EXPECT_EQ(page->bannerView()->viewModel().backgroundImageUrl, fourthPicture());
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
