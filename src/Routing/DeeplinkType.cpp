/*
 * Builds deep-link values and decides whether a member may open them. The factories with a
 * payload, except setPassword, start from `plain`, which sets the kind and the campaign token, and
 * then fill in their own fields. Availability depends on the kind, its payload and the session's
 * membership and profile; it is worked out anew on each call and nothing is stored in the link.
 */
#include "Routing/DeeplinkType.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

// Does not go through `plain`: the text is the reset token and goes into `token`, while
// campaignToken stays empty.
DeeplinkType DeeplinkType::setPassword(const QString& token) {
    DeeplinkType link;
    link.kind = Kind::setPassword;
    link.token = token;
    return link;
}

DeeplinkType DeeplinkType::feedItem(qint64 itemId, bool isContent,
                                    const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::feedItem, campaignToken);
    link.itemId = itemId;
    link.isContent = isContent;
    return link;
}

DeeplinkType DeeplinkType::feedItemComments(qint64 itemId,
                                            const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::feedItemComments, campaignToken);
    link.itemId = itemId;
    return link;
}

DeeplinkType DeeplinkType::explore(const std::optional<QString>& channelId,
                                   const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::explore, campaignToken);
    link.channelId = channelId;
    return link;
}

DeeplinkType DeeplinkType::profile(std::optional<qint64> profileId,
                                   const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::profile, campaignToken);
    link.profileId = profileId;
    return link;
}

DeeplinkType DeeplinkType::bookmarks(std::optional<qint64> locationIndex,
                                     const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::bookmarks, campaignToken);
    link.locationIndex = locationIndex;
    return link;
}

DeeplinkType DeeplinkType::feedFilter(const QString& filterType,
                                      const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::feedFilter, campaignToken);
    link.filterType = filterType;
    return link;
}

DeeplinkType DeeplinkType::search(const QString& searchType,
                                  const std::optional<QString>& campaignToken) {
    DeeplinkType link = plain(Kind::search, campaignToken);
    link.searchType = searchType;
    return link;
}

DeeplinkType DeeplinkType::plain(Kind kind, const std::optional<QString>& campaignToken) {
    DeeplinkType link;
    link.kind = kind;
    link.campaignToken = campaignToken;
    return link;
}

bool DeeplinkType::isAvailableForUserStatus(const SessionCache& session) const {
    // Without a membership the member counts as not active, so the stricter kinds are refused.
    const bool active =
        session.programMembership() && session.programMembership()->status == UserStatus::active;
    switch (kind) {
    // The channel overview is open to everyone; a single channel needs an active member.
    case Kind::explore:
        return active || !channelId;
    // The own profile opens whatever the status, with or without an id: a member with user id 7
    // who is not active may open profile 7 but not 8. While the session has no profile, an id
    // cannot be recognised as the member's own.
    case Kind::profile:
        return active || !profileId ||
               (session.profile() && session.profile()->userId == *profileId);
    case Kind::submit:
    case Kind::recentActivity:
    case Kind::notifications:
    case Kind::feedFilter:
    case Kind::search:
        return active;
    // Feed items, their comments, home, bookmarks, the organisation menu, the assistant and the
    // account links are open whatever the status. A new kind lands here too unless it gets its own
    // case.
    default:
        return true;
    }
}

bool DeeplinkType::isAvailableForUserStatus() const {
    return isAvailableForUserStatus(SessionCache::sharedInstance());
}

QString DeeplinkType::kindName() const {
    // Indexed by the enum's value, so the names must stand in the order of Kind: explore is 4 and
    // names[4] is "explore". A kind added without a name here would shift the later names or read
    // past the end.
    static const char* const names[] = {
        "setPassword", "feedItem",      "feedItemComments", "home",           "explore",
        "profile",     "bookmarks",     "submit",           "recentActivity", "orgMenu",
        "feedFilter",  "notifications", "search",           "assistant",      "verifyEmail",
    };
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

} // namespace ferrolin
