// How far a motion has got part of the way through its time: under each animation curve, and
// in an animated scroll.
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "tests/support/HeldTime.h"

#include <gtest/gtest.h>

TEST(AnimationCurveTest, EachCurveCoversItsOwnShareOfTheWay) {
    struct Case {
        ui::AnimationCurve curve;
        const char* name;
        double atAQuarter;
        double atThreeQuarters;
    };
    const std::vector<Case> cases = {
        {ui::AnimationCurve::Linear, "linear", 0.25, 0.75},
        {ui::AnimationCurve::EaseIn, "ease in", 0.0625, 0.5625},
        {ui::AnimationCurve::EaseOut, "ease out", 0.4375, 0.9375},
        {ui::AnimationCurve::EaseInOut, "ease in and out", 0.125, 0.875},
    };
    for (const Case& c : cases) {
        ui::View parent(QRectF(0, 0, 2000, 100));
        auto* view = new ui::View(QRectF(0, 0, 10, 10));
        parent.addSubview(view);
        testsupport::HeldTime time;
        ui::AnimationOptions options;
        options.curve = c.curve;
        // 1024 ms, so that a quarter of it is a whole number of 16 ms frames.
        ui::animate(1.024, 0, options, [view] { view->setFrame(QRectF(1000, 0, 10, 10)); });
        time.advance(256);
        EXPECT_NEAR(view->geometry().x(), 1000 * c.atAQuarter, 1) << c.name;
        time.advance(512);
        EXPECT_NEAR(view->geometry().x(), 1000 * c.atThreeQuarters, 1) << c.name;
        time.advance(256);
        EXPECT_EQ(view->geometry().x(), 1000) << c.name;
    }
}

TEST(AnimationCurveTest, AnAnimatedScrollSpeedsUpThenSlowsDown) {
    ui::ScrollView scroll(QRectF(0, 0, 300, 400));
    scroll.setContentSize(QSizeF(300, 3000));
    testsupport::HeldTime time;
    // The move takes 300 ms: 96 ms is 0.32 of it, 208 ms about 0.69.
    scroll.setContentOffset(QPointF(0, 1000), true);
    time.advance(96);
    EXPECT_NEAR(scroll.contentOffset().y(), 1000 * 2 * 0.32 * 0.32, 0.01);
    time.advance(112);
    const double rest = 1 - 208.0 / 300;
    EXPECT_NEAR(scroll.contentOffset().y(), 1000 * (1 - 2 * rest * rest), 0.01);
    time.advance(96);
    EXPECT_EQ(scroll.contentOffset().y(), 1000);
}
