// The navigation bar's title view keeps the size its owner gave it: the bar narrows it to the
// room between the buttons, and gives it back its size once there is room again.
#include "platform/ui/NavigationBar.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationBarTest, ATitleViewNarrowedWhileTheBarIsNarrowGetsItsSizeBack) {
    ui::NavigationItem item;
    item.setLeftBarButtonItem(
        std::make_shared<ui::BarButtonItem>(u"Menu"_qs, ui::BarButtonItem::Style::Plain, [] {}));
    auto* icon = new ui::View(QRectF(0, 0, 36, 36));
    item.setTitleView(icon);
    ui::NavigationBar bar;
    bar.setItems(&item, nullptr);

    // Laid out before the window gives the bar its width: no room at all.
    bar.setFrame(QRectF(0, 0, 0, ui::NavigationBar::height));
    bar.layoutSubviews();
    EXPECT_EQ(icon->size().width(), 0);

    bar.setFrame(QRectF(0, 0, 375, ui::NavigationBar::height));
    bar.layoutSubviews();
    EXPECT_EQ(icon->frame(), QRectF(187.5 - 18, 4, 36, 36));

    // A size its owner sets later is its own again.
    icon->setFrame(QRectF(0, 0, 120, 30));
    bar.layoutSubviews();
    EXPECT_EQ(icon->frame(), QRectF(187.5 - 60, 7, 120, 30));
}

// An item shown disabled and enabled later (Done once something is chosen) takes the tap: the
// button the bar shows follows the item.
TEST(NavigationBarTest, AButtonFollowsItsItemEnabledAfterItIsShown) {
    int taps = 0;
    ui::NavigationItem item;
    auto done = std::make_shared<ui::BarButtonItem>(u"Done"_qs, ui::BarButtonItem::Style::Done,
                                                    [&taps] { ++taps; });
    done->setEnabled(false);
    item.setRightBarButtonItem(done);
    ui::NavigationBar bar;
    bar.setItems(&item, nullptr);
    const QList<ui::Button*> buttons = bar.findChildren<ui::Button*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_FALSE(buttons[0]->isEnabled());
    done->setEnabled(true);
    EXPECT_TRUE(buttons[0]->isEnabled());
    buttons[0]->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

} // namespace
