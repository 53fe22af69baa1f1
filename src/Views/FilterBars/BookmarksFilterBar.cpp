/*
 * Shows a row of bookmark filters as a segmented control and collapses to no height when there are
 * none. `setItems` keeps the segments in the order of `items_`, so a segment's index is also its
 * item's index, and the selection methods rely on that. Listeners register through `addAction` on
 * the inner control; `setSelectedItem` notifies them of a change, whereas `select` sends nothing
 * itself.
 */
#include "Views/FilterBars/BookmarksFilterBar.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/TextAttributes.h"

namespace ferrolin {

BookmarksFilterBar::BookmarksFilterBar(const QRectF& frame)
    : ui::Control(frame), segmentedControl_(new ui::SegmentedControl()) {
    setupViews();
    // The height starts at zero and stays active, so the bar takes no room until `setItems`
    // changes the constant.
    heightConstraint_ = heightAnchor().constraintEqualToConstant(0);
    heightConstraint_->setActive(true);
}

void BookmarksFilterBar::setupViews() {
    const ui::Color background = Constants::backgroundColor;
    setBackgroundColor(background);
    segmentedControl_->setTintColor(ui::Color::whiteColor());
    ui::TextAttributes normal;
    normal.foregroundColor = ui::Color::white(0.5);
    normal.font = ui::Font::system(14);
    segmentedControl_->setTitleTextAttributes(normal, ui::ControlState::Normal);
    ui::TextAttributes selected;
    selected.foregroundColor = ui::Color::whiteColor();
    segmentedControl_->setTitleTextAttributes(selected, ui::ControlState::Selected);
    // Dividers in the bar's own colour read as plain gaps 10 points wide. Three state pairs are
    // enough, since two neighbouring segments are never both selected.
    const ui::Image divider = ui::Image::filled(background, QSizeF(10, 44));
    segmentedControl_->setDividerImage(divider, ui::ControlState::Normal, ui::ControlState::Normal);
    segmentedControl_->setDividerImage(divider, ui::ControlState::Selected,
                                       ui::ControlState::Normal);
    segmentedControl_->setDividerImage(divider, ui::ControlState::Normal,
                                       ui::ControlState::Selected);
    segmentedControl_->setBackgroundImage(ui::Image::filled(background, QSizeF(1, 44)),
                                          ui::ControlState::Normal);
    addSubview(segmentedControl_);
    ui::LayoutConstraint::activate({
        segmentedControl_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        segmentedControl_->centerXAnchor().constraintEqualTo(centerXAnchor()),
    });
    addSeparator(ui::Color::black().withAlpha(0.5), ColorPalette::feedSpacer, nullptr, false, 0.5,
                 0.5);
}

void BookmarksFilterBar::setItems(std::vector<BookmarksFilterBarItem> items) {
    items_ = std::move(items);
    segmentedControl_->removeAllSegments();
    // Inserting at index 0 while walking backwards keeps the order: for A, B, C it inserts C, then
    // B, then A.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item)
        segmentedControl_->insertSegment(item->title, 0, false);
    // Runs for an empty list too; `selectedItem` then finds index 0 outside the zero items and
    // returns nothing.
    segmentedControl_->setSelectedSegmentIndex(0);
    heightConstraint_->setConstant(items_.empty() ? 0 : Constants::height);
}

std::optional<BookmarksFilterBarItem> BookmarksFilterBar::selectedItem() const {
    const int index = segmentedControl_->selectedSegmentIndex();
    // Guards against a negative index, meaning no selection, as well as one past the end.
    if (index < 0 || index >= static_cast<int>(items_.size()))
        return std::nullopt;
    return items_[size_t(index)];
}

void BookmarksFilterBar::setSelectedItem(const std::optional<BookmarksFilterBarItem>& item) {
    if (!item)
        return;
    const auto found = std::find(items_.begin(), items_.end(), *item);
    if (found == items_.end())
        return;
    const int index = static_cast<int>(found - items_.begin());
    // Choosing the current item again stops here, so listeners are not told of a change that did
    // not happen.
    if (index == segmentedControl_->selectedSegmentIndex())
        return;
    segmentedControl_->setSelectedSegmentIndex(index);
    // Sent by hand so that a selection made in code reaches the listeners as a tap would.
    segmentedControl_->sendActions(ui::ControlEvent::ValueChanged);
}

// Picks the first item with this filter; an unknown filter leaves the selection as it was.
void BookmarksFilterBar::select(const QString& filter) {
    for (size_t index = 0; index < items_.size(); ++index) {
        if (items_[index].filter == filter) {
            segmentedControl_->setSelectedSegmentIndex(static_cast<int>(index));
            return;
        }
    }
}

BookmarksFilterBar::ActionId BookmarksFilterBar::addAction(ui::ControlEvent event, Action action) {
    // Registers on the inner control rather than on the bar, because that is where
    // `setSelectedItem` sends its event.
    return segmentedControl_->addAction(event, std::move(action));
}

} // namespace ferrolin
