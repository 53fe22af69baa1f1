// The catalog texts of the string table "Localizable": first submission screens, settings,
// push-notification pre-prompt, logout, generic alerts and errors. Each member looks its key up in
// that table for the user's language, falls back to the English default written beside it, and
// formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class Localizable {
public:
    Localizable() = delete;

    /// The string table that every member of Localizable reads.
    static constexpr QStringView tableName = u"Localizable";

    /// "This feature is not available."
    static QString featureUnavailableBody();
    /// "Feature Unavailable"
    static QString featureUnavailableTitle();
    /// "Featured"
    static QString featured();
    /// "Tap to add photo"
    static QString photoButtonCallout();
    /// "OK"
    static QString photoSubmissionAlertButtonTitle();
    /// "Select Channel(s)"
    static QString photoSubmissionShareChannelsLabelTitle();
    /// "Title (Optional)"
    static QString photoSubmissionTitlePlaceholder();
    /// "Select a Program"
    static QString programListTitle();
    /// "Description (Optional)"
    static QString submitDescriptionPlaceholder();
    /// "Submit"
    static QString submitTabButtonTitle();
    /// "Submission error. Please tap submit to try again"
    static QString userSubmittedAlertFailure();
    /// "Your post has been submitted!"
    static QString userSubmittedAlertSuccess();
    /// "Version %@ (%@)"
    static QString aboutVersion(const QString& version, const QString& buildNumber);
    /// "There was a problem. Please try again."
    static QString apiErrorDefaultMessage();
    /// "There is no internet connection."
    static QString apiErrorNoNetworkMessage();
    /// "Today"
    static QString dateToday();
    /// "Tomorrow"
    static QString dateTomorrow();
    /// "Follow"
    static QString exploreContentChannelFollow();
    /// "Following"
    static QString exploreContentChannelFollowing();
    /// ""
    static QString exploreNewItemCounterNone();
    /// "New Items"
    static QString exploreNewItemCounterSome();
    /// "Highlights"
    static QString feedHighlightsTitle();
    /// "OK"
    static QString feedNoShareButtonTitle();
    /// "This content is for internal use only and cannot be shared."
    static QString feedNoShareMessage();
    /// "Internal Only"
    static QString feedNoShareTitle();
    /// "Finding New Items"
    static QString feedRefreshTitle();
    /// "support@ferrolin.example"
    static QString feedbackMailAddress();
    /// "Mobile app feedback"
    static QString feedbackMailSubject();
    /// "Cancel"
    static QString genericAlertCancel();
    /// "OK"
    static QString genericAlertOk();
    /// "Explore Feed"
    static QString highlightsExploreFeedTitle();
    /// "BE THE FIRST"
    static QString likeCounterZero();
    /// "Cancel"
    static QString logoutCancelButtonTitle();
    /// "Are you sure?"
    static QString logoutPrompt();
    /// "Switch Programs"
    static QString logoutPublicSwitchButtonTitle();
    /// "Sign Out"
    static QString logoutSignoutButtonTitle();
    /// "Network error. Check your network connection."
    static QString networkErrorAlertMessage();
    /// "Notification"
    static QString notificationFeaturedFeedItemAlertTitle();
    /// "This page failed to load, please try again later."
    static QString policyFetchFailureAlertMessage();
    /// "You must have at least one social network selected."
    static QString postValidationAlertDescription();
    /// "This feature is available only upon Signing in"
    static QString publicAccessLoginAlertMessage();
    /// "Sign In"
    static QString publicAccessLoginAlertSigninButtonTitle();
    /// "Sign In for Access"
    static QString publicAccessLoginAlertTitle();
    /// "Cancel"
    static QString pushNotificationAlertCancel();
    /// "Looks like you might be missing out on the latest information from %@!\n\n Please allow %@
    /// to send you push notifications."
    static QString pushNotificationAlertDescription(const QString& programName,
                                                    const QString& programNameAgain);
    /// "Maybe Later"
    static QString pushNotificationAlertMaybelater();
    /// "You can edit or turn off all Notification Preferences in the Settings app on your phone."
    static QString pushNotificationAlertMessage();
    /// "OK"
    static QString pushNotificationAlertOk();
    /// "Push Notifications"
    static QString pushNotificationAlertTitle();
    /// "OFF"
    static QString pushNotificationCellOff();
    /// "ON"
    static QString pushNotificationCellOn();
    /// "About %@"
    static QString settingsAboutLabel(const QString& appName);
    /// "OK"
    static QString settingsAboutTitle();
    /// "Send feedback"
    static QString settingsFeedbackLabel();
    /// "Push Notifications"
    static QString settingsNotificationLabel();
    /// "Privacy Policy"
    static QString settingsPrivacyLabel();
    /// "Switch Programs"
    static QString settingsProgramLabel();
    /// "Terms Of Service"
    static QString settingsServiceLabel();
    /// "Sign Out"
    static QString settingsSignOutLabel();
    /// "Test Utilities"
    static QString settingsUtilityLabel();
    /// "Loading..."
    static QString singleFeedItemLoading();
    /// "Sorry, that post is not currently available."
    static QString singleFeedItemFetchFail();
    /// "support@ferrolin.example"
    static QString supportMailAddress();
    /// "Trouble signing in..."
    static QString supportMailSubject();
};

} // namespace ferrolin
