/*
 * Turns an event of the profile screen into a name and a JSON payload. An event is a kind plus
 * optional fields, which the static factories fill; properties writes whichever fields are set and
 * leaves only the location to depend on the kind. Names and places are found by using enum values
 * as array indexes, so the enums and the arrays have to keep the same order.
 */
#include "Controllers/Profile/ProfileAnalyticsEvent.h"

#include "Models/ZRFeedContentItem.h"

#include <array>

namespace ferrolin {
namespace {

// Indexed by Location: personalBookmarks is 2 and gives "personal_profile_bookmarks". A new place
// needs an entry at the matching position.
constexpr std::array<const char*, 5> locationRawValues{
    "personal_profile", "public_profile", "personal_profile_bookmarks",
    "personal_profile_recent_activity", "public_profile_recent_activity"};

} // namespace

QString ProfileAnalyticsEvent::rawValue(Location location) {
    return QString::fromLatin1(locationRawValues[size_t(location)]);
}

std::optional<ProfileAnalyticsEvent::Location>
ProfileAnalyticsEvent::location(const QString& rawValue) {
    // The reverse of rawValue, by exact, case-sensitive comparison; the index found is the enum
    // value.
    for (size_t index = 0; index < locationRawValues.size(); ++index) {
        if (rawValue == QLatin1String(locationRawValues[index]))
            return Location(index);
    }
    return std::nullopt;
}

ProfileAnalyticsEvent ProfileAnalyticsEvent::editError(std::optional<ZRAPIError> error) {
    ProfileAnalyticsEvent event(Kind::editError);
    event.error = std::move(error);
    return event;
}

ProfileAnalyticsEvent ProfileAnalyticsEvent::channel(Kind kind, Channel channel) {
    ProfileAnalyticsEvent event(kind);
    event.channelTapped = std::move(channel);
    return event;
}

ProfileAnalyticsEvent ProfileAnalyticsEvent::row(Kind kind, std::shared_ptr<ZRFeedContentItem> item,
                                                 int index) {
    ProfileAnalyticsEvent event(kind);
    event.item = std::move(item);
    event.index = index;
    return event;
}

QString ProfileAnalyticsEvent::name() const {
    // Indexed by Kind. Entries 4 and 5 are the same on purpose of the lookup: bookmark and
    // activity rows share a name and differ in location.
    static constexpr std::array<const char*, 13> names{
        "Profile:Edit:error",  "Channel:tap",       "Channel:follow",   "Channel:unfollow",
        "ContentCard:tap",     "ContentCard:tap",   "Profile:tab",      "Profile:Edit:tap",
        "Profile:Edit:cancel", "Profile:Edit:save", "Bookmarks:seeall", "RecentActivity:seeall",
        "Channel:Empty:tap"};
    return QString::fromLatin1(names[size_t(kind)]);
}

ProfileAnalyticsEvent::Location ProfileAnalyticsEvent::location(bool isPersonal) const {
    switch (kind) {
    // Bookmark rows report the personal place whatever isPersonal says.
    case Kind::bookmarksShortListItemTap:
        return Location::personalBookmarks;
    case Kind::activityShortListItemTap:
        return isPersonal ? Location::personalRecentActivity : Location::publicRecentActivity;
    case Kind::carouselChannelTap:
    case Kind::carouselChannelFollow:
    case Kind::carouselChannelUnfollow:
    case Kind::recentActivitySeeAllTap:
        return isPersonal ? Location::personal : Location::public_;
    // The remaining kinds, such as editTap, report the personal profile even when isPersonal is
    // false.
    default:
        return Location::personal;
    }
}

QJsonObject ProfileAnalyticsEvent::properties(std::optional<qint64> profileId,
                                              bool isPersonal) const {
    QJsonObject properties;
    if (profileId)
        properties.insert(u"profile_id"_qs, *profileId);
    properties.insert(u"location"_qs, rawValue(location(isPersonal)));
    if (channelTapped) {
        properties.insert(u"content_channel_id"_qs, channelTapped->id);
        properties.insert(u"content_channel_name"_qs, channelTapped->name);
    }
    // The position goes out only along with an item, so the default index 0 is not reported for
    // events without a row.
    if (item) {
        properties.insert(u"content_id"_qs, item->Id);
        properties.insert(u"feed_item_id"_qs, item->feedItemId);
        properties.insert(u"position"_qs, index);
    }
    if (error) {
        properties.insert(u"status_code"_qs, error->code());
        properties.insert(u"error_type"_qs, error->title());
    }
    return properties;
}

} // namespace ferrolin
