// What the member does on the home feed's cards and with the feed itself: like and unlike a
// card (and find it so after the app starts again), scroll to the end for older items, pull to
// refresh.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/ZRFeedCardDrawerViewController.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "Views/FloatingAlertView.h"
#include "Views/LikesShortListView.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ShimmeringView.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class FeedActionJourneyTest : public MemberJourneyTest {
protected:
    /// The liked flag and the count the card of item `id` shows.
    std::pair<bool, QString> likeShown(qint64 id) {
        auto* card = cardOf<FeedContentCard>(id);
        if (!card || !card->hudView())
            return {false, u"no card"_qs};
        const auto content = std::dynamic_pointer_cast<ZRFeedContentItem>(card->item());
        return {content && content->liked, card->hudView()->likesListButton()->title()};
    }
    std::size_t feedRequests(bool older) const {
        std::size_t count = 0;
        for (const auto& request : service().requestsTo("GET", "/api/v2/feed"))
            count += (request.query.find("older_than_id") != std::string::npos) == older;
        return count;
    }
    /// Drags the feed's content by `distance` points (up when negative) and lets it rest.
    void dragFeed(double distance) {
        ui::TableView* table = feed->tableView();
        const QPointF middle = table->convertTo(table->bounds().center(), nullptr);
        const QPointF from = middle - QPointF(0, distance / 2);
        testsupport::drag(*window(), from, from + QPointF(0, distance));
        window()->layoutIfNeeded();
    }
    bool lastRowInView() const {
        const auto rows = feed->tableView()->indexPathsForVisibleRows();
        return !rows.empty() &&
               rows.back().row() + 1 >= int(feed->controller()->feedItems().size());
    }
};

TEST_F(FeedActionJourneyTest, ALikeAndAnUnlikeGoToTheServiceAndShowOnTheCardAfterARestart) {
    const qint64 id = 1187;
    start();
    ASSERT_EQ(likeShown(id), std::make_pair(false, u"3"_qs));
    const std::string reaction = "/api/v2/contents/1187/reactions/like";
    struct Step {
        const char* method;
        std::pair<bool, QString> shown;
    };
    for (const Step& step : {Step{"POST", {true, u"4"_qs}}, Step{"DELETE", {false, u"3"_qs}},
                             Step{"POST", {true, u"4"_qs}}}) {
        SCOPED_TRACE(step.method);
        const std::size_t sent = service().requestsTo(step.method, reaction).size();
        testsupport::tap(*window(), *cardOf<FeedContentCard>(id)->hudView()->likeButton());
        EXPECT_TRUE(waitFor([&] { return likeShown(id) == step.shown; }))
            << likeShown(id).second.toStdString();
        EXPECT_TRUE(waitFor(
            [&] { return service().requestsTo(step.method, reaction).size() == sent + 1; }));
    }
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));

    // Started again, the stored card shows the like before the service's page comes.
    stopApp();
    service().fail("GET", "/api/v2/feed",
                   testsupport::failure(testservice::Failure::Kind::Delay, 200, "", 2000, 1));
    start();
    EXPECT_EQ(likeShown(id), std::make_pair(true, u"4"_qs));
}

TEST_F(FeedActionJourneyTest, ScrollingToTheEndAsksForTheOlderItemsOnce) {
    start();
    const std::size_t shown = feed->controller()->feedItems().size();
    // The older page takes a while, so the member keeps dragging at the end meanwhile.
    service().fail("GET", "/api/v2/feed",
                   testsupport::failure(testservice::Failure::Kind::Delay, 200, "", 1000, 1));
    for (int drag = 0; drag < 40 && !lastRowInView(); ++drag)
        dragFeed(-400);
    ASSERT_TRUE(lastRowInView());
    dragFeed(-200);
    dragFeed(-200);
    ASSERT_TRUE(waitFor([&] { return feed->controller()->feedItems().size() > shown; }));
    EXPECT_EQ(feedRequests(true), 1u);
}

TEST_F(FeedActionJourneyTest, PullingTheTopDownRefreshesTheFeed) {
    start();
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
    const std::size_t before = feedRequests(false);
    dragFeed(300);
    ZRRefreshControl* control = feed->refreshControl();
    EXPECT_TRUE(control->isRefreshing());
    EXPECT_TRUE(waitFor([&] { return feedRequests(false) == before + 1; }));
    EXPECT_TRUE(waitFor([&] { return !control->isRefreshing(); }));
    EXPECT_EQ(feedRequests(true), 0u);
}

// A liker's profile, reached from a card's drawer, that the service cannot give: a toast says
// so, and no section is left waiting for what will never come.
TEST_F(FeedActionJourneyTest, ALikersProfileThatFailsToLoadLeavesNoSectionLoading) {
    service().fail("GET", "/api/v2/profiles/7",
                   testsupport::failure(testservice::Failure::Kind::Status));
    start();
    auto* card = cardOf<FeedContentCard>(1187);
    ASSERT_TRUE(card);
    testsupport::tap(*window(), *card->hudView()->drawerButton());
    auto* drawer = waitForTopScreen<ZRFeedCardDrawerViewController>();
    ASSERT_TRUE(drawer);
    ASSERT_TRUE(waitFor([&] {
        testsupport::settle();
        window()->layoutIfNeeded();
        return !drawer->likesView()->itemViews().empty();
    }));
    ui::View* liker = drawer->likesView()->itemViews().front();
    testsupport::tapAt(*window(), liker->convertTo(liker->bounds().center(), nullptr));
    auto* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(waitFor([] { return !service().requestsTo("GET", "/api/v2/profiles/7").empty(); }));
    EXPECT_TRUE(waitFor([] {
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast && toast->superview();
    }));
    for (ShortListLoadableSection* section : std::initializer_list<ShortListLoadableSection*>{
             profile->userInformationView(), profile->followingCarouselView(),
             profile->activityShortListView()}) {
        ui::ShimmeringView* placeholder = section->loadingStateView();
        EXPECT_TRUE(waitFor([&] {
            return placeholder->alpha() == ShortListLoadableSection::loadedAlpha &&
                   !placeholder->isShimmering();
        })) << "a placeholder still loads";
    }
}

} // namespace
