// The appearance settings of the tab pager, its strip and its tab cells. A plain value: each
// holder keeps its own copy, so changing one after it was handed on changes nothing elsewhere.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <optional>

namespace ferrolin {

/// Which top bars may be hidden while a page scrolls; only the navigation bar is ever hidden
/// (`tabBar` hides nothing, `all` acts as `navigationBar`).
enum class HidesTopContentsOnSwipeType { none, tabBar, navigationBar, all };

struct TabPageOption {
    /// The platform's standard system font size.
    static constexpr double systemFontSize = 14;

    double fontSize = systemFontSize;
    ui::Color currentColor = ui::Color(105 / 255.0, 182 / 255.0, 245 / 255.0);
    ui::Color defaultColor = ui::Color::white(0.6);
    double tabHeight = 32;
    double tabMargin = 20;
    /// Absent, zero or negative: each tab fits its title.
    std::optional<double> tabWidth;
    double currentBarHeight = 2;
    ui::Color tabBackgroundColor = ui::Color::whiteColor();
    ui::Color pageBackgoundColor = ui::Color::whiteColor();
    bool isTranslucent = true;
    HidesTopContentsOnSwipeType hidesTopViewOnSwipeType = HidesTopContentsOnSwipeType::none;

    /// 0.95 when translucent, else 1.
    double tabBackgroundAlpha() const { return isTranslucent ? 0.95 : 1.0; }
    /// A new 1 x 1 image of the strip's background colour with its alpha replaced by
    /// `tabBackgroundAlpha`.
    ui::Image tabBackgroundImage() const {
        return ui::Image::filled(tabBackgroundColor.withAlpha(tabBackgroundAlpha()));
    }
    /// Whether scrolling a page may hide the navigation bar.
    bool hidesNavigationBar() const {
        return hidesTopViewOnSwipeType == HidesTopContentsOnSwipeType::navigationBar ||
               hidesTopViewOnSwipeType == HidesTopContentsOnSwipeType::all;
    }
};

} // namespace ferrolin
