// The member on the desktop's own input: the mouse wheel pages the home feed as a drag to its
// end does, and Escape closes the image viewer.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/ImageContentViewController.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/Tap.h"

#include <algorithm>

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
