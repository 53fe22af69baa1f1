// The feed screen against the test service's seeded home feed: what it asks for (the first
// page, a refresh that keeps what is shown, older pages near the end), what it shows (cards,
// spinner footer, empty and network-error views, also when a request ends before the read that
// brings its page) and what a failed request leaves.
#include "tests/feed/FeedEnvironment.h"
#include "tests/support/TestServiceValues.h"

#include "API/ZRAPIClient.h"
#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/FeedItemObject.h"
#include "Models/ZRFeedItem.h"
#include "Views/FeedCard.h"
#include "Views/FloatingAlertView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using namespace ferrolin;
using feedtest::feedRequests;
using feedtest::service;
using testservice::Failure;
using testsupport::failure;

namespace {

// Shows FeedViewController screens against the test service and compares the requests the service
// recorded with the controller's items and with which of the table, empty, network-error and
// footer views are hidden. Requests and reads of stored items end later, so a test starts one and
// then waits for its visible effect before checking the rest. A failure is installed on the
// service before the request meant to meet it, and cleared before one meant to succeed. Analytics
// are read from the queue, mostly as a difference from a count taken earlier in the test.
std::shared_ptr<FeedViewController> homeFeedScreen() {
    return std::make_shared<FeedViewController>(
        std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                     feedtest::program101()),
        ZRFeedAPIFactory::shared());
}

// A parameter the request did not carry reads as an empty string, so a comparison with "" also
// holds for an absent one; the refresh test uses this to show that older_than_id was not sent.
std::string queryItem(const testservice::RecordedRequest& request, const std::string& name) {
    const auto found = request.queryItems.find(name);
    return found == request.queryItems.end() ? std::string() : found->second;
}

class FeedScreenTest : public feedtest::FeedTest {
protected:
    /// Shows the home feed screen and waits for its first page.
    std::shared_ptr<FeedViewController> showLoadedHomeFeed() {
        auto screen = homeFeedScreen();
        show(std::make_shared<ui::NavigationController>(screen));
        // The waits are EXPECT because a function that returns a value cannot use ASSERT: when one
        // times out the failure is recorded and the test goes on with the screen as it is.
        EXPECT_TRUE(waitFor([&] { return !screen->controller()->feedItems().empty(); }));
        // Items can be shown while the footer still says loading. Waiting for it to hide gives
        // pageToEnd a footer whose reappearance means that a new page was asked for.
        EXPECT_TRUE(waitFor([&] { return screen->footerView()->isHidden(); }));
        return screen;
    }
    /// Asks for the page older than the end and waits until it is shown.
    void pageToEnd(FeedViewController& screen) {
        // Counted before asking, because the wait at the end recognises the older page only by the
        // list having grown past this number.
        const size_t before = screen.controller()->feedItems().size();
        ui::TableView* table = screen.tableView();
        // The last row is the count less one, row 19 of 20, so the table must have rows already;
        // showLoadedHomeFeed sees to that.
        table->scrollToRow(ui::IndexPath::forRow(table->numberOfRows(0) - 1, 0),
                           ui::TableView::ScrollPosition::Bottom, false);
        screen.checkAndAddOlderFeedItems();
        // Checked straight after the call, with no wait between, so the footer is seen while the
        // request is still out.
        EXPECT_FALSE(screen.footerView()->isHidden()); // loading
        EXPECT_TRUE(waitFor([&] { return screen.controller()->feedItems().size() > before; }));
    }
};

} // namespace

TEST_F(FeedScreenTest, FirstAppearanceAsksForTwentyAndShowsTheStoredCards) {
    auto screen = showLoadedHomeFeed();
    ASSERT_TRUE(waitFor([] { return !feedRequests().empty(); }));
    const auto sent = feedRequests();
    // An ASSERT, since sent[0] is read next and does not exist in an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryItem(sent[0], "page_size"), "20");
    EXPECT_TRUE(screen->fetchedLatestFeed());

    // One card per shown item, of the class the item names.
    const auto& items = screen->controller()->feedItems();
    ui::TableView* table = screen->tableView();
    EXPECT_EQ(table->numberOfRows(0), int(items.size()));
    EXPECT_EQ(items.front()->Id, ZRFeedItem::welcomeVideoId); // first of the seeded page
    // The rows come with the table's next layout pass.
    ASSERT_TRUE(waitFor([table] { return !table->visibleCells().empty(); }));
    for (ui::TableViewCell* cell : table->visibleCells()) {
        // The cast gives null for a cell that is not a FeedCard, and the ASSERT after it stops the
        // test before the card is used.
        auto* card = qobject_cast<FeedCard*>(cell);
        ASSERT_TRUE(card);
        // The meta-object's class name includes its namespace, and section with -1 keeps what
        // follows the last "::", so "a::B" becomes "B". A name without a namespace passes
        // unchanged.
        EXPECT_EQ(QString::fromLatin1(card->metaObject()->className()).section(u"::"_qs, -1),
                  card->item()->cardClass());
    }
    EXPECT_FALSE(table->isHidden());
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_TRUE(screen->networkErrorView()->isHidden());

    // Appearing again with items asks for nothing.
    screen->viewDidAppear(false);
    EXPECT_EQ(feedRequests().size(), 1u);
}

TEST_F(FeedScreenTest, OlderPagesFromTheNextToLastItemAndARefreshThatKeepsTheCount) {
    auto screen = showLoadedHomeFeed();
    const auto& items = screen->controller()->feedItems();
    // Read before paging, when index size - 2 is still the next-to-last item of the first page (18
    // of 20); once the older page is in, the same expression names another item. The first page
    // needs at least two items for this.
    const qint64 nextToLast = items[items.size() - 2]->Id;
    pageToEnd(*screen);
    ASSERT_TRUE(waitFor([] { return feedRequests().size() == 2; }));
    auto sent = feedRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(queryItem(sent[1], "older_than_id"), std::to_string(nextToLast));
    EXPECT_EQ(queryItem(sent[1], "page_size"), "20");
    // Paging has to be over before the count is taken, since that count is compared with the
    // page_size of the refresh.
    EXPECT_TRUE(waitFor([&] { return screen->footerView()->isHidden(); }));
    const size_t shown = screen->controller()->feedItems().size();
    // With exactly 20 items the refresh check could not tell a request for the shown count from
    // one for the usual page size of 20.
    ASSERT_GT(shown, 20u);

    // Becoming active asks for as many items as are shown.
    screen->applicationDidBecomeActive();
    ASSERT_TRUE(waitFor([] { return feedRequests().size() == 3; }));
    sent = feedRequests();
    EXPECT_EQ(queryItem(sent[2], "page_size"), std::to_string(shown));
    EXPECT_EQ(queryItem(sent[2], "older_than_id"), "");
}

TEST_F(FeedScreenTest, AFilterWithoutPaginationNeverPages) {
    auto source = std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                               feedtest::program101());
    // The filter acts in two places: its params become query items of the request
    // (filter_type=top), and its pagination of none stops checkAndAddOlderFeedItems from asking
    // for more.
    source->filter = FeedFilter::fromJSON(
        QJsonObject{{u"label"_qs, u"Top"_qs},
                    {u"pagination"_qs, u"none"_qs},
                    {u"params"_qs, QJsonObject{{u"filter_type"_qs, u"top"_qs}}}});
    // fromJSON gives an optional, and without a filter the source would be the plain home feed,
    // which does page.
    ASSERT_TRUE(source->filter);
    auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
    show(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->controller()->feedItems().empty(); }));
    ASSERT_TRUE(waitFor([] { return feedRequests().size() == 1; }));
    EXPECT_EQ(queryItem(feedRequests()[0], "filter_type"), "top");
    screen->checkAndAddOlderFeedItems();
    // That nothing is sent cannot be waited for directly. Running the queued calls and then
    // waiting until no request is under way gives a wrongly started request time to be recorded
    // before the count is read.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(testsupport::noRequestUnderWay));
    EXPECT_EQ(feedRequests().size(), 1u);
}

TEST_F(FeedScreenTest, AFailedRequestKeepsTheItemsShownAndShowsTheToast) {
    auto screen = showLoadedHomeFeed();
    const size_t shown = screen->controller()->feedItems().size();
    // Installed only after the first page has loaded, so the refresh is the request that fails and
    // there are items to keep.
    service().fail("GET", "/api/v2/feed",
                   failure(Failure::Kind::Status, 500, R"({"errors":[{"title":"Feed is down"}]})"));
    screen->refresh(false);
    FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
    // The toast counts as shown once it has a superview. Waiting for it also means the failure has
    // been handled, so the checks below look at the screen after the error and not before it.
    ASSERT_TRUE(waitFor([&] { return toast && toast->superview(); }));
    EXPECT_EQ(screen->controller()->feedItems().size(), shown);
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_TRUE(screen->networkErrorView()->isHidden());
    EXPECT_TRUE(screen->emptyView()->isHidden());
}

// An answer above the bound is refused as it arrives, whether it declares its length or not;
// what is stored and shown, and the session, stay.
TEST_F(FeedScreenTest, AnAnswerAboveTheBoundIsRefusedAndTheFeedAndSessionStay) {
    auto screen = showLoadedHomeFeed();
    const size_t shown = screen->controller()->feedItems().size();
    // Opens the database anew at each call and counts the item records of the whole store,
    // whichever feed they belong to, so a refused page that was stored even in part would change
    // the number.
    const auto storedItems = [] {
        return objectdb::Database::open()
            ->objects(QString::fromLatin1(FeedItemObject::typeName))
            .count();
    };
    const int stored = storedItems();
    // Without stored items, an unchanged count would not show that anything was kept.
    ASSERT_GT(stored, 0);
    for (const Failure::Kind kind : {Failure::Kind::Oversized, Failure::Kind::OversizedStream}) {
        SCOPED_TRACE(int(kind));
        Failure large = failure(kind);
        // One byte over the limit is the smallest body that must be refused.
        large.bodyBytes = std::size_t(ZRAPIClient::maximumAnswerBytes) + 1;
        // Removes the failure of the previous round, so that this round's request meets its own
        // kind.
        service().clearFailures();
        service().fail("GET", "/api/v2/feed", large);
        // Held by the completion too, which a cancel at the end of a failed test still runs.
        auto outcome = std::make_shared<std::optional<ZRFeedAPIFactory::Result>>();
        // Calls the factory directly to get at the result and its error, which the screen does not
        // hand out. The source is the screen's own, so a page wrongly stored here would belong to
        // the feed on show.
        ZRFeedAPIFactory::shared()->fetch(
            screen->feedSource(), 20,
            [outcome](bool success, const ZRFeedAPIFactory::Result& result) {
                EXPECT_FALSE(success);
                *outcome = result;
            });
        // The body is as large as the limit allows plus one byte, so this wait has a time limit of
        // its own.
        ASSERT_TRUE(
            waitFor([&] { return outcome->has_value(); }, testsupport::bulkAnswerTimeoutMs));
        ASSERT_TRUE((*outcome)->error);
        EXPECT_EQ((*outcome)->error->title(), u"The server's answer is too large."_qs);
        EXPECT_EQ(storedItems(), stored);
        EXPECT_EQ(screen->controller()->feedItems().size(), shown);
        EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
    }
}

TEST_F(FeedScreenTest, AFailedRequestOnAnEmptyFeedShowsTheNetworkErrorView) {
    service().fail("GET", "/api/v2/feed", failure(Failure::Kind::Status, 503));
    // Taken before the screen exists, so its load adds to this number: with 3 events queued, the
    // wait below looks for 4.
    const int emptyEventsBefore = int(feedtest::queuedEvents(u"HomeFeedEmpty:load"_qs).size());
    auto screen = homeFeedScreen();
    show(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->networkErrorView()->isHidden(); }));
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_EQ(screen->networkErrorView()->titleLabel()->text(), u"Something’s Not Quite Right"_qs);
    EXPECT_TRUE(waitFor([&] {
        // The event tells of a feed without items, and is sent although the view shown is the
        // network-error view and not the empty one.
        return int(feedtest::queuedEvents(u"HomeFeedEmpty:load"_qs).size()) ==
               emptyEventsBefore + 1;
    }));

    // The next refresh that succeeds shows the cards.
    service().clearFailures();
    // The failure must be cleared first, or this refresh would meet the same 503.
    screen->refresh(false);
    ASSERT_TRUE(waitFor([&] { return !screen->tableView()->isHidden(); }));
    EXPECT_TRUE(screen->networkErrorView()->isHidden());
}

TEST_F(FeedScreenTest, AFeedWithNothingShowsTheEmptyView) {
    ChannelDecodable stored;
    stored.id.intValue = 1003;
    stored.name = u"Quiet corner"_qs;
    // The stored channel and the one given to the source share the id 1003; the source's copy
    // carries the id alone.
    Storage().storeChannels({stored});
    Channel empty;
    empty.id = 1003;
    auto screen = std::make_shared<FeedViewController>(
        std::make_shared<FeedSource>(FeedType::channel, empty, std::nullopt,
                                     feedtest::program101()),
        ZRFeedAPIFactory::shared());
    show(screen);
    // No failure is installed here. A request that succeeds and brings nothing leads to the empty
    // view, while a failed one on an empty feed leads to the network-error view.
    ASSERT_TRUE(waitFor([&] { return !screen->emptyView()->isHidden(); }));
    EXPECT_TRUE(screen->networkErrorView()->isHidden());
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), u"There Is Nothing Here Right Now"_qs);
    EXPECT_EQ(screen->emptyView()->subTitleLabel()->text(),
              u"You May Want To Check Again Later"_qs);
}

TEST_F(FeedScreenTest, CardsWhollyOnScreenAreReportedAsViewedEachTime) {
    auto screen = showLoadedHomeFeed();
    const auto count = [](const char* event) {
        return feedtest::queuedEvents(QString::fromLatin1(event)).size();
    };
    // Events of the first load may still be on their way to the queue: count from a settled
    // queue.
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    const auto& shown = screen->controller()->feedItems();
    const auto question = std::find_if(shown.begin(), shown.end(), [](const auto& item) {
        return item->type == ZRFeedItemType::question;
    });
    // The end iterator would give a row one past the last, so the search has to succeed before its
    // distance from begin is used as a row.
    ASSERT_NE(question, shown.end());
    screen->tableView()->scrollToRow(ui::IndexPath::forRow(int(question - shown.begin()), 0),
                                     ui::TableView::ScrollPosition::Top, false);
    // Lays the table out at its new position now, because the next calls report the cards that are
    // on screen at that moment.
    window->layoutIfNeeded();
    const auto questionsBefore = count("ContentCard:Question:view");
    screen->logCardViewMetrics();
    // The second call comes with nothing moved in between: a card already reported is reported
    // again, so a count of 5 before must reach at least 7.
    screen->logCardViewMetrics();
    // The question card, wholly on screen, is reported both times.
    ASSERT_TRUE(waitFor([&] { return count("ContentCard:Question:view") >= questionsBefore + 2; }));
    EXPECT_TRUE(feedtest::queuedEvents(u"ContentCard:Question:view"_qs)
                    .last()
                    .contains(u"\"Question_ID\":\"1190\""_qs));
    // Content cards carry their position and ids; the first lies below the channel cards.
    const auto& items = screen->controller()->feedItems();
    const auto firstContent = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item->type == ZRFeedItemType::content;
    });
    ASSERT_NE(firstContent, items.end());
    screen->tableView()->scrollToRow(ui::IndexPath::forRow(int(firstContent - items.begin()), 0),
                                     ui::TableView::ScrollPosition::Top, false);
    window->layoutIfNeeded();
    screen->logCardViewMetrics();
    ASSERT_TRUE(waitFor([&] { return count("ContentCard:view") > 0; }));
    // The wait above has shown the list not to be empty, which last() needs; the queue is oldest
    // first, so this is the newest event.
    const QString content = feedtest::queuedEvents(u"ContentCard:view"_qs).last();
    EXPECT_TRUE(content.contains(u"\"position\""_qs)) << content.toStdString();
    EXPECT_TRUE(content.contains(u"\"already_viewed\""_qs)) << content.toStdString();
}

TEST_F(FeedScreenTest, ARequestEndingWhileItsPageIsReadShowsWhatTheReadBrings) {
    // A read of the stored items can begin before a request stores its page and still see it,
    // with no later change to announce the page: the request's end, coming before the read's
    // models, must not leave the screen showing the items it had before.
    const auto source = std::make_shared<FeedSource>(FeedType::home, std::nullopt, std::nullopt,
                                                     feedtest::program101());
    // The first two flags set the scene: a page put in the store before the screen exists, and a
    // request that ends with an error. The other two are what is expected; where the table is not
    // shown, the network-error view must be.
    struct Case {
        const char* what;
        bool pageStored;
        bool refused;
        bool tableShown;
        bool reportedEmpty;
    };
    // The order matters: the store is not emptied between rounds, so the case with nothing stored
    // has to come first.
    const Case cases[] = {
        {"nothing stored, the request refused", false, true, false, true},
        {"a page stored", true, false, true, false},
        {"a page stored, a later request refused", true, true, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.pageStored) {
            bool stored = false;
            ZRFeedAPIFactory::shared()->fetch(
                source, 20, [&stored](bool success, const auto&) { stored = success; });
            ASSERT_TRUE(waitFor([&] { return stored; }));
        }
        const auto emptyEvents = feedtest::queuedEvents(u"HomeFeedEmpty:load"_qs).size();
        auto screen = std::make_shared<FeedViewController>(source, ZRFeedAPIFactory::shared());
        // Asking for the view loads it and starts the read of the stored items without showing the
        // screen in the window; the request's end is then delivered by hand.
        screen->view();
        // The read must still be out here. A wait between these calls could let its models arrive
        // first, and the order under test would be lost.
        ASSERT_TRUE(screen->controller()->isReadingItems());
        // No error stands for a request that succeeded, a default ZRAPIError for one that was
        // refused.
        screen->feedDidUpdate(test.refused ? std::optional(ZRAPIError()) : std::nullopt);
        ASSERT_TRUE(waitFor([&] { return !screen->controller()->isReadingItems(); }));
        EXPECT_EQ(screen->controller()->feedItems().empty(), !test.pageStored);
        EXPECT_EQ(!screen->tableView()->isHidden(), test.tableShown);
        EXPECT_EQ(!screen->networkErrorView()->isHidden(), !test.tableShown);
        EXPECT_TRUE(screen->emptyView()->isHidden());
        EXPECT_TRUE(screen->footerView()->isHidden());
        const auto reportedEmpty = [&] {
            return feedtest::queuedEvents(u"HomeFeedEmpty:load"_qs).size() - emptyEvents;
        };
        // An expected event can be waited for. An event that must not come needs the queue to
        // settle first, since a count read at once would also be 0 with the event still on its
        // way.
        if (test.reportedEmpty) {
            EXPECT_TRUE(waitFor([&] { return reportedEmpty() == 1; }));
        } else {
            ASSERT_TRUE(testsupport::waitForTrackedEvents());
            EXPECT_EQ(reportedEmpty(), 0);
        }
    }
}
