// What the member does on the home feed's cards and with the feed itself: like and unlike a
// card (and find it so after the app starts again), open a liker's profile from the card's
// likes, comment on a commentable story, scroll to the end for older items, pull to refresh; the
// likes list's back button is the content screens' chevron.
#include "tests/journeys/MemberJourneyTest.h"

#include "tests/journeys/BarBackButton.h"

#include "Controllers/LikesListViewController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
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
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/webview/WebView.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>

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
    /// What the page in `view` shows as text.
    static QString pageText(webview::WebView& view) {
        return pageValue(view, u"document.body ? document.body.innerText : ''"_qs).toString();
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

TEST_F(FeedActionJourneyTest, ALikersProfileOpensFromTheCardsLikes) {
    start();
    testsupport::tap(*window(), *cardOf<FeedContentCard>(1187)->hudView()->likesListButton());
    auto* likes = waitForTopScreen<LikesListViewController>();
    ASSERT_TRUE(likes);
    ui::TableViewCell* first = nullptr;
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        first = likes->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
        return first && !selectedStack()->isTransitioning();
    }));
    ASSERT_EQ(likes->data().front().firstName, u"Ada"_qs);
    testsupport::tapAt(*window(), first->convertTo(first->bounds().center(), nullptr));
    auto* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    EXPECT_TRUE(waitFor([&] {
        return !profile->userInformationView()->viewModel()->detailsIsHidden &&
               profile->userInformationView()->nameLabel()->text() == u"Ada Moss"_qs;
    })) << profile->userInformationView()->nameLabel()->text().toStdString();
}

TEST_F(FeedActionJourneyTest, TheLikesListGoesBackWithTheContentScreensChevron) {
    start();
    ui::NavigationController& stack = *selectedStack();
    // A content screen puts its own chevron on the bar.
    testsupport::tapAt(
        *window(), cardOf<FeedContentCard>(1187)->titleLabel()->convertTo(QPointF(2, 2), nullptr));
    auto* content = waitForTopScreen<WebContentViewController>();
    ASSERT_TRUE(content);
    ui::Button* chevron = settledBackButton(stack, *window());
    ASSERT_TRUE(chevron);
    const QImage contentBack = shotOf(*window(), *chevron);
    content->close();
    ASSERT_TRUE(waitFor([&] { return stack.viewControllers().size() == 1; }));

    // The likes list keeps the bar's own back button, which looks the same and pops.
    testsupport::tap(*window(), *cardOf<FeedContentCard>(1187)->hudView()->likesListButton());
    ASSERT_TRUE(waitForTopScreen<LikesListViewController>());
    ui::Button* back = settledBackButton(stack, *window());
    ASSERT_TRUE(back);
    const QImage likesBack = shotOf(*window(), *back);
    EXPECT_EQ(likesBack.size(), contentBack.size());
    EXPECT_TRUE(likesBack == contentBack) << "the same chevron in the same colour";
    EXPECT_TRUE(back->title().isEmpty());
    bool dark = false; // black on the light bar, not a blank button
    for (int y = 0; y < likesBack.height(); ++y)
        for (int x = 0; x < likesBack.width(); ++x)
            dark = dark || likesBack.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(dark);
    testsupport::tap(*window(), *back);
    EXPECT_TRUE(waitFor([&] { return stack.viewControllers().size() == 1; }));
}

TEST_F(FeedActionJourneyTest, ACommentOnACommentableStoryIsOnItsCommentsPageAndBackLeaves) {
    start();
    auto* card = cardOf<FeedContentCard>(1186);
    ASSERT_TRUE(card && card->hudView());
    ASSERT_FALSE(card->hudView()->commentButton()->isHidden());
    testsupport::tap(*window(), *card->hudView()->commentButton());
    auto* comments = waitForTopScreen<CommentsViewController>();
    ASSERT_TRUE(comments);
    webview::WebView* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = comments->webView();
        return page && !page->isLoading() &&
               page->url().path().endsWith(u"/contents/1186/comments"_qs) &&
               pageText(*page).contains(u"No comments yet."_qs);
    }));

    // The member clicks into the comment field, types and sends it with Return.
    window()->layoutIfNeeded();
    const QVariantList field =
        pageValue(*page, u"(r => [r.x + r.width / 2, r.y + r.height / 2])("
                         "document.querySelector('input').getBoundingClientRect())"_qs)
            .toList();
    ASSERT_EQ(field.size(), 2);
    // The engine's page takes its input through the widget its view hands focus to.
    QWidget* input = nullptr;
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView"))
            input = child->focusProxy();
    ASSERT_TRUE(input);
    QTest::mouseClick(input, Qt::LeftButton, {},
                      QPoint(int(field[0].toDouble()), int(field[1].toDouble())));
    QTest::keyClicks(input, u"Great news for Hamburg"_qs);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        return !page->isLoading() && pageText(*page).contains(u"Great news for Hamburg"_qs);
    })) << pageText(*page).toStdString();
    EXPECT_EQ(service().requestsTo("POST", page->url().path().toStdString()).size(), 1u);

    // The page the comment came back on is the comments page itself, no page of its own: one
    // Back leaves the comments for the feed.
    ui::NavigationController& stack = *selectedStack();
    ui::Button* back = settledBackButton(stack, *window());
    ASSERT_TRUE(back);
    testsupport::tap(*window(), *back);
    EXPECT_TRUE(waitFor([&] { return stack.viewControllers().size() == 1; }));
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
