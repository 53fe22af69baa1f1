/*
 * Turns a results row into the flat list of cards that a collection view asks for by index. The
 * list is built while the object is constructed and is const afterwards, so the count and the
 * cells handed out come from the same unchanging data.
 */
#include "Views/Assistant/AssistantSearchResultsCollectionCellViewModel.h"

#include "Views/Assistant/AssistantSearchResultItemCollectionViewCell.h"

namespace ferrolin {

AssistantSearchResultsCollectionCellViewModel::AssistantSearchResultsCollectionCellViewModel(
    const AssistantCollectionViewRow& row)
    : AssistantCollectionCellViewModel(row), items(cards(row)) {}

std::vector<AssistantSearchResultItemCollectionCellViewModel>
AssistantSearchResultsCollectionCellViewModel::cards(const AssistantCollectionViewRow& row) {
    std::vector<AssistantSearchResultItemCollectionCellViewModel> result;
    for (const AssistantSearchResult& found : row.results)
        result.push_back(AssistantSearchResultItemCollectionCellViewModel::fromResult(found));
    // With 3 results and an endpoint the list holds 4 cards, this one at index 3.
    if (row.viewAllEndpoint)
        result.push_back(AssistantSearchResultItemCollectionCellViewModel::make(
            AssistantSearchResultCellType::viewAll, row.text, row.viewAllEndpoint));
    return result;
}

int AssistantSearchResultsCollectionCellViewModel::numberOfItems(ui::CollectionView*, int) {
    return int(items.size());
}

ui::CollectionViewCell*
AssistantSearchResultsCollectionCellViewModel::cellForItem(ui::CollectionView* collectionView,
                                                           const ui::IndexPath& indexPath) {
    // An index outside the list throws here; a negative one turns into a huge size_t and throws
    // too.
    const AssistantSearchResultItemCollectionCellViewModel& card = items.at(size_t(indexPath.item));
    using Card = AssistantSearchResultItemCollectionViewCell;
    // The cast succeeds only if the collection view registered this card class under the
    // identifier; otherwise the process ends below.
    auto* cell = dynamic_cast<Card*>(collectionView->dequeueReusableCell(
        Card::reuseIdentifier(Card::kind(card.type)), indexPath));
    if (!cell)
        qFatal("Invalid Search Result cell type");
    cell->configure(card);
    return cell;
}

} // namespace ferrolin
