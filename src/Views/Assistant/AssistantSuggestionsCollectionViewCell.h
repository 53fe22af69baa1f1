// A "categories" row: the suggestion buttons side by side, 38 points high, in a stack as long
// as all of them. A tap asks the delegate (the search controller) to search the button's
// endpoint; each button that lies wholly inside the stack when asked is reported as shown. The
// row makes only the buttons up to its edge: an answer may list a thousand, which would be as
// many views laid out where none of them shows.
#pragma once

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "Views/Assistant/AssistantSuggestionsCollectionCellViewModel.h"
#include "Views/Assistant/CollectionViewTrackable.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class StackView;
}

namespace ferrolin {

class AssistantSuggestionsCollectionViewCellDelegate {
public:
    virtual ~AssistantSuggestionsCollectionViewCellDelegate() = default;
    virtual void suggestionTapped(const AssistantSearchButton& button) = 0;
    /// The buttons seen, in the row's order, all of one look at the row.
    virtual void suggestionsShown(const std::vector<AssistantSearchButton>& buttons) = 0;
};

class AssistantSuggestionsCollectionViewCell : public ui::CollectionViewCell,
                                               public AssistantCollectionViewCell,
                                               public CollectionViewTrackable {
    Q_OBJECT
public:
    static constexpr double height = 38;
    /// Where the buttons start, under the assistant's bubbles, and the gap between two.
    static constexpr double leading = 76;
    static constexpr double spacing = 8;

    AssistantSuggestionsCollectionViewCell();

    ui::StackView* stackView() const { return stackView_; }
    void setDelegate(std::weak_ptr<AssistantSuggestionsCollectionViewCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    /// Always empties the row first; a view model of another kind leaves it empty.
    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;
    void trackVisibleCells() override;
    void suggestionButtonTapped(int tag);
    void layoutSubviews() override;

private:
    /// Adds the buttons not made yet, up to the first that reaches the row's edge.
    void makeButtonsThatShow();

    ui::StackView* stackView_;
    std::shared_ptr<AssistantSuggestionsCollectionCellViewModel> viewModel_;
    std::weak_ptr<AssistantSuggestionsCollectionViewCellDelegate> delegate_;
    /// The length of the buttons made, with the gaps between them.
    double builtLength_ = 0;
};

} // namespace ferrolin
