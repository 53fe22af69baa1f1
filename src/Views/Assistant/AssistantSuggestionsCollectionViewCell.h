// A "categories" row: the suggestion buttons side by side, 38 points high. A tap asks the
// delegate (the search controller) to search the button's endpoint; each button that lies
// wholly inside the row when asked is reported as shown.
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
    virtual void suggestionShown(const AssistantSearchButton& button) = 0;
};

class AssistantSuggestionsCollectionViewCell : public ui::CollectionViewCell,
                                               public AssistantCollectionViewCell,
                                               public CollectionViewTrackable {
    Q_OBJECT
public:
    static constexpr double height = 38;

    AssistantSuggestionsCollectionViewCell();

    ui::StackView* stackView() const { return stackView_; }
    void setDelegate(std::weak_ptr<AssistantSuggestionsCollectionViewCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    /// Always empties the row first; a view model of another kind leaves it empty.
    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;
    void trackVisibleCells() override;
    void suggestionButtonTapped(int tag);

private:
    ui::StackView* stackView_;
    std::shared_ptr<AssistantSuggestionsCollectionCellViewModel> viewModel_;
    std::weak_ptr<AssistantSuggestionsCollectionViewCellDelegate> delegate_;
};

} // namespace ferrolin
