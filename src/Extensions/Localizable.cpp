/*
 * Supplies the app's texts, each through one request to StringCatalog that passes a key, the
 * shared tableName and an English default. The members hold no state and do not call one another,
 * so they can be called in any order, and each call asks the catalog anew. Texts with %@
 * placeholders also pass a list of arguments. The key is the link to the translations: changing it
 * here without changing the table leaves the user with the English default.
 */
#include "Extensions/Localizable.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

// Key spellings are not uniform: underscores here, hyphens, dots or camel case elsewhere. A key
// therefore has to be copied from its member, not derived from the member's name.
QString Localizable::featureUnavailableBody() {
    return StringCatalog::localizedString(u"feature_unavailable_body", tableName,
                                          u"This feature is not available.");
}

QString Localizable::featureUnavailableTitle() {
    return StringCatalog::localizedString(u"feature_unavailable_title", tableName,
                                          u"Feature Unavailable");
}

QString Localizable::featured() {
    return StringCatalog::localizedString(u"featured", tableName, u"Featured");
}

QString Localizable::photoButtonCallout() {
    return StringCatalog::localizedString(u"photo-button-callout", tableName, u"Tap to add photo");
}

// feedNoShareButtonTitle, genericAlertOk and pushNotificationAlertOk have the same default under
// keys of their own, so a translation can word each button differently; merging the members would
// lose that.
QString Localizable::photoSubmissionAlertButtonTitle() {
    return StringCatalog::localizedString(u"photo-submission-alert-button-title", tableName, u"OK");
}

// No count is passed, so the text cannot adapt to one or several channels; the "(s)" serves for
// both.
QString Localizable::photoSubmissionShareChannelsLabelTitle() {
    return StringCatalog::localizedString(u"photo-submission-share-channels-label-title", tableName,
                                          u"Select Channel(s)");
}

// "(Optional)" is mere wording here: a change in whether a title is required has to be matched in
// this text and in its translations.
QString Localizable::photoSubmissionTitlePlaceholder() {
    return StringCatalog::localizedString(u"photo-submission-title-placeholder", tableName,
                                          u"Title (Optional)");
}

QString Localizable::programListTitle() {
    return StringCatalog::localizedString(u"program-list-title", tableName, u"Select a Program");
}

QString Localizable::submitDescriptionPlaceholder() {
    return StringCatalog::localizedString(u"submit-description-placeholder", tableName,
                                          u"Description (Optional)");
}

QString Localizable::submitTabButtonTitle() {
    return StringCatalog::localizedString(u"submit-tab-button-title", tableName, u"Submit");
}

// The sentence tells the user to tap submit, the word that submitTabButtonTitle supplies, so a new
// wording there has to be followed here.
QString Localizable::userSubmittedAlertFailure() {
    return StringCatalog::localizedString(u"user-submitted-alert-failure", tableName,
                                          u"Submission error. Please tap submit to try again");
}

QString Localizable::userSubmittedAlertSuccess() {
    return StringCatalog::localizedString(u"user-submitted-alert-success", tableName,
                                          u"Your post has been submitted!");
}

// The arguments fill the placeholders in the order of the list: version "X" and build "Y" give
// "Version X (Y)". Both are QString, so swapping them still compiles and shows "Version Y (X)".
QString Localizable::aboutVersion(const QString& version, const QString& buildNumber) {
    return StringCatalog::localizedString(u"about.version", tableName, u"Version %@ (%@)",
                                          {version, buildNumber});
}

// Takes no error value, so it cannot tell failures apart: a caller that knows the connection is
// missing has to pick apiErrorNoNetworkMessage itself.
QString Localizable::apiErrorDefaultMessage() {
    return StringCatalog::localizedString(u"api.error.default-message", tableName,
                                          u"There was a problem. Please try again.");
}

QString Localizable::apiErrorNoNetworkMessage() {
    return StringCatalog::localizedString(u"api.error.no-network-message", tableName,
                                          u"There is no internet connection.");
}

// Returns just the word; working out whether a date is today is left to the caller, and the same
// holds for dateTomorrow.
QString Localizable::dateToday() {
    return StringCatalog::localizedString(u"date.today", tableName, u"Today");
}

QString Localizable::dateTomorrow() {
    return StringCatalog::localizedString(u"date.tomorrow", tableName, u"Tomorrow");
}

// This and exploreContentChannelFollowing are two whole texts, not a stem with an ending added,
// because other languages need not form the second from the first. The caller picks one by the
// channel's state.
QString Localizable::exploreContentChannelFollow() {
    return StringCatalog::localizedString(u"explore.content-channel.follow", tableName, u"Follow");
}

QString Localizable::exploreContentChannelFollowing() {
    return StringCatalog::localizedString(u"explore.content-channel.following", tableName,
                                          u"Following");
}

QString Localizable::exploreNewItemCounterNone() {
    return StringCatalog::localizedString(u"explore.new-item-counter.none", tableName, u"");
}

// Despite the "counter" in the key, no number is passed. Showing one would take an argument here
// and a placeholder in the default and in every translation.
QString Localizable::exploreNewItemCounterSome() {
    return StringCatalog::localizedString(u"explore.new-item-counter.some", tableName,
                                          u"New Items");
}

QString Localizable::feedHighlightsTitle() {
    return StringCatalog::localizedString(u"feed.highlights.title", tableName, u"Highlights");
}

// The last part of the key is in camel case, unlike other button keys such as
// "logout.cancel-button-title"; respelling it takes a matching change in the table.
QString Localizable::feedNoShareButtonTitle() {
    return StringCatalog::localizedString(u"feed.no-share.buttonTitle", tableName, u"OK");
}

QString Localizable::feedNoShareMessage() {
    return StringCatalog::localizedString(
        u"feed.no-share.message", tableName,
        u"This content is for internal use only and cannot be shared.");
}

QString Localizable::feedNoShareTitle() {
    return StringCatalog::localizedString(u"feed.no-share.title", tableName, u"Internal Only");
}

// The key begins with "feed-refresh", so a search for the prefix "feed.", which finds the
// highlights and no-share texts, misses this one.
QString Localizable::feedRefreshTitle() {
    return StringCatalog::localizedString(u"feed-refresh.title", tableName, u"Finding New Items");
}

// The address is itself a catalog text, so a table can send the mail of one language to another
// mailbox. Nothing here checks that the result is a valid address.
QString Localizable::feedbackMailAddress() {
    return StringCatalog::localizedString(u"feedback-mail.address", tableName,
                                          u"support@ferrolin.example");
}

QString Localizable::feedbackMailSubject() {
    return StringCatalog::localizedString(u"feedback-mail.subject", tableName,
                                          u"Mobile app feedback");
}

// logoutCancelButtonTitle and pushNotificationAlertCancel have the same default; editing the
// translation of one key leaves the other two as they are.
QString Localizable::genericAlertCancel() {
    return StringCatalog::localizedString(u"generic-alert.cancel", tableName, u"Cancel");
}

QString Localizable::genericAlertOk() {
    return StringCatalog::localizedString(u"generic-alert.ok", tableName, u"OK");
}

QString Localizable::highlightsExploreFeedTitle() {
    return StringCatalog::localizedString(u"highlights.explore-feed.title", tableName,
                                          u"Explore Feed");
}

// The capitals are part of the text and not applied here, so a translation has to bring its own,
// as with pushNotificationCellOff and pushNotificationCellOn.
QString Localizable::likeCounterZero() {
    return StringCatalog::localizedString(u"like-counter.zero", tableName, u"BE THE FIRST");
}

QString Localizable::logoutCancelButtonTitle() {
    return StringCatalog::localizedString(u"logout.cancel-button-title", tableName, u"Cancel");
}

// The question does not name what is being confirmed, so whatever shows it has to make that clear,
// for instance by the labels of the buttons beside it.
QString Localizable::logoutPrompt() {
    return StringCatalog::localizedString(u"logout.prompt", tableName, u"Are you sure?");
}

QString Localizable::logoutPublicSwitchButtonTitle() {
    return StringCatalog::localizedString(u"logout.public-switch-button-title", tableName,
                                          u"Switch Programs");
}

QString Localizable::logoutSignoutButtonTitle() {
    return StringCatalog::localizedString(u"logout.signout-button-title", tableName, u"Sign Out");
}

// Separate from apiErrorNoNetworkMessage, which lacks the advice to check the connection;
// rewording one does not alter the other.
QString Localizable::networkErrorAlertMessage() {
    return StringCatalog::localizedString(u"network-error-alert.message", tableName,
                                          u"Network error. Check your network connection.");
}

QString Localizable::notificationFeaturedFeedItemAlertTitle() {
    return StringCatalog::localizedString(u"notification.featured-feed-item.alert.title", tableName,
                                          u"Notification");
}

QString Localizable::policyFetchFailureAlertMessage() {
    return StringCatalog::localizedString(u"policy-fetch-failure-alert.message", tableName,
                                          u"This page failed to load, please try again later.");
}

// The minimum of one network is fixed in the words, not passed in, so a change to that rule means
// editing this text and its translations.
QString Localizable::postValidationAlertDescription() {
    return StringCatalog::localizedString(u"post-validation-alert.description", tableName,
                                          u"You must have at least one social network selected.");
}

QString Localizable::publicAccessLoginAlertMessage() {
    return StringCatalog::localizedString(u"public-access-login-alert.message", tableName,
                                          u"This feature is available only upon Signing in");
}

QString Localizable::publicAccessLoginAlertSigninButtonTitle() {
    return StringCatalog::localizedString(u"public-access-login-alert.signin-button-title",
                                          tableName, u"Sign In");
}

QString Localizable::publicAccessLoginAlertTitle() {
    return StringCatalog::localizedString(u"public-access-login-alert.title", tableName,
                                          u"Sign In for Access");
}

QString Localizable::pushNotificationAlertCancel() {
    return StringCatalog::localizedString(u"push-notification-alert.cancel", tableName, u"Cancel");
}

// The program's name occurs twice in the text and each placeholder takes one argument, so the
// caller passes the name twice. While both arguments are equal, their order does not matter, not
// even in a translation that turns the sentence round.
QString Localizable::pushNotificationAlertDescription(const QString& programName,
                                                      const QString& programNameAgain) {
    // Adjacent literals are joined into one string; the blank after "allow" keeps that word apart
    // from the name that follows.
    return StringCatalog::localizedString(
        u"push-notification-alert.description", tableName,
        u"Looks like you might be missing out on the latest information from %@!\n\n Please allow "
        u"%@ to send you push notifications.",
        {programName, programNameAgain});
}

QString Localizable::pushNotificationAlertMaybelater() {
    return StringCatalog::localizedString(u"push-notification-alert.maybelater", tableName,
                                          u"Maybe Later");
}

QString Localizable::pushNotificationAlertMessage() {
    // The blank that closes the first literal is needed here as well: without it the joined text
    // would read "Preferencesin".
    return StringCatalog::localizedString(u"push-notification-alert.message", tableName,
                                          u"You can edit or turn off all Notification Preferences "
                                          u"in the Settings app on your phone.");
}

QString Localizable::pushNotificationAlertOk() {
    return StringCatalog::localizedString(u"push-notification-alert.ok", tableName, u"OK");
}

QString Localizable::pushNotificationAlertTitle() {
    return StringCatalog::localizedString(u"push-notification-alert.title", tableName,
                                          u"Push Notifications");
}

// Gives only the word for the state; the caller chooses between this and pushNotificationCellOn,
// and neither reads the notification setting.
QString Localizable::pushNotificationCellOff() {
    return StringCatalog::localizedString(u"push-notification-cell.off", tableName, u"OFF");
}

QString Localizable::pushNotificationCellOn() {
    return StringCatalog::localizedString(u"push-notification-cell.on", tableName, u"ON");
}

// The name is an argument, so a translation can place it where its grammar needs it. With "Demo"
// the default becomes "About Demo".
QString Localizable::settingsAboutLabel(const QString& appName) {
    return StringCatalog::localizedString(u"settings.about.label", tableName, u"About %@",
                                          {appName});
}

QString Localizable::settingsAboutTitle() {
    return StringCatalog::localizedString(u"settings.about.title", tableName, u"OK");
}

QString Localizable::settingsFeedbackLabel() {
    return StringCatalog::localizedString(u"settings.feedback.label", tableName, u"Send feedback");
}

// The default equals that of pushNotificationAlertTitle, but the keys differ, so renaming the
// feature takes an edit to both.
QString Localizable::settingsNotificationLabel() {
    return StringCatalog::localizedString(u"settings.notification.label", tableName,
                                          u"Push Notifications");
}

QString Localizable::settingsPrivacyLabel() {
    return StringCatalog::localizedString(u"settings.privacy.label", tableName, u"Privacy Policy");
}

// Worded like logoutPublicSwitchButtonTitle, just as settingsSignOutLabel is worded like
// logoutSignoutButtonTitle. The labels of a pair agree only as long as both keys are edited
// together, in each language.
QString Localizable::settingsProgramLabel() {
    return StringCatalog::localizedString(u"settings.program.label", tableName, u"Switch Programs");
}

QString Localizable::settingsServiceLabel() {
    return StringCatalog::localizedString(u"settings.service.label", tableName,
                                          u"Terms Of Service");
}

QString Localizable::settingsSignOutLabel() {
    return StringCatalog::localizedString(u"settings.sign-out.label", tableName, u"Sign Out");
}

QString Localizable::settingsUtilityLabel() {
    return StringCatalog::localizedString(u"settings.utility.label", tableName, u"Test Utilities");
}

// The three dots belong to the text, so a caller must not append its own.
QString Localizable::singleFeedItemLoading() {
    return StringCatalog::localizedString(u"single.feedItem.loading", tableName, u"Loading...");
}

// Takes no reason for the failure, so a removed post and a failed request read the same to the
// user.
QString Localizable::singleFeedItemFetchFail() {
    return StringCatalog::localizedString(u"single.feedItem.fetch.fail", tableName,
                                          u"Sorry, that post is not currently available.");
}

// Has its own key although its default equals that of feedbackMailAddress, so either mailbox can
// be moved without the other.
QString Localizable::supportMailAddress() {
    return StringCatalog::localizedString(u"support-mail.address", tableName,
                                          u"support@ferrolin.example");
}

// The default speaks of sign-in trouble, so it suits only mail about that; feedbackMailSubject is
// the general one.
QString Localizable::supportMailSubject() {
    return StringCatalog::localizedString(u"support-mail.subject", tableName,
                                          u"Trouble signing in...");
}

} // namespace ferrolin
