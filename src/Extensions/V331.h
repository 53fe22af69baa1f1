// The catalog texts of the string table "v3.3.1": guest and registering members.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V331 {
public:
    V331() = delete;

    /// The string table that every member of V331 reads.
    static constexpr QStringView tableName = u"v3.3.1";

    /// "COMPLETE REGISTRATION"
    static QString completeVerificationButtonTitle();
    /// "Discover what matters to you"
    static QString exploreGuestTitle();
    /// "Explore channels, follow topics, search content, connect with people"
    static QString exploreRegisteringTitle();
    /// "Join now to see channel list"
    static QString feedArticleCardGuestChannelsLabel();
    /// "Join now to see likes list"
    static QString feedArticleCardGuestLikesLabel();
    /// "Complete registration to see channel list."
    static QString feedArticleCardRegisteringChannelsLabel();
    /// "Complete registration to see likes list."
    static QString feedArticleCardRegisteringLikesLabel();
    /// "Done"
    static QString genericButtonDone();
    /// "Hold on there 🤔 You have to join before you can like."
    static QString guestUserLikeBlockText();
    /// "Hold on there 🤔 You have to join before you can share."
    static QString guestUserShareBlockText();
    /// "JOIN NOW"
    static QString joinNowButtonTitle();
    /// "Hold on there 🤔 You have to complete registration before you can like."
    static QString registeringUserLikeBlockText();
    /// "Hold on there 🤔 You have to complete registration before you can share."
    static QString registeringUserShareBlockText();
};

} // namespace ferrolin
