/*
 * Gives each landing event the name and JSON properties that are sent to analytics. The kind alone
 * decides the name, while the item and position count only for a tap on a post.
 */
#include "Modules/Submission/Landing/SubmissionLandingAnalyticsEvent.h"

#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

SubmissionLandingAnalyticsEvent
SubmissionLandingAnalyticsEvent::postTap(std::shared_ptr<ZRFeedContentItem> item, int position) {
    SubmissionLandingAnalyticsEvent event(Kind::postsShortListItemTap);
    event.item = std::move(item);
    event.position = position;
    return event;
}

QString SubmissionLandingAnalyticsEvent::name() const {
    switch (kind) {
    case Kind::postsShortListItemTap:
        return u"ContentCard:tap"_qs;
    case Kind::submitTap:
        return u"Submit:tap"_qs;
    case Kind::addPhotoTap:
        return u"Submit:AddPhoto:tap"_qs;
    case Kind::addVideoTap:
        return u"Submit:AddVideo:tap"_qs;
    case Kind::addLinkTap:
        return u"Submit:AddLink:tap"_qs;
    case Kind::addNoteTap:
        return u"Submit:AddNote:tap"_qs;
    case Kind::seeAllTap:
        return u"RecentActivity:seeall"_qs;
    }
    // The switch has no default, so a compiler can warn about a new kind that lacks a name.
    return QString();
}

QJsonObject SubmissionLandingAnalyticsEvent::properties() const {
    const QString place = QLatin1String(location);
    switch (kind) {
    case Kind::postsShortListItemTap:
        // A tap without an item keeps the same keys, with -1 for both ids.
        return {{u"location"_qs, place},
                {u"content_id"_qs, item ? item->Id : -1},
                {u"feed_item_id"_qs, item ? item->feedItemId : -1},
                {u"position"_qs, position}};
    case Kind::seeAllTap:
        return {{u"location"_qs, place}};
    default:
        return {};
    }
}

} // namespace ferrolin
