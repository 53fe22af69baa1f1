// A carousel item of a recommended channel: the call-to-action item it comes from, the first
// of its buttons and the stored channel as it was read, shown as the item's picture and title
// and the channel's follower count.
#pragma once

#include "Models/Channel.h"
#include "Models/ZRButtonModel.h"
#include "Views/Carousel/CarouselCellViewModel.h"

#include <memory>
#include <vector>

namespace ferrolin {

class ZRFeedCallToActionItem;

class FollowChannelCarouselCellViewModel : public CarouselCellViewModel {
public:
    /// None when the item's subject is no decimal channel id, names a channel that is not
    /// stored, or the item has no button. Reads the stored channel once.
    static std::shared_ptr<FollowChannelCarouselCellViewModel>
    make(std::shared_ptr<ZRFeedCallToActionItem> item);
    /// The items of `items` that make one, in order; the stored channels they name are read
    /// together, each once, not once per item.
    static std::vector<std::shared_ptr<FollowChannelCarouselCellViewModel>>
    make(const std::vector<std::shared_ptr<ZRFeedCallToActionItem>>& items);

    std::shared_ptr<ZRFeedCallToActionItem> item;
    ZRButtonModel buttonModel;
    Channel channel;

private:
    FollowChannelCarouselCellViewModel(std::shared_ptr<ZRFeedCallToActionItem> item,
                                       const Channel& channel);
};

} // namespace ferrolin
