// A results row: one card per result, in the row's order, and a last "View All" card when the
// service offers the full list. It is the data source of the row's strip of cards.
#pragma once

#include "Views/Assistant/AssistantCollectionCellViewModel.h"
#include "Views/Assistant/AssistantSearchResultItemCollectionCellViewModel.h"
#include "platform/ui/CollectionView.h"

#include <vector>

namespace ferrolin {

class AssistantSearchResultsCollectionCellViewModel : public AssistantCollectionCellViewModel,
                                                      public ui::CollectionViewDataSource {
public:
    explicit AssistantSearchResultsCollectionCellViewModel(const AssistantCollectionViewRow& row);

    const std::vector<AssistantSearchResultItemCollectionCellViewModel> items;

    int numberOfItems(ui::CollectionView* collectionView, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override;

private:
    static std::vector<AssistantSearchResultItemCollectionCellViewModel>
    cards(const AssistantCollectionViewRow& row);
};

} // namespace ferrolin
