/*
 * Shows recent searches as a vertical stack of row views inside a bordered, clipped box.
 * Configuring throws away the old rows and builds one per search, giving each the current
 * delegate. The delegate is kept in the cell as well as passed on, so it can be set before or
 * after configuring.
 */
#include "Views/Assistant/AssistantSearchHistoryCollectionViewCell.h"

#include "Extensions/ViewZR.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"

namespace ferrolin {

AssistantSearchHistoryCollectionViewCell::AssistantSearchHistoryCollectionViewCell()
    : containerView_(new ui::View()), stackView_(new ui::StackView()) {
    containerView_->setCornerRadius(Constants::cornerRadius);
    containerView_->setBorderWidth(Constants::borderWidth);
    containerView_->setBorderColor(Constants::borderColor);
    containerView_->setClipsToBounds(true);
    containerView_->setBackgroundColor(ui::Color::white(1));
    stackView_->setAxis(ui::LayoutAxis::Vertical);
    contentView()->addSubview(containerView_);
    containerView_->addSubview(stackView_);
    // The box takes the cell's full height and, in a cell 375 wide, 375 - 76 - 16 = 283 points
    // across. The stack is pinned at the top and sides but not at the bottom, so its height isn't
    // forced to match the box.
    ui::LayoutConstraint::activate({
        containerView_->leadingAnchor().constraintEqualTo(contentView()->leadingAnchor(), 76),
        containerView_->trailingAnchor().constraintEqualTo(contentView()->trailingAnchor(), -16),
        containerView_->topAnchor().constraintEqualTo(contentView()->topAnchor()),
        containerView_->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
        stackView_->leadingAnchor().constraintEqualTo(containerView_->leadingAnchor()),
        stackView_->trailingAnchor().constraintEqualTo(containerView_->trailingAnchor()),
        stackView_->topAnchor().constraintEqualTo(containerView_->topAnchor()),
    });
}

// Three searches give 3 × 44 = 132. An empty list gives 0, and so does a null view model, since
// the cast then yields null.
double AssistantSearchHistoryCollectionViewCell::height(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    const auto history =
        std::dynamic_pointer_cast<AssistantSearchHistoryCollectionCellViewModel>(viewModel);
    return history ? Constants::rowHeight * double(history->searches.size()) : 0;
}

void AssistantSearchHistoryCollectionViewCell::setDelegate(
    std::weak_ptr<SearchHistoryRowViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    // Updates rows that already exist; rows built later take the stored delegate in configure.
    for (ui::View* view : stackView_->subviews()) {
        if (auto* row = dynamic_cast<SearchHistoryRowView*>(view))
            row->setDelegate(delegate_);
    }
}

void AssistantSearchHistoryCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    const auto history =
        std::dynamic_pointer_cast<AssistantSearchHistoryCollectionCellViewModel>(viewModel);
    // Leaves before the old rows are removed, so they stay as they were.
    if (!history)
        return;
    // Rows are rebuilt rather than matched to the new searches; without this a reused cell would
    // show the old ones above the new.
    ViewZR::removeAllSubviews(*stackView_);
    std::vector<ui::View*> rows;
    for (const AssistantSearchButton& search : history->searches) {
        auto* row = ViewZR::loadNib<SearchHistoryRowView>();
        row->setViewModel(search);
        row->setDelegate(delegate_);
        rows.push_back(row);
    }
    // Added in the order of the searches, so the list's order is the order on screen.
    stackView_->addArrangedSubviews(rows);
}

} // namespace ferrolin
