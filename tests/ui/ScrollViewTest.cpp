// Scroll views: dragging, flicking, bouncing, paging, the wheel, animated scrolling and the
// pull-to-refresh control, as their delegate and their subviews see them.
#include "platform/ui/ScrollView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/WaitFor.h"

#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testsupport::drag;
using testsupport::DragEnd;

// Records the delegate's calls in order; did-scroll calls are counted, not listed.
class Recorder : public ui::ScrollViewDelegate {
public:
    QStringList events;
    int scrolls = 0;
    QPointF velocity;
    std::function<void(QPointF*)> changeTarget;

    void scrollViewDidScroll(ui::ScrollView*) override { ++scrolls; }
    void scrollViewWillBeginDragging(ui::ScrollView*) override { events << "willBegin"; }
    void scrollViewWillEndDragging(ui::ScrollView*, const QPointF& v, QPointF* target) override {
        velocity = v;
        events << "willEnd";
        if (changeTarget)
            changeTarget(target);
    }
    void scrollViewDidEndDragging(ui::ScrollView*, bool decelerate) override {
        events << (decelerate ? "didEnd decelerating" : "didEnd");
    }
    void scrollViewDidEndDecelerating(ui::ScrollView*) override { events << "stopped"; }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView*) override { events << "animated"; }
    void scrollViewDidScrollToTop(ui::ScrollView*) override { events << "top"; }
};

class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        ui::setAnimationsCompleteImmediately(true);
        scroll = new ui::ScrollView(QRectF(0, 0, 300, 400));
        scroll->setContentSize(QSizeF(300, 2000));
        scroll->setDelegate(recorder);
        window.addSubview(scroll);
        window.makeKeyAndVisible();
    }
    ~ScrollViewTest() override { ui::setAnimationsCompleteImmediately(false); }

    /// Turns the wheel over the scroll view by `notches` (positive: towards the top).
    void wheel(int notches) {
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scroll, &event);
    }

    std::function<bool()> stopped() const {
        return [this] { return !scroll->isDecelerating(); };
    }

    ui::Window window{QSizeF(300, 400)};
    ui::ScrollView* scroll = nullptr;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, SlowDragFollowsTheFingerAndStopsWithoutDeceleration) {
    drag(window, QPointF(150, 300), QPointF(150, 100));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 200));
    EXPECT_EQ(recorder->events, (QStringList{"willBegin", "willEnd", "didEnd"}));
    EXPECT_EQ(recorder->velocity, QPointF(0, 0));
    EXPECT_GT(recorder->scrolls, 1);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, FlickDeceleratesToATargetTheDelegateMayMove) {
    recorder->changeTarget = [](QPointF* target) { *target = QPointF(0, 640); };
    drag(window, QPointF(150, 300), QPointF(150, 200), DragEnd::Flick);
    EXPECT_GT(recorder->velocity.y(), 0.5) << "points per millisecond, towards later content";
    ASSERT_TRUE(waitFor(stopped()));
    EXPECT_TRUE(waitFor([this] { return recorder->events.size() >= 4; }));
    EXPECT_EQ(recorder->events,
              (QStringList{"willBegin", "willEnd", "didEnd decelerating", "stopped"}));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 640));
}

TEST_F(ScrollViewTest, DragPastTheTopStretchesAndSpringsBackOnlyWhenBouncing) {
    struct Case {
        bool bounces;
        double whileDragging;
        QStringList events;
    };
    const Case cases[] = {
        {true, -100, {"willBegin", "willEnd", "didEnd decelerating", "stopped"}},
        {false, 0, {"willBegin", "willEnd", "didEnd"}},
    };
    for (const Case& c : cases) {
        scroll->setContentOffset(QPointF(0, 0));
        scroll->setBounces(c.bounces);
        recorder->events.clear();
        QPointF seen;
        recorder->changeTarget = [&](QPointF*) { seen = scroll->contentOffset(); };
        drag(window, QPointF(150, 100), QPointF(150, 300));
        EXPECT_EQ(seen, QPointF(0, c.whileDragging)) << "bounces " << c.bounces;
        EXPECT_TRUE(waitFor([&] { return recorder->events.size() >= c.events.size(); }));
        EXPECT_EQ(recorder->events, c.events) << "bounces " << c.bounces;
        EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    }
}

TEST_F(ScrollViewTest, PagingRestsAtMultiplesOfTheWidth) {
    scroll->setContentSize(QSizeF(900, 400));
    scroll->setPagingEnabled(true);
    struct Case {
        double startOffset;
        double dragBy; // finger movement to the left
        DragEnd end;
        double rest;
    };
    const Case cases[] = {
        {0, 100, DragEnd::Rest, 0},     // less than half a page: back
        {0, 200, DragEnd::Rest, 300},   // more than half: on
        {0, 60, DragEnd::Flick, 300},   // a flick moves on one page whatever the distance
        {300, -60, DragEnd::Flick, 0},  // also backwards
        {600, 100, DragEnd::Flick, 600} // never past the last page
    };
    for (const Case& c : cases) {
        scroll->setContentOffset(QPointF(c.startOffset, 0));
        drag(window, QPointF(200, 200), QPointF(200 - c.dragBy, 200), c.end);
        ASSERT_TRUE(waitFor(stopped()));
        EXPECT_EQ(scroll->contentOffset(), QPointF(c.rest, 0))
            << c.startOffset << " by " << c.dragBy;
    }
}

TEST_F(ScrollViewTest, AVerticalListLeavesSidewaysDragsToTheScrollViewAroundIt) {
    auto* pager = new ui::ScrollView(QRectF(0, 0, 300, 400));
    pager->setContentSize(QSizeF(600, 400));
    window.addSubview(pager);
    pager->addSubview(scroll); // the list is the first page
    drag(window, QPointF(250, 200), QPointF(50, 200));
    EXPECT_EQ(pager->contentOffset(), QPointF(200, 0));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    drag(window, QPointF(50, 300), QPointF(50, 200));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 100));
    EXPECT_EQ(pager->contentOffset(), QPointF(200, 0));
}

TEST_F(ScrollViewTest, SubviewsKeepContentCoordinatesWhileTheContentMoves) {
    auto* row = new ui::View(QRectF(0, 500, 300, 50));
    scroll->addSubview(row);
    scroll->setContentOffset(QPointF(0, 450));
    EXPECT_EQ(row->frame(), QRectF(0, 500, 300, 50));
    EXPECT_EQ(row->geometry(), QRect(0, 50, 300, 50));
    EXPECT_EQ(row->convertTo(QPointF(0, 0), nullptr), QPointF(0, 50));
    EXPECT_EQ(scroll->bounds(), QRectF(0, 450, 300, 400));
    EXPECT_EQ(window.hitTest(QPointF(10, 60)), row);
    EXPECT_EQ(window.hitTest(QPointF(10, 10)), scroll);
}

TEST_F(ScrollViewTest, AnimatedMovesReportTheirEnd) {
    scroll->setContentInset(ui::EdgeInsets{20, 0, 62, 0});
    scroll->setFrame(QRectF(0, 0, 300, 600));
    scroll->setContentSize(QSizeF(300, 1000));
    testsupport::HeldTime time;
    const auto nextFrame = [&time] { time.advance(16); };
    // Shows the rectangle from 400 to 1000 with as little movement as possible.
    scroll->scrollRectToVisible(QRectF(0, 400, 300, 600), true);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 400));
    nextFrame();
    EXPECT_TRUE(scroll->scrollToTop());
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -20));
    nextFrame();
    EXPECT_FALSE(scroll->scrollToTop()) << "already there";
    // A move that another one replaces reports nothing.
    scroll->setContentOffset(QPointF(0, 100), true);
    scroll->setContentOffset(QPointF(0, 200), true);
    nextFrame();
    EXPECT_EQ(recorder->events, (QStringList{"animated", "top", "animated"}));
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(0, 462));
}

TEST_F(ScrollViewTest, WheelStepsStayWithinTheLimitsAndEndAsADrag) {
    testsupport::HeldTime time;
    wheel(-3);
    wheel(-2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 200));
    EXPECT_TRUE(scroll->isDragging());
    time.advance(140);
    EXPECT_TRUE(scroll->isDragging()) << "the burst ends after 150 ms without a notch";
    time.advance(10);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_EQ(recorder->events, (QStringList{"willBegin", "willEnd", "didEnd"}))
        << "the content stays where the wheel left it";
    EXPECT_EQ(scroll->panGestureRecognizer()->translation(&window), QPointF(0, -200))
        << "the way a finger would have moved the content";
    EXPECT_EQ(recorder->velocity, QPointF(0, ui::ScrollView::wheelFlickSpeed))
        << "a flick towards later content";
    wheel(10);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    time.advance(150);
    // A new burst counts from nothing, and a wheel turned on at a limit still says which way.
    wheel(1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(scroll->panGestureRecognizer()->translation(&window), QPointF(0, 40));
    time.advance(150);
    EXPECT_EQ(recorder->velocity, QPointF(0, -ui::ScrollView::wheelFlickSpeed));
    EXPECT_EQ(recorder->events.last(), "didEnd");
}

// The keys that scroll make bursts as the wheel does: their end is a flick the way they moved
// the content, also where it rests at a limit; a burst that goes back to where it began is none.
TEST_F(ScrollViewTest, KeyScrollsEndAsFlicksTheWayTheyMovedTheContent) {
    testsupport::HeldTime time;
    const double flick = ui::ScrollView::wheelFlickSpeed;
    const struct {
        const char* name;
        std::vector<QPointF> steps;
        QPointF velocity;
    } cases[] = {
        {"down", {QPointF(0, 40), QPointF(0, 360)}, QPointF(0, flick)},
        {"up", {QPointF(0, -40)}, QPointF(0, -flick)},
        {"up past the top", {QPointF(0, -400)}, QPointF(0, -flick)},
        {"up at the top", {QPointF(0, -40)}, QPointF(0, -flick)},
        {"down and back", {QPointF(0, 40), QPointF(0, -40)}, QPointF(0, 0)},
    };
    for (const auto& [name, steps, velocity] : cases) {
        SCOPED_TRACE(name);
        recorder->velocity = QPointF(9, 9);
        for (const QPointF& step : steps)
            scroll->scrollByKey(step);
        time.advance(150);
        EXPECT_FALSE(scroll->isDragging());
        EXPECT_EQ(recorder->velocity, velocity);
        EXPECT_EQ(recorder->events.last(), "didEnd");
    }
}

// A strip that scrolls only sideways takes a vertical wheel sideways when nothing around it
// scrolls up and down; inside such a list it leaves the wheel to the list.
TEST_F(ScrollViewTest, AVerticalWheelOverASidewaysStripGoesToTheListAroundIt) {
    for (const bool insideList : {false, true}) {
        SCOPED_TRACE(insideList ? "inside the list" : "on its own");
        scroll->setContentOffset(QPointF(0, 0));
        auto* strip = new ui::ScrollView(QRectF(0, 100, 300, 100));
        strip->setContentSize(QSizeF(900, 100));
        if (insideList)
            scroll->addSubview(strip);
        else
            window.addSubview(strip);
        QWheelEvent event(QPointF(150, 50), QPointF(150, 150), QPoint(), QPoint(0, -120 * 3),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the mouse sends it: only such a wheel goes on to the views around the one under it.
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(strip, &event);
        EXPECT_EQ(strip->contentOffset(), insideList ? QPointF(0, 0) : QPointF(120, 0));
        EXPECT_EQ(scroll->contentOffset(), insideList ? QPointF(0, 120) : QPointF(0, 0));
        delete strip;
    }
}

TEST_F(ScrollViewTest, PullingPastTheThresholdRefreshesOnceUntilEnded) {
    auto* refresh = new ui::RefreshControl();
    scroll->addSubview(refresh);
    EXPECT_EQ(scroll->refreshControl(), refresh);
    int pulls = 0;
    refresh->addAction(ui::ControlEvent::ValueChanged, [&] { ++pulls; });
    drag(window, QPointF(150, 50), QPointF(150, 150)); // 50 points past the top: too little
    EXPECT_EQ(pulls, 0);
    ASSERT_TRUE(waitFor(stopped()));
    drag(window, QPointF(150, 50), QPointF(150, 390)); // 170 points past the top
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    ASSERT_TRUE(waitFor(stopped()));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -ui::RefreshControl::height))
        << "the control stays in view";
    drag(window, QPointF(150, 50), QPointF(150, 390));
    EXPECT_EQ(pulls, 1) << "no second pull while refreshing";
    ASSERT_TRUE(waitFor(stopped()));
    refresh->endRefreshing();
    EXPECT_TRUE(waitFor([this] { return scroll->contentOffset().y() == 0; }));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    refresh->beginRefreshing();
    EXPECT_EQ(pulls, 1) << "starting from code sends nothing";
    delete refresh;
    EXPECT_EQ(scroll->refreshControl(), nullptr);
}

// The wheel pulls as a finger does, in a burst that starts at the top: what it turns past the
// top counts. A burst that only reaches the top on its way up leaves the list there.
TEST_F(ScrollViewTest, AWheelTurnedOnPastTheTopRefreshesAsAPullDoes) {
    testsupport::HeldTime time;
    auto* refresh = new ui::RefreshControl();
    scroll->addSubview(refresh);
    int pulls = 0;
    refresh->addAction(ui::ControlEvent::ValueChanged, [&] { ++pulls; });
    const auto burst = [&](std::initializer_list<int> notches) {
        for (const int turned : notches)
            wheel(turned);
        time.advance(150);
    };
    scroll->setContentOffset(QPointF(0, 100));
    burst({3, 3}); // to the top, then 140 points on
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    burst({1}); // 40 points past the top: too little
    EXPECT_EQ(pulls, 0);
    burst({1, 1});
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -ui::RefreshControl::height))
        << "the control comes into sight";
    burst({3});
    EXPECT_EQ(pulls, 1) << "no second pull while refreshing";
}

} // namespace
