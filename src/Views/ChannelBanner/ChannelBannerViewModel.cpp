/*
 * Works out the banner's texts and background URL once, at construction. Title and description are
 * copies, while the follow state is read from the channel on each call.
 */
#include "Views/ChannelBanner/ChannelBannerViewModel.h"

#include "Extensions/V330.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

ChannelBannerViewModel::ChannelBannerViewModel(
    std::optional<Channel> channel,
    const std::optional<std::vector<std::shared_ptr<ZRFeedItem>>>& feedItems)
    : channel(std::move(channel)),
      backgroundPlaceholder(ui::Image::named(u"channel-banner-backgroud-placeholder"_qs)),
      backButtonTitle(V330::profileBackButtonTitle()) {
    // The parameter was moved from above and hides the member's name, hence this->channel.
    title = this->channel ? this->channel->name : QString();
    description = this->channel ? this->channel->description : QString();
    constexpr size_t backgroundItem = 3;
    // Index 3 needs at least four items; a shorter feed, or another kind of item there, leaves the
    // URL unset.
    if (feedItems && feedItems->size() > backgroundItem) {
        if (const auto content =
                std::dynamic_pointer_cast<ZRFeedContentItem>(feedItems->at(backgroundItem)))
            backgroundImageUrl = content->backgroundImageUrl;
    }
}

QString ChannelBannerViewModel::navigationFollowImageName() const {
    return isFollowing() ? u"channel-following-icon"_qs : u"channel-follow-icon"_qs;
}

} // namespace ferrolin
