/*
 * Draws three translucent bars of different widths, stacked from the top.
 */
#include "Views/Profile/UserInformation/UserInformationPlaceholderView.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

UserInformationPlaceholderView::UserInformationPlaceholderView() {
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    const double widths[] = {0.55, 0.35, 0.45};
    // Tops fall at 3, 21 and 39 points; with a height of 10 that leaves 8 between bars, and the
    // last ends at 49. Widths are shares of the view's own width: 165, 105 and 135 points in a
    // view 300 wide.
    for (int line = 0; line < 3; ++line) {
        auto* bar = new ui::View();
        bar->setBackgroundColor(ui::Color::whiteColor().withAlpha(0.3));
        bar->setCornerRadius(2);
        addSubview(bar);
        constraints.insert(constraints.end(),
                           {
                               bar->leftAnchor().constraintEqualTo(leftAnchor(), 20),
                               bar->topAnchor().constraintEqualTo(topAnchor(), 3 + line * 18.0),
                               bar->widthAnchor().constraintEqualTo(widthAnchor(), widths[line]),
                               bar->heightAnchor().constraintEqualToConstant(10),
                           });
    }
    ui::LayoutConstraint::activate(constraints);
}

} // namespace ferrolin
