// One item opened on its own, as a push or a link with a campaign token opens it: the
// single-item feed shows the item's card, and the card's tool-bar actions work there and report
// where the item was opened and the campaign.
#include "tests/journeys/JourneyTest.h"

#include "Controllers/SingleItemFeedViewController.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class SingleItemJourneyTest : public JourneyTest {
protected:
    // The base fixture is set up first, since the signed-in start runs on what it prepares; each
    // test then begins with a member already in the app.
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }
};

TEST_F(SingleItemJourneyTest, TheCardsLikeWorksAndReportsTheCampaignAndWhereItWasOpened) {
    using Key = ApplicationRouterContextKey;
    // The token "c" and the location "push" enter only here, so finding both in the tap event
    // below shows that they travelled from the route to the card's reporting.
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::feedItem,
                                   ApplicationRouterTypedContext{{Key::feedItemId, qint64(1187)},
                                                                 {Key::campaignToken, u"c"_qs},
                                                                 {Key::location, u"push"_qs}}));
    auto* screen = waitForTopScreen<SingleItemFeedViewController>();
    ASSERT_TRUE(screen);
    FeedContentCard* card = nullptr;
    // Each try lays the window out again before it reads the visible cells, as the card may appear
    // some time after the screen. A cell counts only if it is a content card for item 1187 and has
    // its tool bar, which the tap below dereferences.
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        for (ui::TableViewCell* cell : screen->tableView()->visibleCells())
            if (auto* content = qobject_cast<FeedContentCard*>(cell);
                content && content->item() && content->item()->Id == 1187 && content->hudView())
                card = content;
        return card != nullptr;
    }));

    const std::string reaction = "/api/v2/contents/1187/reactions/like";
    // Counted before the tap, so that a reaction event already in the queue is not taken for this
    // one.
    const qsizetype taps = testsupport::queuedAnalyticsEvents(u"Reaction:tap"_qs).size();
    testsupport::tap(*window(), *card->hudView()->likeButton());
    EXPECT_TRUE(waitFor([&] { return service().requestsTo("POST", reaction).size() == 1; }));
    const std::optional<QJsonObject> tapped = nextEvent(u"Reaction:tap"_qs, taps);
    // Stops the test when no event came, because the checks below dereference it.
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->value(u"content_id"_qs).toInteger(), 1187);
    EXPECT_EQ(tapped->value(u"tok"_qs).toString(), u"c"_qs);
    EXPECT_EQ(tapped->value(u"location"_qs).toString(), u"push"_qs);
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
}

} // namespace
