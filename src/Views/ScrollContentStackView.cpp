/*
 * Passes the stack's laid-out size on to the scroll view around it, so the scrollable area follows
 * the stacked content.
 */
#include "Views/ScrollContentStackView.h"

#include "platform/ui/ScrollView.h"

namespace ferrolin {

ScrollContentStackView::ScrollContentStackView() {
    setAxis(ui::LayoutAxis::Vertical);
    setAlignment(ui::StackView::Alignment::Fill);
}

void ScrollContentStackView::frameSizeChanged(const QSizeF& before) {
    ui::StackView::frameSizeChanged(before);
    // Under any other parent, or none, the cast gives null and nothing is passed on.
    if (auto* scrollView = dynamic_cast<ui::ScrollView*>(superview()))
        scrollView->setContentSize(frame().size());
}

} // namespace ferrolin
