/*
 * Supplies the texts for inviting people, landing in the app, finding an organization code, and
 * choosing, switching or leaving a community. A method gives its key, tableName and English
 * default to StringCatalog::localizedString, adds a braced list of values where the wording has %@
 * placeholders, and returns the result. Nothing is stored between calls. No method acts on what
 * its text announces, so signing out or clearing the list is up to the caller.
 */
#include "Extensions/V340.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V340::inviteActionBody(const QString& communityName, const QString& inviterName) {
    // The list order must match the order of the placeholders, because both values are QString and
    // a swap would still compile. With communityName "Harbor" and inviterName "your manager" the
    // default reads "Follow this link to join me in the Harbor community, from your manager."
    return StringCatalog::localizedString(
        u"invite-action.body", tableName,
        u"Follow this link to join me in the %@ community, from %@.", {communityName, inviterName});
}

QString V340::inviteActionSubject(const QString& communityName) {
    return StringCatalog::localizedString(u"invite-action.subject", tableName, u"Join me in %@!",
                                          {communityName});
}

QString V340::multitenantLandingActionButtonTitle() {
    // The capitals are part of the default itself and are not applied by code here, so a
    // translation has to bring its own.
    return StringCatalog::localizedString(u"multitenant-landing.action-button.title", tableName,
                                          u"TAP TO CONTINUE");
}

QString V340::multitenantLandingFirstLabelTitle() {
    return StringCatalog::localizedString(u"multitenant-landing.first-label.title", tableName,
                                          u"Stay connected");
}

QString V340::multitenantLandingSecondLabelTitle() {
    return StringCatalog::localizedString(u"multitenant-landing.second-label.title", tableName,
                                          u"Keep informed");
}

QString V340::multitenantLandingThirdLabelTitle() {
    return StringCatalog::localizedString(u"multitenant-landing.third-label.title", tableName,
                                          u"Be supported");
}

QString V340::programsFinderHelpSubtitle() {
    // The word "it" stands for the organization code named in programsFinderHelpTitle, so this
    // line makes sense beneath that title.
    return StringCatalog::localizedString(u"programs-finder-help.subtitle", tableName,
                                          u"Here are some ideas for how to find it:");
}

QString V340::programsFinderHelpTitle() {
    return StringCatalog::localizedString(u"programs-finder-help.title", tableName,
                                          u"Need help finding your organization code?");
}

QString V340::programsFinderHelpBulletinboardSubtitle() {
    return StringCatalog::localizedString(u"programs-finder-help.bulletinboard.subtitle", tableName,
                                          u"See if there is any information in your breakroom");
}

QString V340::programsFinderHelpBulletinboardTitle() {
    return StringCatalog::localizedString(u"programs-finder-help.bulletinboard.title", tableName,
                                          u"Bulletin Board");
}

QString V340::programsFinderHelpCoworkerSubtitle() {
    return StringCatalog::localizedString(u"programs-finder-help.coworker.subtitle", tableName,
                                          u"Find manager or coworker using the app and ask them");
}

QString V340::programsFinderHelpCoworkerTitle() {
    return StringCatalog::localizedString(u"programs-finder-help.coworker.title", tableName,
                                          u"Coworker");
}

QString V340::programsFinderHelpEmailSubtitle() {
    return StringCatalog::localizedString(
        u"programs-finder-help.email.subtitle", tableName,
        u"Check to see if you received an invitation in your email");
}

QString V340::programsListFooter() {
    return StringCatalog::localizedString(u"programs-list.footer", tableName,
                                          u"Find Other Community");
}

QString V340::programsListStartOverTitleActive(const QString& account) {
    // For account "guest7" the default reads "All teams currently connected to guest7, not you?";
    // an empty account would leave a gap before the comma.
    return StringCatalog::localizedString(u"programs-list.start-over.title.active", tableName,
                                          u"All teams currently connected to %@, not you?",
                                          {account});
}

QString V340::programsListStartOverTitleGuest() {
    // The status and the words "Start over" form one string, so a caller that styles or links the
    // last two words cannot rely on a fixed offset once the text is translated.
    return StringCatalog::localizedString(u"programs-list.start-over.title.guest", tableName,
                                          u"You are currently logged in as a guest. Start over");
}

QString V340::programsListSwitchAlertTitle(const QString& programName) {
    // programName is the program being left, not the one about to be opened.
    return StringCatalog::localizedString(
        u"programs-list.switch-alert.title", tableName,
        u"This will sign you out of %@. Would you like to continue?", {programName});
}

QString V340::programsListActiveTitle() {
    // The sentence is left open and takes no argument, so the name that completes it has to be
    // shown separately. The key begins with programs-list-active, joined by a hyphen, unlike the
    // dotted programs-list.start-over keys.
    return StringCatalog::localizedString(u"programs-list-active.title", tableName,
                                          u"You are currently logged into");
}

QString V340::programsListRegularSubtitle() {
    return StringCatalog::localizedString(u"programs-list-regular.subtitle", tableName,
                                          u"Select a community to continue");
}

QString V340::programsListRegularTitle() {
    return StringCatalog::localizedString(u"programs-list-regular.title", tableName,
                                          u"You have options");
}

QString V340::sideMenuInviteButtonTitle() {
    return StringCatalog::localizedString(u"side-menu.invite-button.title", tableName,
                                          u"Invite a colleague to join");
}

QString V340::sideMenuSwitchCommunityButtonTitle() {
    return StringCatalog::localizedString(u"side-menu.switch-community-button.title", tableName,
                                          u"Switch communities");
}

QString V340::startOverCancel() {
    return StringCatalog::localizedString(u"start-over.cancel", tableName, u"Never Mind");
}

QString V340::startOverMessage() {
    // This explains the consequence of the step that startOverTitle names and startOverCancel
    // declines; the three are separate lookups, so a change of wording in one should be checked
    // against the others.
    return StringCatalog::localizedString(
        u"start-over.message", tableName,
        u"Signing out will clear this list and start you over in the app.");
}

QString V340::startOverTitle() {
    return StringCatalog::localizedString(u"start-over.title", tableName, u"Start Over");
}

} // namespace ferrolin
