/*
 * Shows one recent search as a line of text above a separator and turns a tap anywhere on the row
 * into a delegate call. The view model set last supplies both the visible title and the search
 * that is reported, so the two agree. The row holds its delegate weakly and does nothing on a tap
 * when it has gone.
 */
#include "Views/Assistant/SearchHistoryRowView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Views/Assistant/AssistantSearchHistoryCollectionViewCell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

SearchHistoryRowView::SearchHistoryRowView() : label_(new ui::Label()), spacer_(new ui::View()) {
    label_->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
    label_->setTextColor(ColorPalette::systemButtonBlue);
    spacer_->setBackgroundColor(AssistantSearchHistoryCollectionViewCell::Constants::borderColor);
    addSubview(label_);
    addSubview(spacer_);
    // The height comes from the collection cell's constants, which also supply the separator's
    // colour. The separator lies inside that height, on its bottom point.
    ui::LayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(
            AssistantSearchHistoryCollectionViewCell::Constants::rowHeight),
        label_->leadingAnchor().constraintEqualTo(leadingAnchor(), 16),
        label_->trailingAnchor().constraintEqualTo(trailingAnchor(), -16),
        label_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        spacer_->leadingAnchor().constraintEqualTo(leadingAnchor()),
        spacer_->trailingAnchor().constraintEqualTo(trailingAnchor()),
        spacer_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        spacer_->heightAnchor().constraintEqualToConstant(1),
    });
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { rowTapped(); })));
}

// Passing none also makes the row inert, since a tap is only reported while a view model is set.
void SearchHistoryRowView::setViewModel(const std::optional<AssistantSearchButton>& viewModel) {
    viewModel_ = viewModel;
    label_->setText(viewModel ? viewModel->title : QString());
}

void SearchHistoryRowView::rowTapped() {
    if (!viewModel_)
        return;
    if (const auto delegate = delegate_.lock())
        delegate->recentSearchTapped(*viewModel_);
}

} // namespace ferrolin
