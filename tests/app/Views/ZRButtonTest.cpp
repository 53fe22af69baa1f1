/*
 * Checks that a loading button hides its title and image behind a spinner and ignores taps, and
 * that both come back when loading ends. One test places the button in a window, so layout and
 * simulated taps reach it as they would on a screen. The other uses a bare button that had nothing
 * to save.
 */
#include "Views/ZRButton.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"

#include <gtest/gtest.h>

namespace {

using ferrolin::ZRButton;
using ui::ControlState;

TEST(ZRButtonTest, LoadingSwapsTitleAndImageForTheSpinnerAndIgnoresTouches) {
    ui::Window window;
    auto* button = new ZRButton(QRectF(20, 20, 200, 44));
    window.addSubview(button);
    const ui::Image icon = ui::Image::filled(ui::Color(1, 0, 0), QSizeF(10, 10));
    button->setTitle(QStringLiteral("Follow"));
    button->setImage(icon);
    int taps = 0;
    button->addAction(ui::ControlEvent::TouchUpInside, [&] { ++taps; });

    button->setLoading(true);
    EXPECT_TRUE(button->loading());
    EXPECT_TRUE(button->title(ControlState::Normal).isEmpty());
    EXPECT_TRUE(button->image(ControlState::Normal).isNull());
    EXPECT_TRUE(button->loader()->isAnimating());
    EXPECT_FALSE(button->loader()->isHidden());
    EXPECT_TRUE(button->isEnabled()) << "keeps its enabled look";
    window.layoutIfNeeded();
    EXPECT_EQ(button->loader()->center(), button->bounds().center());
    testsupport::tap(window, *button);
    EXPECT_EQ(taps, 0);

    // A second "loading" keeps what was saved when loading began.
    button->setLoading(true);
    // One false ends loading although true was set twice, so the calls are not counted. Had the
    // second true saved again, it would have stored the empty title and null image, and those
    // would come back here.
    button->setLoading(false);
    EXPECT_EQ(button->title(ControlState::Normal), QStringLiteral("Follow"));
    EXPECT_EQ(button->image(ControlState::Normal), icon);
    EXPECT_FALSE(button->loader()->isAnimating());
    EXPECT_TRUE(button->loader()->isHidden());
    testsupport::tap(window, *button);
    // The total is 1, not 2: the tap made while loading was dropped, not held back until loading
    // ended.
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(button->previousTitle(), QStringLiteral("Follow")) << "the saved values stay";
}

TEST(ZRButtonTest, AButtonWithoutTitleOrImageStaysWithoutThem) {
    ZRButton button;
    button.setLoading(true);
    button.setLoading(false);
    EXPECT_TRUE(button.title(ControlState::Normal).isEmpty());
    EXPECT_TRUE(button.image(ControlState::Normal).isNull());
    EXPECT_FALSE(button.previousImage());
    EXPECT_FALSE(button.model());
    EXPECT_FALSE(button.action());
}

} // namespace
