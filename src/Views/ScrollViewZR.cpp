/*
 * Scrolls to the end of the content by asking for its last screenful to be made visible.
 */
#include "Views/ScrollViewZR.h"

#include "platform/ui/ScrollView.h"

namespace ferrolin {

void ScrollViewZR::scrollToBottom(ui::ScrollView& scrollView, bool animated) {
    const QRectF bounds = scrollView.bounds();
    const ui::EdgeInsets insets = scrollView.contentInset();
    const double visibleHeight = bounds.height() - insets.top - insets.bottom;
    const double contentHeight = scrollView.contentSize().height();
    // With bounds 600 high and insets of 20 and 30, content of 500 fits the 550 left and stays
    // put; content of 1000 asks for 400 to 1000.
    if (contentHeight < visibleHeight)
        return;
    scrollView.scrollRectToVisible(
        QRectF(bounds.x(), contentHeight - bounds.height(), bounds.width(), bounds.height()),
        animated);
}

} // namespace ferrolin
