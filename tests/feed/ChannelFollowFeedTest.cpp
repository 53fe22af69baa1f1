// Following channels from the seeded home feed: the carousel's channel cells and the
// recommended-channel card send the follow to the service, and the stored channel, which every
// view of the channel draws from, changes only with the service's answer.
#include "tests/feed/FeedEnvironment.h"
#include "tests/support/ShownFeed.h"
#include "tests/support/Tap.h"

#include "API/ContentChannelsAPI.h"
#include "API/ZRFeedAPIFactory.h"
#include "Application/ApplicationRouter.h"
#include "Controllers/CardActions.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Models/Channel.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/CallToActionCard.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/FollowChannelCarouselButton.h"
#include "Views/FollowSingleChannelButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

using namespace ferrolin;
using feedtest::service;

namespace {

/// The feed makes its card actions only with a router; a follow tap opens nothing.
class ChannelFollowRouter : public ApplicationRouterProtocol {
public:
    // Reports success without opening anything, so the caller carries on as after a real
    // navigation and the test can read the count.
    bool navigateWithDestination(qint64, const std::optional<ApplicationRouterWireContext>&,
                                 bool) override {
        ++navigations;
        return true;
    }
    int navigations = 0;
    // Hands out the app's own clients, so what the card actions send really goes out and can be
    // counted at the test service.
    ScreenServices screenServices() const override {
        ScreenServices services;
        services.clients = ApplicationRouter::appClients();
        return services;
    }
    ui::ViewController* topMostVisibleViewController() override { return nullptr; }
    ui::ViewController* tabBarControllerInApplicationHeirarchy() override { return nullptr; }
    ui::ViewController* contentViewControllerInApplicationHierarchy() override { return nullptr; }
};

class ChannelFollowFeedTest : public feedtest::FeedTest {
protected:
    // The order matters: the channels are fetched and stored before the screen exists, because
    // cells draw from the stored channel and the tests read it back. The router is set before the
    // screen is shown, so the feed is never on show without one.
    void SetUp() override {
        FeedTest::SetUp();
        // Takes the count of each event before the test acts. With 3 follow events left by earlier
        // tests, a fourth makes newEvents return 4 - 3 = 1.
        for (const QString& event : {u"ChannelCarousel:follow"_qs, u"ChannelCarousel:unfollow"_qs,
                                     u"ChannelCard:follow"_qs, u"ChannelCard:unfollow"_qs})
            eventsBefore_.insert(event, feedtest::queuedEvents(event).size());
        bool listed = false;
        // The flag is set only by an answer without an error, so a failed fetch runs into the
        // timeout and stops the test here.
        ContentChannelsAPI::shared().fetchChannels(
            [&listed](const std::optional<ZRAPIError>& error) { listed = !error; });
        ASSERT_TRUE(waitFor([&] { return listed; }));
        screen = std::make_shared<FeedViewController>(
            std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                         feedtest::program101()),
            ZRFeedAPIFactory::shared());
        screen->setApplicationRouter(router);
        show(std::make_shared<ui::NavigationController>(screen));
        ASSERT_TRUE(waitFor([&] { return testsupport::showsItsFirstFeed(*screen); }));
    }

    /// The card of the feed item `id`, scrolled into view.
    template <class Card> Card* cardOf(qint64 id) {
        // An item's position in this list is also its row in section 0 of the table, which is how
        // an id leads to a cell.
        const auto& items = screen->controller()->feedItems();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [id](const auto& item) { return item->Id == id; });
        // An unknown id gives null at once, without waiting; callers assert on the pointer before
        // using it.
        if (found == items.end())
            return nullptr;
        const auto row = ui::IndexPath::forRow(int(found - items.begin()), 0);
        screen->tableView()->scrollToRow(row, ui::TableView::ScrollPosition::Top, false);
        window->layoutIfNeeded();
        Card* card = nullptr;
        // Polls because the cell may not be there straight after the scroll. A cell of another
        // class casts to null, so a wrong Card type ends in a recorded failure and a null result.
        EXPECT_TRUE(waitFor([&] {
            card = qobject_cast<Card*>(screen->tableView()->cellForRow(row));
            return card != nullptr;
        }));
        return card;
    }

    /// The carousel cell of `channelId` on `card`, laid out.
    FollowChannelCarouselCell* carouselCell(CarouselPromotedFeedCard& card, qint64 channelId) {
        // Finds the cell by the channel id in its view model, not by position, so the order of the
        // carousel does not matter. Only visible cells are searched; other cell classes and cells
        // without a matching model are passed over. If none turns up in time, a failure is
        // recorded and null is returned.
        FollowChannelCarouselCell* found = nullptr;
        EXPECT_TRUE(waitFor([&] {
            for (ui::CollectionViewCell* shown :
                 card.carouselView()->collectionView()->visibleCells()) {
                auto* cell = qobject_cast<FollowChannelCarouselCell*>(shown);
                const auto model =
                    cell ? std::dynamic_pointer_cast<FollowChannelCarouselCellViewModel>(
                               cell->viewModel())
                         : nullptr;
                if (model && model->channel.id == channelId)
                    found = cell;
            }
            return found != nullptr;
        }));
        // Brings the frames up to date, since the callers tap a button inside this cell by way of
        // the window.
        window->layoutIfNeeded();
        return found;
    }

    /// How many `event` lines were queued since the test began (the queue outlives a test).
    qsizetype newEvents(const QString& event) const {
        return feedtest::queuedEvents(event).size() - eventsBefore_.value(event);
    }

    // False both for a channel that is not stored and for one stored but not followed, so a false
    // result alone does not tell the two apart.
    static bool storedFollowing(qint64 channelId) {
        const std::optional<Channel> channel = Channel::channel(channelId);
        return channel && channel->following;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the screen before it lets
    // go of the router.
    std::shared_ptr<ChannelFollowRouter> router = std::make_shared<ChannelFollowRouter>();
    QHash<QString, qsizetype> eventsBefore_;
    std::shared_ptr<FeedViewController> screen;
};

} // namespace

// Uses two channels of the same card: 1002, whose follow the service accepts, and 1003, whose
// follow it refuses. Each tap is checked twice, right after the tap for the loading look and again
// once the answer has ended it.
TEST_F(ChannelFollowFeedTest, ACarouselCellFollowsOnlyWithTheServicesAnswer) {
    auto* card = cardOf<CarouselPromotedFeedCard>(1188);
    ASSERT_TRUE(card);
    FollowChannelCarouselCell* sales = carouselCell(*card, 1002);
    FollowChannelCarouselCell* engineering = carouselCell(*card, 1003);
    ASSERT_TRUE(sales && engineering);
    EXPECT_EQ(sales->detailLabel()->text(), u"40 Followers"_qs);
    FollowChannelCarouselButton* button = sales->followButton();
    EXPECT_FALSE(button->isFollowing());

    testsupport::tap(*window, *button);
    EXPECT_TRUE(button->loading());
    EXPECT_FALSE(storedFollowing(1002)) << "nothing is written before the answer";
    // The end of loading is the signal that the answer has been handled: the store and the button
    // are checked right after it without a further wait.
    ASSERT_TRUE(waitFor([&] { return !button->loading(); }));
    EXPECT_EQ(service().requestsTo("PUT", "/api/v2/content_channels/1002/follow").size(), 1u);
    EXPECT_TRUE(storedFollowing(1002));
    EXPECT_TRUE(button->isFollowing());
    // The label is waited for separately because the cell's redraw may come after the button has
    // stopped loading. The count goes from 40 to 41.
    ASSERT_TRUE(waitFor([&] { return sales->detailLabel()->text() == u"41 Followers"_qs; }))
        << "the cell redraws from the stored answer";
    EXPECT_TRUE(waitFor([&] { return newEvents(u"ChannelCarousel:follow"_qs) == 1; }));
    EXPECT_EQ(router->navigations, 0) << "the tap on the button does not open the channel";

    // A refused follow ends the loading look and leaves the channel as it was.
    service().fail("PUT", "/api/v2/content_channels/1003/follow", testservice::Failure{});
    // The failure is set for the path of channel 1003 alone and before the tap, so the request
    // cannot slip through ahead of it.
    FollowChannelCarouselButton* refused = engineering->followButton();
    testsupport::tap(*window, *refused);
    EXPECT_TRUE(refused->loading());
    ASSERT_TRUE(waitFor([&] { return !refused->loading(); }));
    EXPECT_FALSE(storedFollowing(1003));
    EXPECT_FALSE(refused->isFollowing());
    // The button must take touches again, or the member could not retry after a refusal.
    EXPECT_TRUE(refused->isUserInteractionEnabled());
    // An event that should not come cannot be waited for, so tracking is left to settle first. The
    // count then still stands at 1, from the accepted follow of 1002.
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    EXPECT_EQ(newEvents(u"ChannelCarousel:follow"_qs), 1) << "a refused follow is not reported";
}

// One button does both: the first tap follows channel 1003 and the second, on the same button,
// unfollows it. The title goes from FOLLOW to FOLLOWING and back, and the card reports under its
// own ChannelCard events, not the carousel's.
TEST_F(ChannelFollowFeedTest, TheRecommendedChannelCardFollowsAndUnfollows) {
    auto* card = cardOf<CallToActionCard>(1189);
    ASSERT_TRUE(card);
    FollowSingleChannelButton* button = card->ctaButton();
    EXPECT_EQ(button->currentTitle(), u"FOLLOW"_qs);

    testsupport::tap(*window, *button);
    ASSERT_TRUE(waitFor([&] { return !button->loading(); }));
    EXPECT_TRUE(storedFollowing(1003));
    EXPECT_EQ(button->currentTitle(), u"FOLLOWING"_qs);
    EXPECT_TRUE(waitFor([&] { return newEvents(u"ChannelCard:follow"_qs) == 1; }));

    // Comes only after the first request has ended and the channel is stored as followed, so that
    // this tap asks for the opposite.
    testsupport::tap(*window, *button);
    ASSERT_TRUE(waitFor([&] { return !button->loading(); }));
    EXPECT_EQ(service().requestsTo("PUT", "/api/v2/content_channels/1003/unfollow").size(), 1u);
    EXPECT_FALSE(storedFollowing(1003));
    EXPECT_EQ(button->currentTitle(), u"FOLLOW"_qs);
    EXPECT_TRUE(waitFor([&] { return newEvents(u"ChannelCard:unfollow"_qs) == 1; }));
}

// Calls the card actions directly with buttons built by hand, since the seeded feed need not hold
// such broken items. The last part sends a well-formed item the same way, which shows that the
// silence before it is due to the cases and not to the setup.
TEST_F(ChannelFollowFeedTest, FollowTapsThatSendNothing) {
    auto* card = cardOf<CarouselPromotedFeedCard>(1188);
    ASSERT_TRUE(card);
    // Builds the item from JSON with exactly one button, so buttons.front() is valid below. Only
    // the subject and the button type vary.
    const auto followItem = [](const char* subject, const char* buttonType) {
        return ZRFeedCallToActionItem::fromJSON(QJsonObject{
            {u"subject_id"_qs, QLatin1String(subject)},
            {u"subtype"_qs, u"channel_follow"_qs},
            {u"buttons"_qs, QJsonArray{QJsonObject{{u"button_text"_qs, u"Follow"_qs},
                                                   {u"type"_qs, QLatin1String(buttonType)}}}}});
    };
    struct Case {
        const char* what;
        const char* subject;
        const char* buttonType;
        bool loading;
    };
    // Each case departs in one point from a follow that would be sent: subject "1002", type
    // "submission", not loading. "10o2" has a letter o for the zero and is no number, while "77"
    // is a number without a stored channel.
    const Case cases[] = {
        {"a navigation button", "1002", "navigation", false},
        {"a subject that is no number", "10o2", "submission", false},
        {"a channel that is not stored", "77", "submission", false},
        {"a button already loading", "1002", "submission", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        FollowChannelCarouselButton button;
        const auto item = followItem(test.subject, test.buttonType);
        button.setModel(std::make_shared<const ZRButtonModel>(item->buttons.front()));
        button.setAction(item);
        button.setLoading(test.loading);
        screen->cardActionsController()->carouselCallToActionButtonTapped(*card, button, true);
        // The look must stay as it was: not started for the first three cases, and not cleared for
        // the button that was already loading.
        EXPECT_EQ(button.loading(), test.loading);
    }
    // Both waits come before the checks, because a request or an event still on its way would make
    // an empty result meaningless.
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    ASSERT_TRUE(waitFor(testsupport::noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/content_channels/1002/follow").empty());
    EXPECT_EQ(newEvents(u"ChannelCarousel:follow"_qs), 0);

    // An unfollow from the carousel has its own event.
    FollowChannelCarouselButton unfollow;
    const auto item = followItem("1002", "submission");
    unfollow.setModel(std::make_shared<const ZRButtonModel>(item->buttons.front()));
    unfollow.setAction(item);
    // The last argument was true for the follow attempts above; false here sends the request to
    // the unfollow path.
    screen->cardActionsController()->carouselCallToActionButtonTapped(*card, unfollow, false);
    // The button is a local object, so the test stays until its request has ended before the
    // button goes out of scope.
    ASSERT_TRUE(waitFor([&] { return !unfollow.loading(); }));
    EXPECT_EQ(service().requestsTo("PUT", "/api/v2/content_channels/1002/unfollow").size(), 1u);
    EXPECT_TRUE(waitFor([&] { return newEvents(u"ChannelCarousel:unfollow"_qs) == 1; }));
}
