// "Finding New Items" goes with the refresh it shows, whatever started it (the wheel turned on
// past the top, F5, Ctrl+R): once the refresh has ended, the band is out of sight within the
// five seconds in which the control ends a refresh at the latest. The screen moves as on a
// display, frame by frame, on held time; the feed's answer comes as fast as the service gives
// it, before the first frame of the scrolling that brings the band into sight.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Home/HomeViewController.h"
#include "Controllers/Home/TabView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "tests/support/HeldTime.h"
#include "tests/support/TestServiceValues.h"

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

// While a slow answer keeps the band in sight, its spinner and "Finding New Items" show whole
// below the filter bar that lies over the top of the home's list.
TEST_F(RefreshBandJourneyTest, TheBandShowsWholeBelowTheFilterBarWhileTheAnswerIsSlow) {
    start();
    ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
    service().fail("GET", "/api/v2/feed",
                   testsupport::failure(testservice::Failure::Kind::Delay, 200, "", 3000, 1));
    pressKey(Qt::Key_F5);
    ZRRefreshControl* control = feed->refreshControl();
    ASSERT_TRUE(control->isRefreshing());
    window()->layoutIfNeeded();
    auto* home = dynamic_cast<HomeViewController*>(feed->parentViewController());
    ASSERT_TRUE(home);
    const auto inWindow = [](const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr);
    };
    const double barBottom = inWindow(*home->tabView()).bottom();
    auto* spinner = control->findChild<ui::ActivityIndicatorView*>();
    auto* title = control->findChild<ui::Label*>();
    ASSERT_TRUE(spinner && title);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(title->text(), u"Finding New Items"_qs);
    EXPECT_GE(inWindow(*spinner).top(), barBottom) << "the spinner below the filter bar";
    EXPECT_GE(inWindow(*title).top(), barBottom);
    EXPECT_LE(inWindow(*title).bottom(), inWindow(*feed->tableView()).bottom());
    ASSERT_TRUE(waitFor([&] { return !control->isRefreshing(); }));
}
