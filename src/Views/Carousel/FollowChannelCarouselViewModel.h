// The data source of a carousel of channels: channel cells under "followCellIdentifier" and
// the cell that leads to more channels under "followExploreCellIdentifier", each handed the
// owner's cell delegate.
#pragma once

#include "Views/Carousel/CarouselViewModel.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"

#include <memory>

namespace ferrolin {

class FollowChannelCarouselViewModel : public CarouselViewModel {
public:
    static constexpr const char* followCellIdentifier = "followCellIdentifier";
    static constexpr const char* followExploreCellIdentifier = "followExploreCellIdentifier";

    FollowChannelCarouselViewModel(
        std::optional<std::vector<std::shared_ptr<CarouselCellViewModel>>> items,
        const std::shared_ptr<FollowChannelCarouselCellDelegate>& cellDelegate);

    /// Held weakly: the carousel's owner keeps it.
    std::shared_ptr<FollowChannelCarouselCellDelegate> cellDelegate() const {
        return cellDelegate_.lock();
    }
    void setCellDelegate(const std::shared_ptr<FollowChannelCarouselCellDelegate>& delegate) {
        cellDelegate_ = delegate;
    }

    /// A row beyond the items gets its cell unconfigured.
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override;

private:
    std::weak_ptr<FollowChannelCarouselCellDelegate> cellDelegate_;
};

} // namespace ferrolin
