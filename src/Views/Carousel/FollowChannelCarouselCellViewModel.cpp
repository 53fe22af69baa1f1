#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"

#include "Models/ZRFeedCallToActionItem.h"
#include "Views/CallToActionCardViewModel.h"

namespace ferrolin {

std::shared_ptr<FollowChannelCarouselCellViewModel>
FollowChannelCarouselCellViewModel::make(std::shared_ptr<ZRFeedCallToActionItem> card) {
    if (!card || card->buttons.empty())
        return nullptr;
    const std::optional<qint64> id = CallToActionCardViewModel::channelId(card->subjectId);
    if (!id)
        return nullptr;
    const std::optional<Channel> channel = Channel::channel(*id);
    if (!channel)
        return nullptr;
    return std::shared_ptr<FollowChannelCarouselCellViewModel>(
        new FollowChannelCarouselCellViewModel(std::move(card), *channel));
}

FollowChannelCarouselCellViewModel::FollowChannelCarouselCellViewModel(
    std::shared_ptr<ZRFeedCallToActionItem> card, const Channel& channel)
    : CarouselCellViewModel(card->imageUrl, card->title,
                            ZRFeedCallToActionItem::followersText(channel.followerCount)),
      action(std::move(card)), channel(channel), buttonModel(action->buttons.front()) {}

} // namespace ferrolin
