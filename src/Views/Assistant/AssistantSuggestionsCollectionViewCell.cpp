/*
 * Fills a row with suggestion buttons bit by bit: configuring empties the stack and makes as many
 * as the current width shows, and a later layout pass adds more if the row has grown. Progress is
 * kept in two places that must agree, the stack's subview count (the next index to make) and
 * builtLength_. A tap carries just an index, so it is looked up in the current view model.
 */
#include "Views/Assistant/AssistantSuggestionsCollectionViewCell.h"

#include "Extensions/ViewZR.h"
#include "Views/Assistant/AssistantSuggestionButton.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/StackView.h"

namespace ferrolin {

AssistantSuggestionsCollectionViewCell::AssistantSuggestionsCollectionViewCell()
    : stackView_(new ui::StackView()) {
    stackView_->setAxis(ui::LayoutAxis::Horizontal);
    stackView_->setSpacing(spacing);
    // As long as its buttons, however many the answer lists.
    stackView_->setPinsNaturalLengths(true);
    contentView()->addSubview(stackView_);
    // There is no trailing constraint: the stack's length comes from its buttons, so it may run
    // past the content view's right edge.
    ui::LayoutConstraint::activate({
        stackView_->leadingAnchor().constraintEqualTo(contentView()->leadingAnchor(), leading),
        stackView_->topAnchor().constraintEqualTo(contentView()->topAnchor()),
        stackView_->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
    });
}

void AssistantSuggestionsCollectionViewCell::configure(
    const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) {
    ViewZR::removeAllSubviews(*stackView_);
    // Must be reset along with the stack: a length left over from the old buttons would end the
    // next loop too early.
    builtLength_ = 0;
    viewModel_ = std::dynamic_pointer_cast<AssistantSuggestionsCollectionCellViewModel>(viewModel);
    makeButtonsThatShow();
    setNeedsLayout();
}

void AssistantSuggestionsCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    makeButtonsThatShow();
}

void AssistantSuggestionsCollectionViewCell::makeButtonsThatShow() {
    if (!viewModel_)
        return;
    // The row shows its buttons up to its own edge; those past it are made once the row is
    // wide enough to show them.
    const double shownLength = contentView()->bounds().width() - leading;
    std::vector<ui::View*> buttons;
    // Resumes after the buttons already in the stack, so a repeated layout pass makes none twice.
    // A width of 375 shows 299 points; buttons 100 wide bring the length to 100, 208 and 316, so
    // three are made. At a width of 76 or less none is.
    size_t index = stackView_->subviews().size();
    for (; index < viewModel_->items.size() && builtLength_ < shownLength; ++index) {
        ui::Button* button =
            AssistantSuggestionButton::make(int(index), viewModel_->items[index].title, 19);
        const int tag = int(index);
        button->addAction(ui::ControlEvent::TouchUpInside,
                          [this, tag] { suggestionButtonTapped(tag); });
        builtLength_ += (index > 0 ? spacing : 0) + button->intrinsicContentSize().width();
        buttons.push_back(button);
    }
    if (!buttons.empty())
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
    std::vector<AssistantSearchButton> shown;
    // Holds the verdict on the last button looked at; a stack without buttons leaves it false, and
    // nothing is reported.
    bool lastInside = false;
    for (ui::View* button : stackView_->subviews()) {
        // The stack's own frame is in its superview's coordinates, so the button's must be too
        // before they are compared.
        const QRectF frame = stackView_->convertRectTo(button->frame(), stackView_->superview());
        lastInside = stackView_->frame().contains(frame);
        if (lastInside && button->tag() >= 0 && size_t(button->tag()) < viewModel_->items.size())
            shown.push_back(viewModel_->items[size_t(button->tag())]);
    }
    // The buttons past the row's edge, not made yet, follow the last one inside the stack,
    // which is as long as all its buttons.
    if (lastInside)
        shown.insert(shown.end(),
                     viewModel_->items.begin() + std::ptrdiff_t(stackView_->subviews().size()),
                     viewModel_->items.end());
    if (!shown.empty())
        delegate->suggestionsShown(shown);
}

} // namespace ferrolin
