// Held time: it stands still until advanced, every advance gives running motions a frame, and
// real time takes over again from where held time stood.
#include "platform/ui/FrameClock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "tests/support/HeldTime.h"

#include <gtest/gtest.h>

TEST(FrameClockTest, HeldTimeMovesOnlyWhenAdvancedAndCarriesAnimationsAlong) {
    std::optional<bool> finished;
    ui::View view(QRectF(0, 0, 10, 10));
    qint64 heldAt = 0;
    {
        testsupport::HeldTime time;
        heldAt = ui::FrameClock::nowMs();
        ui::animate(
            0.5, [&] { view.setAlpha(0); }, [&](bool done) { finished = done; });
        time.advance(0);
        EXPECT_EQ(ui::FrameClock::nowMs(), heldAt);
        time.advance(480);
        EXPECT_EQ(ui::FrameClock::nowMs(), heldAt + 480);
        EXPECT_FALSE(finished) << "20 ms of the animation remain";
        time.advance(20);
        EXPECT_EQ(finished, true);
    }
    EXPECT_GE(ui::FrameClock::nowMs(), heldAt + 500) << "real time goes on from held time";
    EXPECT_FALSE(ui::FrameClock::isHeld());
}
