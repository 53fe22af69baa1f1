/*
 * Answers the strip's requests for counts and cells from the list of items, treating an absent
 * list as empty.
 */
#include "Views/Carousel/CarouselViewModel.h"

#include "Views/Carousel/CarouselCell.h"

namespace ferrolin {

int CarouselViewModel::numberOfItems(ui::CollectionView*, int section) {
    return section == 0 && items ? int(items->size()) : 0;
}

ui::CollectionViewCell* CarouselViewModel::cellForItem(ui::CollectionView* collectionView,
                                                       const ui::IndexPath& indexPath) {
    ui::CollectionViewCell* cell = collectionView->dequeueReusableCell(reuseIdentifier, indexPath);
    // A cell of another class, or an index past the end, is returned unfilled, so the strip still
    // gets the dequeued cell.
    auto* carouselCell = qobject_cast<CarouselCell*>(cell);
    if (carouselCell && items && indexPath.item < int(items->size()))
        carouselCell->setViewModel((*items)[size_t(indexPath.item)]);
    return cell;
}

} // namespace ferrolin
