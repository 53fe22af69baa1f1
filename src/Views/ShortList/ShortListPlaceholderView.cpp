/*
 * Lays out fixed shapes once, in the constructor. Constraints for all rows are collected in one
 * list and activated together at the end, when every shape is in the view.
 */
#include "Views/ShortList/ShortListPlaceholderView.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

ui::View* placeholderShape(ui::View* parent) {
    auto* shape = new ui::View();
    shape->setBackgroundColor(ui::Color::white(0.9));
    shape->setCornerRadius(2);
    parent->addSubview(shape);
    return shape;
}

} // namespace

ShortListPlaceholderView::ShortListPlaceholderView() {
    // The total height is 3 * 60 = 180, the same as the section's empty state.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        heightAnchor().constraintEqualToConstant(rowCount * rowHeight)};
    for (int row = 0; row < rowCount; ++row) {
        // Rows start at 5, 65 and 125; with a picture 50 high, that leaves 5 free above and below
        // it in each row.
        const double top = row * rowHeight + 5;
        ui::View* picture = placeholderShape(this);
        ui::View* firstLine = placeholderShape(this);
        ui::View* secondLine = placeholderShape(this);
        // Measured from the picture's top, the lines cover 2 to 12 and 20 to 34. The second starts
        // at 10 + 50 + 10 = 70, so in a view 320 wide it is 240 wide.
        constraints.insert(
            constraints.end(),
            {
                picture->leftAnchor().constraintEqualTo(leftAnchor(), 10),
                picture->topAnchor().constraintEqualTo(topAnchor(), top),
                picture->widthAnchor().constraintEqualToConstant(50),
                picture->heightAnchor().constraintEqualToConstant(50),
                firstLine->leftAnchor().constraintEqualTo(picture->rightAnchor(), 10),
                firstLine->topAnchor().constraintEqualTo(picture->topAnchor(), 2),
                firstLine->widthAnchor().constraintEqualTo(widthAnchor(), 0.3),
                firstLine->heightAnchor().constraintEqualToConstant(10),
                secondLine->leftAnchor().constraintEqualTo(firstLine->leftAnchor()),
                secondLine->topAnchor().constraintEqualTo(firstLine->bottomAnchor(), 8),
                secondLine->rightAnchor().constraintEqualTo(rightAnchor(), -10),
                secondLine->heightAnchor().constraintEqualToConstant(14),
            });
    }
    ui::LayoutConstraint::activate(constraints);
}

} // namespace ferrolin
