/*
 * Lays out a row of buttons by chaining each one to its left neighbour with constraints. Setting
 * new buttons clears every subview of the row, so nothing else should be kept in it.
 */
#include "Views/ZRActionButtonsView.h"

#include "Extensions/ViewZR.h"
#include "Views/ZRLoginFlowButtonView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

void ZRActionButtonsView::setButtons(std::vector<ZRLoginFlowButtonView*> buttons) {
    // The same views may come again: take them out first so that only the new ones are freed.
    for (ZRLoginFlowButtonView* button : buttons)
        button->removeFromSuperview();
    ViewZR::removeAllSubviews(*this);
    buttons_ = std::move(buttons);
    const double spacing = Constants::spacing;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
    ui::View* previous = nullptr;
    for (ZRLoginFlowButtonView* button : buttons_) {
        addSubview(button);
        constraints.push_back(button->topAnchor().constraintEqualTo(topAnchor(), spacing));
        constraints.push_back(button->bottomAnchor().constraintEqualTo(bottomAnchor(), -spacing));
        constraints.push_back(
            button->widthAnchor().constraintGreaterThanOrEqualToConstant(Constants::minimumWidth));
        constraints.push_back(
            button->widthAnchor().constraintLessThanOrEqualToConstant(Constants::maximumWidth));
        // The first button hangs on the row's left edge, later ones on the button before. At the
        // minimum width they start at 15, 155, 295 and so on.
        constraints.push_back(
            previous ? button->leftAnchor().constraintEqualTo(previous->rightAnchor(), spacing)
                     : button->leftAnchor().constraintEqualTo(leftAnchor(), spacing));
        // Keeps the row's right margin: two buttons need at least 295 points (15 + 125 + 15 + 125
        // + 15).
        constraints.push_back(
            button->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -spacing));
        previous = button;
    }
    // Activated only now, when the buttons are all subviews of the row and can be tied to it and
    // to each other.
    ui::LayoutConstraint::activate(constraints);
}

} // namespace ferrolin
