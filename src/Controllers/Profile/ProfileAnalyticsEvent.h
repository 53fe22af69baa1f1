// The profile screen's events and the places of the screen they report. Several share their
// names with other screens' events ("ContentCard:tap", "Channel:tap", "Channel:follow",
// "Channel:unfollow"); the "location" tells them apart.
#pragma once

#include "Lib/TrackableEvent.h"
#include "Models/Channel.h"
#include "Models/ZRAPIError.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class ZRFeedContentItem;

class ProfileAnalyticsEvent : public TrackableEvent {
public:
    enum class Kind {
        editError,
        carouselChannelTap,
        carouselChannelFollow,
        carouselChannelUnfollow,
        bookmarksShortListItemTap,
        activityShortListItemTap,
        tabSelected,
        editTap,
        editCancel,
        editSave,
        bookmarksSeeAllTap,
        recentActivitySeeAllTap,
        exploreChannelsTap,
    };
    enum class Location {
        personal,
        public_,
        personalBookmarks,
        personalRecentActivity,
        publicRecentActivity,
    };

    static QString rawValue(Location location);
    /// None for a text that names no place.
    static std::optional<Location> location(const QString& rawValue);

    /// An event without payload.
    explicit ProfileAnalyticsEvent(Kind kind) : kind(kind) {}
    static ProfileAnalyticsEvent editError(std::optional<ZRAPIError> error);
    /// A tap, follow or unfollow of a channel card.
    static ProfileAnalyticsEvent channel(Kind kind, Channel channel);
    /// A tap on a bookmark or activity row; `index` counts the list's rows from 0.
    static ProfileAnalyticsEvent row(Kind kind, std::shared_ptr<ZRFeedContentItem> item, int index);

    QString name() const override;
    Location location(bool isPersonal) const;
    /// "profile_id" (when known), "location", then what the event carries.
    QJsonObject properties(std::optional<qint64> profileId, bool isPersonal) const;

    Kind kind;
    std::optional<ZRAPIError> error;
    std::optional<Channel> channelTapped;
    std::shared_ptr<ZRFeedContentItem> item;
    int index = 0;
};

} // namespace ferrolin
