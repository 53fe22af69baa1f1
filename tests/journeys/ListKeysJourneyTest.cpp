// The home feed by the keys that move along it, a card ringed: Down past the last story loaded
// asks for older ones and goes on to the first of them once they come; Page Down, Page Up, End
// and Home take the ring with the page onto a story in sight, and the next arrow goes on from
// there.
#include "tests/journeys/MemberJourneyTest.h"

#include "platform/ui/AreaInSight.h"

#include <cmath>
#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

class ListKeysJourneyTest : public MemberJourneyTest {
protected:
    /// Whether the ring is on a row of the feed that lies whole in the part the member sees.
    bool ringedRowInSight() const {
        ui::TableView* list = feed->tableView();
        window()->layoutIfNeeded();
        auto* cell = qobject_cast<ui::TableViewCell*>(focusedView());
        return cell && cell->superview() == list && cell->isVisibleTo(window()) &&
               ui::areaInSight(*list).adjusted(-1, -1, 1, 1).contains(cell->frame());
    }
    /// Presses `key` and waits for the feed's scroll to end.
    void keyBurst(Qt::Key key) {
        pressKey(key);
        ASSERT_TRUE(waitFor([&] { return !feed->tableView()->isDragging(); }));
    }
};

} // namespace

// The first page holds 20 stories, the welcome card first; the next page begins with 1172.
TEST_F(ListKeysJourneyTest, DownPastTheLastStoryLoadedGoesOnToTheNextPage) {
    start();
    const int loaded = int(feed->controller()->feedItems().size());
    ASSERT_TRUE(pressUntil([&] { return focusedRow() == 0; }));
    ASSERT_TRUE(pressUntil([&] { return focusedRow() == loaded - 1; }, Qt::Key_Down, loaded + 5))
        << "ringed row " << focusedRow();
    pressKey(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return focusedRow() >= 0 && focusedRow() == rowOf(1172); }))
        << "ringed row " << focusedRow() << " of " << feed->controller()->feedItems().size();
    EXPECT_TRUE(ringedRowInSight());
}

// Each page key leaves the ring on a row in sight, and Down goes on from it without the feed
// jumping back to where the ring was.
TEST_F(ListKeysJourneyTest, PageKeysTakeTheRingWithThePage) {
    start();
    ui::TableView* list = feed->tableView();
    ASSERT_TRUE(pressUntil([&] { return focusedRow() == 0; }));
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Page Down", Qt::Key_PageDown}, {"Page Down again", Qt::Key_PageDown},
        {"Page Up", Qt::Key_PageUp},     {"End", Qt::Key_End},
        {"Home", Qt::Key_Home},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        keyBurst(key);
        EXPECT_TRUE(ringedRowInSight())
            << "ringed row " << focusedRow() << ", offset " << list->contentOffset().y();
        if (key == Qt::Key_Home) {
            EXPECT_EQ(list->contentOffset().y(), list->minimumContentOffset().y());
            EXPECT_EQ(focusedRow(), 0);
        }
        const int row = focusedRow();
        const double offset = list->contentOffset().y();
        pressKey(Qt::Key_Down);
        EXPECT_TRUE(waitFor([&] { return focusedRow() == row + 1; }));
        EXPECT_TRUE(ringedRowInSight());
        EXPECT_LT(std::abs(list->contentOffset().y() - offset), list->size().height())
            << "the feed moved on from where it was";
        ASSERT_TRUE(waitFor([&] { return !list->isDragging(); }));
    }
}
