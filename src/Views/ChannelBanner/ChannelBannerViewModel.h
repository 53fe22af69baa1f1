// What the channel banner shows: the channel's title and description, whether the member
// follows it, and a background taken from the fourth item of the channel's feed.
#pragma once

#include "Models/Channel.h"
#include "platform/ui/Image.h"

#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRFeedItem;

class ChannelBannerViewModel {
public:
    ChannelBannerViewModel(
        std::optional<Channel> channel,
        const std::optional<std::vector<std::shared_ptr<ZRFeedItem>>>& feedItems);

    bool isFollowing() const { return channel && channel->following; }
    /// "channel-following-icon" when following, else "channel-follow-icon".
    QString navigationFollowImageName() const;
    ui::Image navigationFollowImage() const {
        return ui::Image::named(navigationFollowImageName());
    }

    std::optional<Channel> channel;
    QString title;
    QString description;
    std::optional<QUrl> backgroundImageUrl;
    ui::Image backgroundPlaceholder;
    QString backButtonTitle;
};

} // namespace ferrolin
