// The catalog texts of the string table "v3.5.0": submission composer and landing, upload states,
// media permissions, private profile. Each member looks its key up in that table for the user's
// language, falls back to the English default written beside it, and formats the text with the
// current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V350 {
public:
    V350() = delete;

    /// The string table that every member of V350 reads.
    static constexpr QStringView tableName = u"v3.5.0";

    /// "First name and last name are required to submit content"
    static QString submissionIdentitySubTitle();
    /// "What's your name?"
    static QString submissionIdentityTitle();
    /// "First name and last name are required to submit content. Please open main application to
    /// update your profile and continue sharing"
    static QString submissionExtensionIdentityBody();
    /// "Hold on there! You have to join before you can comment."
    static QString guestUserCommentBlockText();
    /// "New_Image"
    static QString photoPickerNewImage();
    /// "New_Video"
    static QString photoPickerNewVideo();
    /// "Can't use a file with size more than 300 MB"
    static QString photoPickerTooBigFile();
    /// "Hold on there! You have to complete registration before you can comment."
    static QString registeringUserCommentBlockText();
    /// "Email Preferences"
    static QString settingsEmailPreferences();
    /// "Camera"
    static QString submissionCameraTitle();
    /// "Discard Post"
    static QString submissionDiscardPost();
    /// "Send To:"
    static QString submissionSendTo();
    /// "Archived"
    static QString submissionArchivedShortListTitle();
    /// "Change Image"
    static QString submissionContentChangeImage();
    /// "Change URL"
    static QString submissionContentChangeUrl();
    /// "Change Video"
    static QString submissionContentChangeVideo();
    /// "Description (optional)"
    static QString submissionDescriptionTextviewPlaceholder();
    /// "In Review"
    static QString submissionInReviewShortListTitle();
    /// "To get started pick a content type below"
    static QString submissionLandingEmptyDescription();
    /// "Image"
    static QString submissionLandingImageTitle();
    /// "Link"
    static QString submissionLandingLinkTitle();
    /// "Video"
    static QString submissionLandingVideoTitle();
    /// "ALLOW ACCESS"
    static QString submissionPermissionsAllowButtonTitle();
    /// "To take a photo or video, %@ needs permission to use your camera"
    static QString submissionPermissionsCameraDescription(const QString& appName);
    /// "Access Camera"
    static QString submissionPermissionsCameraTitle();
    /// "To upload photos or videos, %@ needs permission to access your files"
    static QString submissionPermissionsLibraryDescription(const QString& appName);
    /// "Access Files"
    static QString submissionPermissionsLibraryTitle();
    /// "POST"
    static QString submissionPostButtonTitle();
    /// "Retry Upload"
    static QString submissionRetryUploadTitle();
    /// "Scheduled"
    static QString submissionScheduledShortListTitle();
    /// "Compressing..."
    static QString submissionStatusCompressingTitle();
    /// "Upload incomplete"
    static QString submissionStatusFailedTitle();
    /// "Submitting post..."
    static QString submissionStatusSubmittingTitle();
    /// "Title (optional)"
    static QString submissionTitleTextviewPlaceholder();
    /// "Upload in progress"
    static QString submissionUploadingShortListTitle();
    /// "Video upload in progress. Scroll to see more details"
    static QString submissionVideoStarted();
    /// "Your Posts"
    static QString submissionYourPostsShortListTitle();
    /// "You’ve been quiet around here 🙊 Submit something to see your activity"
    static QString submissionYourPostsShortListEmptyStatePrompt();
    /// "No recent activity"
    static QString submissionYourPostsShortListEmptyStateTitle();
    /// "As a private user your name and profile image will still be shown, but your profile will
    /// remain inaccessible"
    static QString submissionPrivateProfileAlertBody();
    /// "Profile privacy"
    static QString submissionPrivateProfileAlertTitle();
    /// "Don't show this again"
    static QString submissionPrivateProfileAlertDontShowTitle();
    /// "Proceed"
    static QString submissionPrivateProfileAlertProceedTitle();
    /// "Select photo to upload"
    static QString submitImageTitle();
    /// "Select video to upload"
    static QString submitVideoTitle();
};

} // namespace ferrolin
