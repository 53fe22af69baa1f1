// The status-bar strip in a real key window: its size below this desktop's status bar, its
// display time, taps with and without a tap block, and the window level it leaves behind.
#include "AlertTestSupport.h"

#include "Views/ZRStatusBarAlertView.h"

#include "platform/ui/Application.h"
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

using ferrolin::ZRStatusBarAlertView;

namespace {

class StatusBarAlertTest : public ::testing::Test {
protected:
    StatusBarAlertTest() { window.makeKeyAndVisible(); }

    std::unique_ptr<ZRStatusBarAlertView> makeBanner(ZRStatusBarAlertView::TapBlock tapBlock) {
        auto banner = std::make_unique<ZRStatusBarAlertView>(
            "Saved", ui::Font::system(12, ui::Font::Weight::Medium), ui::Color(0.2, 0.6, 0.3),
            std::move(tapBlock), 20);
        banner->setScheduler(held.scheduler());
        return banner;
    }

    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    ui::Window window;
};

TEST_F(StatusBarAlertTest, SlidesDownStaysForItsTimeAndRestoresTheWindowLevel) {
    auto banner = makeBanner({});
    // This desktop's status bar has no height: the banner is the 20-point strip alone.
    EXPECT_EQ(banner->frame(), QRectF(0, -20, 375, 20));
    window.layoutIfNeeded();
    banner->layoutIfNeeded();
    EXPECT_EQ(banner->label()->frame(), QRectF(0, 0, 375, 20));

    window.setWindowLevel(42);
    banner->show(0.4, 2.0);
    alerttest::settle();
    EXPECT_TRUE(banner->animating());
    EXPECT_EQ(banner->superview(), &window);
    EXPECT_EQ(banner->frame(), QRectF(0, 0, 375, 20));
    EXPECT_EQ(window.windowLevel(), ui::Window::statusBarLevel);
    EXPECT_EQ(held.delays(), std::vector<double>{2.0});

    banner->show(0, 2.0); // already shown
    EXPECT_EQ(held.tasks.size(), 1u);

    held.runAll();
    alerttest::settle();
    EXPECT_FALSE(banner->animating());
    EXPECT_EQ(banner->superview(), nullptr);
    EXPECT_EQ(banner->frame().bottom(), 0);
    EXPECT_EQ(window.windowLevel(), ui::Window::normalLevel);

    banner->show(0, 0); // shown again, and kept until hidden
    alerttest::settle();
    EXPECT_TRUE(banner->animating());
    EXPECT_TRUE(held.tasks.empty());
    banner->hide();
    alerttest::settle();
    EXPECT_FALSE(banner->animating());
}

TEST_F(StatusBarAlertTest, TapHidesAndCallsTheBlockOnceAndALateDismissalDoesNothing) {
    int taps = 0;
    auto banner = makeBanner([&] { ++taps; });
    banner->show(0, 2.0);
    alerttest::settle();
    testsupport::tapAt(window, QPointF(100, 10));
    alerttest::settle();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(banner->animating());
    held.runAll();
    alerttest::settle();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(banner->superview(), nullptr);
}

TEST_F(StatusBarAlertTest, WithoutATapBlockATapDoesNothing) {
    auto banner = makeBanner({});
    EXPECT_TRUE(banner->gestureRecognizers().empty());
    banner->show(0, 0);
    alerttest::settle();
    testsupport::tapAt(window, QPointF(100, 10));
    alerttest::settle();
    EXPECT_TRUE(banner->animating());
    EXPECT_EQ(banner->superview(), &window);
}

} // namespace
