// The member on the desktop's own input: the mouse wheel pages the home feed as a drag to its
// end does and refreshes it as a pull does, so do F5 and Ctrl+R, and Escape closes the image
// viewer.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/ImageContentViewController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/Tap.h"

#include <algorithm>
#include <functional>
#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

class DesktopInputJourneyTest : public MemberJourneyTest {};

} // namespace

TEST_F(DesktopInputJourneyTest, TheWheelPagesTheHomeFeedToItsSecondPage) {
    start();
    const size_t firstPage = feed->controller()->feedItems().size();
    ASSERT_EQ(firstPage, 20u);
    ui::TableView* list = feed->tableView();
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    // Turned towards the member, burst after burst, as far as the feed goes.
    ASSERT_TRUE(waitFor([&] {
        if (!list->isDragging())
            turnWheel(middle, -30);
        return feed->controller()->feedItems().size() > firstPage;
    }));
    const auto older = service().requestsTo("GET", "/api/v2/feed");
    EXPECT_TRUE(std::any_of(older.begin(), older.end(), [](const auto& request) {
        return request.query.find("older_than_id=") != std::string::npos;
    }));
}

TEST_F(DesktopInputJourneyTest, EscapeClosesTheImageViewer) {
    start();
    auto* card = cardOf<ui::TableViewCell>(1186);
    ASSERT_TRUE(card);
    testsupport::tapAt(*window(), card->convertTo(card->bounds().center(), nullptr));
    auto* viewer = waitForTopScreen<ImageContentViewController>();
    ASSERT_TRUE(viewer);
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] {
        return !dynamic_cast<ImageContentViewController*>(router()->topMostVisibleViewController());
    }));
    EXPECT_EQ(shownController<FeedViewController>(tabBar()), feed);
}

TEST_F(DesktopInputJourneyTest, TheWheelPastTheTopAndTheRefreshKeysReloadTheHomeFeed) {
    start();
    ui::TableView* list = feed->tableView();
    ASSERT_TRUE(list->refreshControl());
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    const auto firstPageReads = [] {
        const auto reads = service().requestsTo("GET", "/api/v2/feed");
        return std::count_if(reads.begin(), reads.end(), [](const auto& request) {
            return request.query.find("older_than_id=") == std::string::npos;
        });
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        // Towards the top, where the feed already is: the burst turns on past it.
        {"the wheel", [&] { turnWheel(middle, 3); }},
        {"F5", [&] { pressKey(Qt::Key_F5); }},
        {"Ctrl+R", [&] { pressKey(Qt::Key_R, Qt::ControlModifier); }},
    };
    for (const auto& [name, refresh] : ways) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(waitFor([&] {
            return !list->refreshControl()->isRefreshing() && !list->isDragging() &&
                   service().answeredEveryRequest();
        }));
        const auto before = firstPageReads();
        refresh();
        EXPECT_TRUE(list->refreshControl()->isRefreshing());
        EXPECT_TRUE(waitFor([&] { return firstPageReads() > before; }));
    }
}
