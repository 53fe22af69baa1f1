#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"

#include "Extensions/ViewZR.h"
#include "Views/Assistant/AssistantSuggestionButton.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"

namespace ferrolin {

AssistantSuggestionsCollectionViewCell::AssistantSuggestionsCollectionViewCell()
    : stackView_(new ui::StackView()) {
    stackView_->setAxis(ui::LayoutAxis::Horizontal);
    stackView_->setSpacing(8);
    // As long as its buttons, however many the answer lists.
    stackView_->setPinsNaturalLengths(true);
    contentView()->addSubview(stackView_);
    ui::LayoutConstraint::activate({
        stackView_->leadingAnchor().constraintEqualTo(contentView()->leadingAnchor(), 76),
        stackView_->topAnchor().constraintEqualTo(contentView()->topAnchor()),
        stackView_->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
    });
}

void AssistantSuggestionsCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    ViewZR::removeAllSubviews(*stackView_);
    auto suggestions =
        std::dynamic_pointer_cast<AssistantSuggestionsCollectionCellViewModel>(viewModel);
    if (!suggestions)
        return;
    viewModel_ = std::move(suggestions);
    std::vector<ui::View*> buttons;
    for (size_t index = 0; index < viewModel_->items.size(); ++index) {
        ui::Button* button =
            AssistantSuggestionButton::make(int(index), viewModel_->items[index].title, 19);
        const int tag = int(index);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, tag] { suggestionButtonTapped(tag); });
        buttons.push_back(button);
    }
    stackView_->addArrangedSubviews(buttons);
}

void AssistantSuggestionsCollectionViewCell::suggestionButtonTapped(int tag) {
    if (!viewModel_ || tag < 0 || size_t(tag) >= viewModel_->items.size())
        return;
    if (const auto delegate = delegate_.lock())
        delegate->suggestionTapped(viewModel_->items[size_t(tag)]);
}

void AssistantSuggestionsCollectionViewCell::trackVisibleCells() {
    const auto delegate = delegate_.lock();
    if (!delegate || !viewModel_ || !stackView_->superview())
        return;
    for (ui::View* button : stackView_->subviews()) {
        const QRectF frame = stackView_->convertRectTo(button->frame(), stackView_->superview());
        if (stackView_->frame().contains(frame) && button->tag() >= 0 &&
            size_t(button->tag()) < viewModel_->items.size())
            delegate->suggestionShown(viewModel_->items[size_t(button->tag())]);
    }
}

} // namespace ferrolin
