#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"

#include "Models/ZRFeedCallToActionItem.h"
#include "Views/CallToActionCardViewModel.h"

namespace ferrolin {

std::shared_ptr<FollowChannelCarouselCellViewModel>
FollowChannelCarouselCellViewModel::make(std::shared_ptr<ZRFeedCallToActionItem> item) {
    if (!item || item->buttons.empty())
        return nullptr;
    const std::optional<qint64> id = CallToActionCardViewModel::channelId(item->subjectId);
    if (!id)
        return nullptr;
    const std::optional<Channel> channel = Channel::channel(*id);
    if (!channel)
        return nullptr;
    return std::shared_ptr<FollowChannelCarouselCellViewModel>(
        new FollowChannelCarouselCellViewModel(std::move(item), *channel));
}

FollowChannelCarouselCellViewModel::FollowChannelCarouselCellViewModel(
    std::shared_ptr<ZRFeedCallToActionItem> item, const Channel& channel)
    : CarouselCellViewModel(item->imageUrl, item->title,
                            ZRFeedCallToActionItem::followersText(channel.followerCount)),
      item(std::move(item)), buttonModel(this->item->buttons.front()), channel(channel) {}

} // namespace ferrolin
