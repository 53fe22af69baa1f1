#include "Views/Carousel/CarouselViewModel.h"

namespace ferrolin {

int CarouselViewModel::numberOfItems(ui::CollectionView*, int section) {
    return section == 0 && items ? int(items->size()) : 0;
}

ui::CollectionViewCell* CarouselViewModel::cellForItem(ui::CollectionView* collectionView,
                                                       const ui::IndexPath& indexPath) {
    return collectionView->dequeueReusableCell(QString::fromLatin1(cellIdentifier), indexPath);
}

} // namespace ferrolin
