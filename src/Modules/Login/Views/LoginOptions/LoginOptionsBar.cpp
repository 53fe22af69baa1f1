/*
 * Shows the model's options as segments that fill the whole bar. Segments are inserted in the
 * order of the model's options, and selectedOption() relies on this to turn the selected index
 * back into a pill. Colours are applied separately from the model, through applyColor().
 */
#include "Modules/Login/Views/LoginOptions/LoginOptionsBar.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SegmentedControl.h"

namespace ferrolin {

LoginOptionsBar::LoginOptionsBar(const QRectF& frame)
    : ui::View(frame), segmentedControl_(new ui::SegmentedControl()) {
    addSubview(segmentedControl_);
    segmentedControl_->setCornerRadius(Constants::cornerRadius);
    segmentedControl_->setBorderWidth(Constants::borderWidth);
    ui::LayoutConstraint::activate({
        segmentedControl_->topAnchor().constraintEqualTo(topAnchor()),
        segmentedControl_->leftAnchor().constraintEqualTo(leftAnchor()),
        segmentedControl_->rightAnchor().constraintEqualTo(rightAnchor()),
        segmentedControl_->bottomAnchor().constraintEqualTo(bottomAnchor()),
    });
}

void LoginOptionsBar::setModel(const std::optional<LoginOptionsBarModel>& model) {
    model_ = model;
    // An empty model leaves the old segments in place, but selectedOption() then returns null.
    if (!model)
        return;
    setHidden(model->isHidden);
    segmentedControl_->removeAllSegments();
    // Each insertion at index 0 pushes the earlier ones right, so walking backwards keeps the
    // order: for A, B, C it inserts C, then B, then A, and the bar reads A, B, C.
    for (auto option = model->options.rbegin(); option != model->options.rend(); ++option)
        segmentedControl_->insertSegment((*option)->buttonText, 0, false);
    // The selection comes last because its index refers to the segments just inserted; -1 selects
    // none.
    segmentedControl_->setSelectedSegmentIndex(model->options.empty() ? -1 : model->selectedIndex);
}

std::shared_ptr<ZRLoginOptionPill> LoginOptionsBar::selectedOption() const {
    const int index = segmentedControl_->selectedSegmentIndex();
    // The sign is checked before the index is cast to size_t, where -1 would become a huge
    // position.
    if (!model_ || index < 0 || index >= int(model_->options.size()))
        return nullptr;
    return model_->options[size_t(index)];
}

void LoginOptionsBar::addTarget(ui::ControlEvent event, ui::Control::Action action) {
    segmentedControl_->addAction(event, std::move(action));
}

void LoginOptionsBar::applyColor(const ui::Color& color) {
    segmentedControl_->setBorderColor(color);
    segmentedControl_->setTintColor(color.withAlpha(0.3));
    ui::TextAttributes normal;
    normal.foregroundColor = color;
    normal.font = ui::Font::system(11, ui::Font::Weight::Medium);
    segmentedControl_->setTitleTextAttributes(normal, ui::ControlState::Normal);
    ui::TextAttributes selected;
    selected.foregroundColor = color;
    segmentedControl_->setTitleTextAttributes(selected, ui::ControlState::Selected);
    // The divider is an image filled with the colour, so a new colour needs new images. It is set
    // for neighbours that are both unselected and for a selected segment on either side, which
    // keeps the line the same wherever the selection stands.
    const ui::Image divider =
        ui::Image::filled(color, QSizeF(Constants::dividerWidth, Constants::dividerHeight));
    segmentedControl_->setDividerImage(divider, ui::ControlState::Normal, ui::ControlState::Normal);
    segmentedControl_->setDividerImage(divider, ui::ControlState::Selected,
                                       ui::ControlState::Normal);
    segmentedControl_->setDividerImage(divider, ui::ControlState::Normal,
                                       ui::ControlState::Selected);
}

} // namespace ferrolin
