// "Finding New Items" goes with the refresh it shows, whatever started it (the wheel turned on
// past the top, F5, Ctrl+R): once the refresh has ended, the band is out of sight within the
// five seconds in which the control ends a refresh at the latest. The screen moves as on a
// display, frame by frame, on held time; the feed's answer comes as fast as the service gives
// it, before the first frame of the scrolling that brings the band into sight.
#include "tests/journeys/MemberJourneyTest.h"

#include "Views/ZRRefreshControl.h"
#include "platform/ui/Animation.h"
#include "tests/support/HeldTime.h"

#include <functional>
#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

class RefreshBandJourneyTest : public MemberJourneyTest {
protected:
    void TearDown() override {
        ui::setAnimationsCompleteImmediately(true);
        MemberJourneyTest::TearDown();
    }

    /// Whether any of the refresh control shows in the feed's list.
    bool bandInSight() const {
        ui::TableView* list = feed->tableView();
        ZRRefreshControl* control = feed->refreshControl();
        return control->frame().intersects(list->bounds());
    }
};

} // namespace

TEST_F(RefreshBandJourneyTest, TheBandGoesWithinFiveSecondsOfTheWheelF5OrCtrlR) {
    start();
    ui::setAnimationsCompleteImmediately(false);
    testsupport::HeldTime time;
    ui::TableView* list = feed->tableView();
    const QPointF middle = list->convertTo(list->bounds().center(), nullptr);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the wheel", [&] { turnWheel(middle, 3); }},
        {"F5", [&] { pressKey(Qt::Key_F5); }},
        {"Ctrl+R", [&] { pressKey(Qt::Key_R, Qt::ControlModifier); }},
    };
    constexpr qint64 latestEndMs = qint64(ZRRefreshControl::endRefreshingDelay * 1000);
    for (const auto& [name, refresh] : ways) {
        SCOPED_TRACE(name);
        time.advance(1000);
        ASSERT_TRUE(waitFor([&] {
            return !feed->refreshControl()->isRefreshing() && !list->isDragging() &&
                   service().answeredEveryRequest();
        }));
        ASSERT_FALSE(bandInSight());
        refresh();
        ASSERT_TRUE(feed->refreshControl()->isRefreshing());
        // The answer is in and shown while the screen has not moved yet.
        ASSERT_TRUE(waitFor([&] {
            return !feed->refreshControl()->isRefreshing() && service().answeredEveryRequest();
        }));
        // The screen moves on as a member watches it, to the latest end of a refresh.
        time.advance(latestEndMs);
        EXPECT_FALSE(bandInSight());
    }
}
