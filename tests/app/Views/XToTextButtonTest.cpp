/*
 * Drives a button that rests as a round cross and widens into a titled pill, using touches and key
 * presses sent through a window. The first tap expands it, a tap on the pill tells the delegate
 * and leaves it open, and a touch elsewhere or a reset collapses it. The fixture puts a titled
 * button in the window, and its touch helper lets animations and layout finish before a test looks
 * at state, visibility, alpha or width. The last test follows the keyboard's focus ring through
 * the same expansion.
 */
#include "Views/XToTextButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using ferrolin::XToTextButton;
using ferrolin::XToTextButtonState;
using Constants = XToTextButton::Constants;

struct CountingXToTextDelegate : ferrolin::XtoTextButtonDelegate {
    void didTapTitle() override { ++taps; }
    int taps = 0;
};

class XToTextButtonScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setAnimationsCompleteImmediately(true);
        // The frame is the room for the expanded pill; collapsed, the button draws only a circle
        // 30 wide at its right end.
        button = new XToTextButton(QRectF(200, 100, 150, 30));
        window.addSubview(button);
        button->setDelegate(delegate);
        button->configureWith(QStringLiteral("Clear all"));
        window.layoutIfNeeded();
    }
    // The setting is global, so it is put back for tests that expect animations to take their
    // time.
    void TearDown() override { ui::setAnimationsCompleteImmediately(false); }

    /// A press and release at `point` of the window, then the animations' completions.
    void touch(const QPointF& point) {
        testsupport::tapAt(window, point);
        testsupport::settle();
        // Layout comes after the completions, so that frames reflect whatever those changed.
        window.layoutIfNeeded();
    }
    // A point 10 from the right edge and halfway down, which lies on the circle and on the pill
    // alike, so one point serves both states. In the window it is (200 + 140, 100 + 15) = (340,
    // 115).
    QPointF onButton() const { return button->convertTo(QPointF(140, 15), nullptr); }

    ui::Window window{QSizeF(375, 667)};
    XToTextButton* button = nullptr;
    std::shared_ptr<CountingXToTextDelegate> delegate = std::make_shared<CountingXToTextDelegate>();
};

TEST_F(XToTextButtonScreenTest, ATapExpandsASecondTellsTheDelegateATouchElsewhereCollapses) {
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingX);
    EXPECT_TRUE(button->backgroundView()->isHidden());
    EXPECT_EQ(button->backgroundView()->backgroundColor(), ui::Color::whiteColor());
    // Half the height of 30, which makes the 30 wide background a full circle.
    EXPECT_EQ(button->backgroundView()->cornerRadius(), 15);
    EXPECT_EQ(button->backgroundViewWidthConstraint()->constant(), 30);

    touch(onButton());
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingTitle);
    EXPECT_FALSE(button->backgroundView()->isHidden());
    const double titleWidth = button->titleLabel()->intrinsicContentSize().width();
    EXPECT_GT(titleWidth, 0);
    EXPECT_EQ(button->backgroundView()->frame().width(), Constants::expandedWidth(titleWidth));
    EXPECT_TRUE(button->xCircleImage()->isHidden());
    EXPECT_EQ(button->titleLabel()->alpha(), 1);

    touch(onButton());
    EXPECT_EQ(delegate->taps, 1);
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingTitle) << "the owner collapses it";

    // No title: nothing changes, not even the state.
    button->configureWith(std::nullopt);
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingTitle);
    EXPECT_EQ(button->titleLabel()->text(), QStringLiteral("Clear all"));

    // Well outside the button, which spans 200 to 350 across and 100 to 130 down.
    touch(QPointF(20, 600));
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingX);
    EXPECT_TRUE(button->backgroundView()->isHidden());
    EXPECT_FALSE(button->xCircleImage()->isHidden());
    EXPECT_EQ(button->xCircleImage()->alpha(), 1);
    EXPECT_EQ(button->titleLabel()->alpha(), 0);
    EXPECT_EQ(button->backgroundView()->frame().width(), 30);
    // The touch that collapses the button is not reported as a tap on the title.
    EXPECT_EQ(delegate->taps, 1);

    // Collapsed, a touch elsewhere changes nothing; without a delegate a tap on the expanded
    // button does nothing either.
    touch(QPointF(20, 600));
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingX);
    delegate.reset();
    touch(onButton());
    touch(onButton());
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingTitle);
}

TEST_F(XToTextButtonScreenTest, ResetWithoutAnimationCollapsesFromAnyState) {
    touch(onButton());
    ASSERT_EQ(button->buttonState(), XToTextButtonState::showingTitle);
    button->reset();
    EXPECT_EQ(button->buttonState(), XToTextButtonState::showingX);
    EXPECT_TRUE(button->backgroundView()->isHidden());
    EXPECT_FALSE(button->xCircleImage()->isHidden());
    EXPECT_EQ(button->titleLabel()->alpha(), 0);
    // No layout has run since the reset, so this reads the constraint and not the frame.
    EXPECT_EQ(button->backgroundViewWidthConstraint()->constant(), 30);
}

// The keyboard's ring goes around what is drawn: the cross's circle, then the titled pill that
// Return expands it into, never the empty room left of the circle.
TEST_F(XToTextButtonScreenTest, TheKeyboardsRingGoesAroundTheCircleThenThePill) {
    window.makeKeyAndVisible();
    // The visible ring that marks this button, in window coordinates, or nothing when there is
    // none. Layout runs first so the ring is measured against current frames.
    const auto ring = [&]() -> std::optional<QRectF> {
        window.layoutIfNeeded();
        for (const ui::FocusRing* shown : window.findChildren<ui::FocusRing*>())
            if (shown->isVisible() && shown->marked() == button)
                return shown->convertRectTo(shown->bounds(), nullptr);
        return std::nullopt;
    };
    // A little outside what it marks.
    const auto around = [](const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr).adjusted(-5, -5, 5, 5);
    };
    // Sends the press without a release, so the button has to act on the press alone.
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    press(Qt::Key_Tab);
    ASSERT_TRUE(ring());
    EXPECT_EQ(*ring(), around(*button->xCircleImage()));
    press(Qt::Key_Return);
    // The ring is compared with the pill's final frame, so the expansion has to be over first.
    testsupport::settle();
    ASSERT_EQ(button->buttonState(), XToTextButtonState::showingTitle);
    ASSERT_TRUE(ring());
    EXPECT_EQ(*ring(), around(*button->backgroundView()));
}

} // namespace
