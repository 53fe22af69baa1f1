// Says where in the app a feed item is shown, in the terms of the analytics events: the
// location of its feed, the item's ids and position, the channel and the profile whose feed it
// is, and the campaign token of the deep link that opened it. The screens and actions that show
// a feed keep one and merge `properties()` into the events they send; it only reads the feed
// source and the item.
//
// The owner may replace the feed source, the custom location or the token at any time; the next
// call of `properties()` reflects the change. Main thread only.
#pragma once

#include "Models/FeedSource.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedItem;

class FeedItemTrackingProperties {
public:
    struct Constants {
        // Property keys.
        static constexpr const char* locationKey = "location";
        static constexpr const char* contentIdKey = "content_id";
        static constexpr const char* feedItemIdKey = "feed_item_id";
        static constexpr const char* positionKey = "position";
        static constexpr const char* contentChannelIdKey = "content_channel_id";
        static constexpr const char* contentChannelNameKey = "content_channel_name";
        static constexpr const char* profileIdKey = "profile_id";
        static constexpr const char* deeplinkCampaignTokenKey = "tok";
        // Location words.
        static constexpr const char* personalizedFeedLocation = "personalized_feed";
        static constexpr const char* channelLocation = "channel";
        static constexpr const char* bookmarksLocation = "bookmarks";
        static constexpr const char* recentActivityLocation = "recent_activity";
        static constexpr const char* searchResultsLocation = "search_results";
    };

    /// Keeps `feedSource`; the feed of a single item also gives its location and campaign
    /// token, any other source neither.
    explicit FeedItemTrackingProperties(std::shared_ptr<const FeedSource> feedSource = nullptr);
    virtual ~FeedItemTrackingProperties() = default;

    /// The location word of the feed source's type; for a home feed its filter's type word.
    /// Without a source, and for the feed of a single item, `customLocation`.
    virtual std::optional<QString> location() const;
    /// "content_id" always; "feed_item_id" for content items; "location" when `location()` is
    /// not empty; "position" when given; the channel's id and name for a channel feed with a
    /// channel; "profile_id" when the source names a member; "tok" when a token is set.
    virtual QJsonObject properties(const ZRFeedItem& item,
                                   std::optional<int> position = std::nullopt) const;

    std::shared_ptr<const FeedSource> feedSource;
    /// The location where the feed's type gives none.
    std::optional<QString> customLocation;
    /// The campaign token of the deep link that opened the item.
    std::optional<QString> deeplinkCampaignToken;
};

} // namespace ferrolin
