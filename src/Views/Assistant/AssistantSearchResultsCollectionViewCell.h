// A results row of the conversation: a strip of cards that scrolls sideways, 169 points high
// whatever it holds. A tap on a card, and each content or channel card that lies wholly inside
// the strip when asked, are reported to the delegate (the search controller).
#pragma once

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "Views/Assistant/AssistantSearchResultsCollectionCellViewModel.h"
#include "Views/Assistant/CollectionViewTrackable.h"
#include "platform/ui/CollectionViewCell.h"

namespace ferrolin {

class AssistantSearchResultsCollectionViewCell;

class AssistantSearchResultsCollectionViewCellDelegate {
public:
    virtual ~AssistantSearchResultsCollectionViewCellDelegate() = default;
    virtual void resultTapped(const AssistantSearchResultItemCollectionCellViewModel& item,
                              AssistantSearchResultsCollectionViewCell* cell) = 0;
    virtual void resultShown(const AssistantSearchResultItemCollectionCellViewModel& item,
                             AssistantSearchResultsCollectionViewCell* cell) = 0;
};

class AssistantSearchResultsCollectionViewCell : public ui::CollectionViewCell,
                                                 public AssistantCollectionViewCell,
                                                 public CollectionViewTrackable {
    Q_OBJECT
public:
    static constexpr double height = 169;

    AssistantSearchResultsCollectionViewCell();

    ui::CollectionView* collectionView() const { return collectionView_; }
    const std::shared_ptr<AssistantSearchResultsCollectionCellViewModel>& viewModel() const {
        return viewModel_;
    }
    /// Held weakly.
    void setDelegate(std::weak_ptr<AssistantSearchResultsCollectionViewCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    /// A view model of another kind changes nothing.
    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;
    /// Reports the content and channel cards wholly inside the strip; nothing is remembered,
    /// so the same cards are reported at every call.
    void trackVisibleCells() override;
    /// A reused row starts at its first card.
    void prepareForReuse() override;
    void layoutSubviews() override;
    /// The card at `item` was tapped.
    void selectItem(int item);

private:
    class Sizes;

    ui::CollectionView* collectionView_;
    std::shared_ptr<Sizes> sizes_;
    std::shared_ptr<AssistantSearchResultsCollectionCellViewModel> viewModel_;
    std::weak_ptr<AssistantSearchResultsCollectionViewCellDelegate> delegate_;
};

} // namespace ferrolin
