// The back button a navigation bar shows, as the member sees it: found once the pushed screen
// has settled, and whether what it draws stands out from the bar.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

namespace journeys {

/// The shown button on the left end of `stack`'s bar (the bar's own, not one of its title
/// view's), once the stack has stopped moving.
inline ui::Button* settledBackButton(ui::NavigationController& stack, ui::Window& window) {
    if (!testsupport::waitFor([&] { return !stack.isTransitioning(); }))
        return nullptr;
    window.layoutIfNeeded();
    ui::NavigationBar& bar = *stack.navigationBar();
    for (ui::Button* button : bar.findChildren<ui::Button*>(Qt::FindDirectChildrenOnly))
        if (button->isVisibleTo(&window) && button->frame().right() < bar.bounds().width() / 3)
            return button;
    return nullptr;
}

/// `view` as the window draws it.
inline QImage shotOf(ui::Window& window, const ui::View& view) {
    return window.snapshot(1).copy(
        QRectF(view.convertTo(QPointF(), nullptr), view.bounds().size()).toAlignedRect());
}

/// Whether `view` as the window draws it holds a pixel far from the colour of the bar at the
/// window's top left, so that the member sees something there.
inline bool standsOutFromBar(ui::Window& window, const ui::View& view) {
    const QColor bar = window.snapshot(1).pixelColor(1, 1);
    const QImage shot = shotOf(window, view);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (std::abs(shot.pixelColor(x, y).lightness() - bar.lightness()) > 100)
                return true;
    return false;
}

/// Checks that `back` shows the chevron and, beside it, the title "Back", both drawn.
inline void expectBackBesideTheChevron(ui::Window& window, ui::Button& back) {
    EXPECT_EQ(back.title(), u"Back"_qs);
    ASSERT_TRUE(back.titleLabel()->isVisibleTo(&window));
    EXPECT_GT(back.titleLabel()->bounds().width(), 0);
    EXPECT_TRUE(standsOutFromBar(window, *back.titleLabel())) << "the title is drawn";
    EXPECT_TRUE(standsOutFromBar(window, *back.imageView())) << "the chevron is drawn";
}

} // namespace journeys
