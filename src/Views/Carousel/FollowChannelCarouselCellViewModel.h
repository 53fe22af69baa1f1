// A carousel item of a recommended channel: the call-to-action card it comes from, the stored
// channel and the button to follow it, shown as the channel's picture, title and followers.
#pragma once

#include "Models/Channel.h"
#include "Models/ZRButtonModel.h"
#include "Views/Carousel/CarouselCellViewModel.h"

#include <memory>

namespace ferrolin {

class ZRFeedCallToActionItem;

class FollowChannelCarouselCellViewModel : public CarouselCellViewModel {
public:
    /// None when the card's subject is not a stored channel or the card has no button.
    static std::shared_ptr<FollowChannelCarouselCellViewModel>
    make(std::shared_ptr<ZRFeedCallToActionItem> card);

    std::shared_ptr<ZRFeedCallToActionItem> action;
    Channel channel;
    ZRButtonModel buttonModel;

private:
    FollowChannelCarouselCellViewModel(std::shared_ptr<ZRFeedCallToActionItem> card,
                                       const Channel& channel);
};

} // namespace ferrolin
