// The back chevron that the content screens put on the left of their navigation bar in place
// of the bar's own back button, and that the app's bars show as their own back button. It is black,
// as on the app's light bars; on a dark bar (the profile tab styles its stack's bar black) it takes
// the bar's tint, where black would not show. A back title that the bar adds beside it takes the
// same colour.
#pragma once

#include "platform/ui/BarButtonItem.h"

#include <functional>
#include <memory>

namespace ui {
class NavigationBar;
} // namespace ui

namespace ferrolin {

class BackChevronBarButtonItem {
public:
    /// The chevron item for `bar` (none: a light bar), calling `action` when tapped.
    static std::shared_ptr<ui::BarButtonItem> make(const ui::NavigationBar* bar,
                                                   std::function<void()> action);
    /// Makes every navigation bar show this chevron as its own back button, so that a bar's
    /// back button looks the same whether the screen on top brings its own or not.
    static void installOnEveryBar();
};

} // namespace ferrolin
