/*
 * Supplies the carousel's cells, choosing the cell kind from the type of the item at the asked
 * position. The cell is taken from the collection view, then given its item and the cell delegate.
 * The delegate is read through a weak reference at that moment, so setCellDelegate reaches cells
 * handed out afterwards, not those already on screen.
 */
#include "Views/Carousel/FollowChannelCarouselViewModel.h"

#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"

namespace ferrolin {

FollowChannelCarouselViewModel::FollowChannelCarouselViewModel(
    std::optional<std::vector<std::shared_ptr<CarouselCellViewModel>>> items,
    const std::shared_ptr<FollowChannelCarouselCellDelegate>& cellDelegate)
    : CarouselViewModel(std::move(items)), cellDelegate_(cellDelegate) {}

ui::CollectionViewCell*
FollowChannelCarouselViewModel::cellForItem(ui::CollectionView* collectionView,
                                            const ui::IndexPath& indexPath) {
    std::shared_ptr<CarouselCellViewModel> item;
    if (items && indexPath.item >= 0 && size_t(indexPath.item) < items->size())
        item = (*items)[size_t(indexPath.item)];
    const bool explore =
        dynamic_cast<const FollowChannelExploreCarouselCellViewModel*>(item.get()) != nullptr;
    ui::CollectionViewCell* cell = collectionView->dequeueReusableCell(
        QString::fromLatin1(explore ? followExploreCellIdentifier : followCellIdentifier),
        indexPath);
    // The explore cell derives from the channel cell, so this one cast serves both kinds.
    if (auto* followCell = qobject_cast<FollowChannelCarouselCell*>(cell); followCell && item) {
        followCell->setViewModel(item);
        followCell->setDelegate(cellDelegate());
    }
    return cell;
}

} // namespace ferrolin
