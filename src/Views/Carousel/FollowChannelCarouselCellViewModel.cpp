/*
 * Joins call-to-action items with the stored channels they name. The list form of make works in
 * two passes: it gathers the channel ids and reads those channels in one call, then builds a view
 * model for each item whose channel was found. The single form wraps its item in a list of one and
 * takes the same path. Both passes rely on cardChannelId, which also ensures the constructor has a
 * first button to copy.
 */
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"

#include "Models/ZRFeedCallToActionItem.h"
#include "Views/CallToActionCardViewModel.h"

namespace ferrolin {

namespace {

/// The channel id that `item` shows as a card: none without a button or a decimal subject.
std::optional<qint64> cardChannelId(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    if (!item || item->buttons.empty())
        return std::nullopt;
    return CallToActionCardViewModel::channelId(item->subjectId);
}

} // namespace

std::shared_ptr<FollowChannelCarouselCellViewModel>
FollowChannelCarouselCellViewModel::make(std::shared_ptr<ZRFeedCallToActionItem> item) {
    std::vector<std::shared_ptr<FollowChannelCarouselCellViewModel>> made =
        make(std::vector<std::shared_ptr<ZRFeedCallToActionItem>>{std::move(item)});
    return made.empty() ? nullptr : std::move(made.front());
}

std::vector<std::shared_ptr<FollowChannelCarouselCellViewModel>>
FollowChannelCarouselCellViewModel::make(
    const std::vector<std::shared_ptr<ZRFeedCallToActionItem>>& items) {
    std::vector<qint64> ids;
    ids.reserve(items.size());
    for (const std::shared_ptr<ZRFeedCallToActionItem>& item : items) {
        if (const std::optional<qint64> id = cardChannelId(item))
            ids.push_back(*id);
    }
    const std::unordered_map<qint64, Channel> stored = Channel::channels(ids);
    std::vector<std::shared_ptr<FollowChannelCarouselCellViewModel>> made;
    made.reserve(ids.size());
    for (const std::shared_ptr<ZRFeedCallToActionItem>& item : items) {
        // The id is worked out again because skipped items make `ids` shorter than `items`, so
        // positions in the two do not match.
        const std::optional<qint64> id = cardChannelId(item);
        const auto channel = id ? stored.find(*id) : stored.end();
        if (channel != stored.end())
            made.push_back(std::shared_ptr<FollowChannelCarouselCellViewModel>(
                new FollowChannelCarouselCellViewModel(item, channel->second)));
    }
    return made;
}

// The base class is initialised first and reads the parameter `item` before it is moved from.
// After the move the parameter is null, so the button comes from `this->item`; the member `item`
// must therefore stay declared before `buttonModel`.
FollowChannelCarouselCellViewModel::FollowChannelCarouselCellViewModel(
    std::shared_ptr<ZRFeedCallToActionItem> item, const Channel& channel)
    : CarouselCellViewModel(item->imageUrl, item->title,
                            ZRFeedCallToActionItem::followersText(channel.followerCount)),
      item(std::move(item)), buttonModel(this->item->buttons.front()), channel(channel) {}

} // namespace ferrolin
