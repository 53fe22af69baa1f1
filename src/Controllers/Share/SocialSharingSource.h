// What one share of a content item gives each target, in three sources (text, link, image)
// over one base that holds the item and its trackable link and decides which address a target
// gets: the trackable short address, or the item's own address made unique for this share when
// the target is the very network the item comes from.
#pragma once

#include "Models/TrackableLink.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedContentItem;

class SocialSharingSource {
public:
    /// The host of the social network whose own items are shared with their unique address.
    static constexpr const char* socialNetworkHost = "www.facebook.com";
    /// The micro-blog's domain: any host holding it counts as the micro-blog's.
    static constexpr const char* microBlogDomain = "twitter.com";

    SocialSharingSource(std::shared_ptr<const ZRFeedContentItem> item,
                        std::optional<TrackableLink> link);
    virtual ~SocialSharingSource() = default;

    /// The address this share gives `activityType`; none when there is none to give.
    virtual std::optional<QUrl> url(const std::optional<QString>& activityType) const;

    const std::shared_ptr<const ZRFeedContentItem> item;
    const std::optional<TrackableLink> link;
};

} // namespace ferrolin
