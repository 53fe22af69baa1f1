// A parsed deep link: what it opens and the few values it carries. The campaign token is an
// opaque text from the link's query that travels to the destination and to analytics.
//
// Fields that a kind does not use keep their defaults, so two links are equal exactly when
// their kinds and the payloads of that kind are equal.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

class SessionCache;

struct DeeplinkType {
    enum class Kind {
        setPassword,
        feedItem,
        feedItemComments,
        home,
        explore,
        profile,
        bookmarks,
        submit,
        recentActivity,
        orgMenu,
        feedFilter,
        notifications,
        search,
        assistant,
        verifyEmail,
    };

    Kind kind = Kind::home;
    /// setPassword: the reset token.
    QString token;
    /// feedItem, feedItemComments.
    qint64 itemId = 0;
    /// feedItem: the id is a content id rather than a feed-item id.
    bool isContent = false;
    /// explore: one channel (a text, read as an integer only when routed).
    std::optional<QString> channelId;
    /// profile: a member's profile; none for the member's own.
    std::optional<qint64> profileId;
    /// bookmarks: 1 selects the unread filter.
    std::optional<qint64> locationIndex;
    /// feedFilter.
    QString filterType;
    /// search.
    QString searchType;
    std::optional<QString> campaignToken;

    static DeeplinkType setPassword(const QString& token);
    static DeeplinkType feedItem(qint64 itemId, bool isContent,
                                 const std::optional<QString>& campaignToken);
    static DeeplinkType feedItemComments(qint64 itemId,
                                         const std::optional<QString>& campaignToken);
    static DeeplinkType explore(const std::optional<QString>& channelId,
                                const std::optional<QString>& campaignToken);
    static DeeplinkType profile(std::optional<qint64> profileId,
                                const std::optional<QString>& campaignToken);
    static DeeplinkType bookmarks(std::optional<qint64> locationIndex,
                                  const std::optional<QString>& campaignToken);
    static DeeplinkType feedFilter(const QString& filterType,
                                   const std::optional<QString>& campaignToken);
    static DeeplinkType search(const QString& searchType,
                               const std::optional<QString>& campaignToken);
    /// A kind without payload other than the campaign token (home, submit, recentActivity,
    /// orgMenu, notifications, assistant, verifyEmail).
    static DeeplinkType plain(Kind kind, const std::optional<QString>& campaignToken = {});

    bool operator==(const DeeplinkType&) const = default;

    /// Password-reset and e-mail confirmation links: the only ones that open without a tab bar.
    bool isAccountLink() const { return kind == Kind::setPassword || kind == Kind::verifyEmail; }
    /// Whether the signed-in member's status allows the destination.
    bool isAvailableForUserStatus(const SessionCache& session) const;
    bool isAvailableForUserStatus() const;
    /// The kind's name, for logs and test output.
    QString kindName() const;
};

} // namespace ferrolin
