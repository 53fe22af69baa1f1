// The member on the desktop's own input: the mouse wheel pages the home feed to its end as a drag
// does and refreshes it as a pull does, so do F5 and Ctrl+R, and Escape closes the image viewer.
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

TEST_F(DesktopInputJourneyTest, TheWheelPagesTheHomeFeedToItsEnd) {
    start();
    const size_t firstPage = feed->controller()->feedItems().size();
    ASSERT_EQ(firstPage, 20u);
    ui::TableView* list = feed->tableView();
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    const auto olderPagesAsked = [this] {
        std::vector<std::string> asked;
        for (const auto& request : service().requestsTo("GET", "/api/v2/feed")) {
            const auto olderThan = request.queryItems.find("older_than_id");
            if (olderThan != request.queryItems.end())
                asked.push_back(olderThan->second);
        }
        return asked;
    };
    // Turned towards the member, burst after burst, as far as the feed goes: each page is asked
    // for from the next-to-last story, and the last answer is an empty page.
    ASSERT_TRUE(waitFor([&] {
        if (!list->isDragging())
            turnWheel(middle, -30);
        return olderPagesAsked().size() >= 3 && service().answeredEveryRequest();
    }));
    waitFor([&] { return feed->controller()->feedItems().size() == 45u; });
    EXPECT_EQ(feed->controller()->feedItems().size(), 45u);
    const std::vector<std::string> asked = olderPagesAsked();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 3),
              (std::vector<std::string>{"1174", "1154", "1149"}));
    // Further bursts at the end find nothing more: whatever they ask is the page past the end.
    for (int burst = 0; burst < 3; ++burst) {
        turnWheel(middle, -30);
        waitFor([&] { return !list->isDragging() && service().answeredEveryRequest(); });
    }
    const std::vector<std::string> afterEnd = olderPagesAsked();
    EXPECT_TRUE(std::all_of(afterEnd.begin() + 3, afterEnd.end(),
                            [](const std::string& id) { return id == "1149"; }));
    EXPECT_EQ(feed->controller()->feedItems().size(), 45u);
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
