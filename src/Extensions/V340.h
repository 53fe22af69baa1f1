// The catalog texts of the string table "v3.4.0": multitenant landing, program finder and program
// list, invitations, side menu. Each member looks its key up in that table for the user's language,
// falls back to the English default written beside it, and formats the text with the current
// locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V340 {
public:
    V340() = delete;

    /// The string table that every member of V340 reads.
    static constexpr QStringView tableName = u"v3.4.0";

    /// "Follow this link to join me in the %@ community, from %@."
    static QString inviteActionBody(const QString& communityName, const QString& inviterName);
    /// "Join me in %@!"
    static QString inviteActionSubject(const QString& communityName);
    /// "TAP TO CONTINUE"
    static QString multitenantLandingActionButtonTitle();
    /// "Stay connected"
    static QString multitenantLandingFirstLabelTitle();
    /// "Keep informed"
    static QString multitenantLandingSecondLabelTitle();
    /// "Be supported"
    static QString multitenantLandingThirdLabelTitle();
    /// "Here are some ideas for how to find it:"
    static QString programsFinderHelpSubtitle();
    /// "Need help finding your organization code?"
    static QString programsFinderHelpTitle();
    /// "See if there is any information in your breakroom"
    static QString programsFinderHelpBulletinboardSubtitle();
    /// "Bulletin Board"
    static QString programsFinderHelpBulletinboardTitle();
    /// "Find manager or coworker using the app and ask them"
    static QString programsFinderHelpCoworkerSubtitle();
    /// "Coworker"
    static QString programsFinderHelpCoworkerTitle();
    /// "Check to see if you received an invitation in your email"
    static QString programsFinderHelpEmailSubtitle();
    /// "Find Other Community"
    static QString programsListFooter();
    /// "All teams currently connected to %@, not you?"
    static QString programsListStartOverTitleActive(const QString& account);
    /// "You are currently logged in as a guest. Start over"
    static QString programsListStartOverTitleGuest();
    /// "This will sign you out of %@. Would you like to continue?"
    static QString programsListSwitchAlertTitle(const QString& programName);
    /// "You are currently logged into"
    static QString programsListActiveTitle();
    /// "Select a community to continue"
    static QString programsListRegularSubtitle();
    /// "You have options"
    static QString programsListRegularTitle();
    /// "Invite a colleague to join"
    static QString sideMenuInviteButtonTitle();
    /// "Switch communities"
    static QString sideMenuSwitchCommunityButtonTitle();
    /// "Never Mind"
    static QString startOverCancel();
    /// "Signing out will clear this list and start you over in the app."
    static QString startOverMessage();
    /// "Start Over"
    static QString startOverTitle();
};

} // namespace ferrolin
