// Scroll-view helpers of the app's screens.
#pragma once

namespace ui {
class ScrollView;
}

namespace ferrolin {

class ScrollViewZR {
public:
    ScrollViewZR() = delete;

    /// Scrolls so that the end of the content is in view; content that fits the area inside
    /// the top and bottom insets is not scrolled.
    static void scrollToBottom(ui::ScrollView& scrollView, bool animated);
};

} // namespace ferrolin
