/*
 * Supplies the texts for submitting a post: choosing an image, link or video, granting access,
 * asking for a name, following the upload and listing the user's own posts. It also covers prompts
 * that stop guests and registering users from commenting. Each method turns one key into one text
 * through StringCatalog::localizedString, and the two permission descriptions also insert the
 * app's name. The methods hold no state and do not track a submission, so the caller moves from
 * one status text to the next as its upload progresses.
 */
#include "Extensions/V350.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V350::submissionIdentitySubTitle() {
    // The identity keys begin with a capitalized "Submission", while the later submission keys are
    // lower case. Copy the spelling exactly when adding or searching for entries, since the key is
    // what ties this call to the table.
    return StringCatalog::localizedString(
        u"Submission.Identity.subTitle", tableName,
        u"First name and last name are required to submit content");
}

QString V350::submissionIdentityTitle() {
    return StringCatalog::localizedString(u"Submission.Identity.title", tableName,
                                          u"What's your name?");
}

QString V350::submissionExtensionIdentityBody() {
    // This repeats the requirement from submissionIdentitySubTitle and adds where to fix it,
    // because the text is meant for sharing from outside the main application. The literals join
    // into one string, so the space after "to" is needed.
    return StringCatalog::localizedString(
        u"Submission-Extension.Identity.body", tableName,
        u"First name and last name are required to submit content. Please open main application to "
        u"update your profile and continue sharing");
}

QString V350::guestUserCommentBlockText() {
    // The opening differs from the like and share prompts in V331, which carry an emoji instead of
    // the exclamation mark, so code cannot match these prompts by a common beginning.
    return StringCatalog::localizedString(
        u"guest-user.comment.block-text", tableName,
        u"Hold on there! You have to join before you can comment.");
}

QString V350::photoPickerNewImage() {
    // The underscore is part of the default. The result is still translated like the other texts,
    // so code should not compare it with "New_Image" to recognize a new item; the same holds for
    // photoPickerNewVideo.
    return StringCatalog::localizedString(u"photo-picker.new-image", tableName, u"New_Image");
}

QString V350::photoPickerNewVideo() {
    return StringCatalog::localizedString(u"photo-picker.new-video", tableName, u"New_Video");
}

QString V350::photoPickerTooBigFile() {
    // The 300 MB figure is plain text, not a value passed in, so a change to the size limit also
    // means changing this default and the translations.
    return StringCatalog::localizedString(u"photo-picker.too-big-file", tableName,
                                          u"Can't use a file with size more than 300 MB");
}

QString V350::registeringUserCommentBlockText() {
    return StringCatalog::localizedString(
        u"registering-user.comment.block-text", tableName,
        u"Hold on there! You have to complete registration before you can comment.");
}

QString V350::settingsEmailPreferences() {
    return StringCatalog::localizedString(u"settings.email-preferences", tableName,
                                          u"Email Preferences");
}

QString V350::submissionCameraTitle() {
    // This key ends in camera-title with a hyphen and gives the plain word "Camera";
    // submission.permissions.camera.title is a different entry for the access request.
    return StringCatalog::localizedString(u"submission.camera-title", tableName, u"Camera");
}

QString V350::submissionDiscardPost() {
    return StringCatalog::localizedString(u"submission.discard-post", tableName, u"Discard Post");
}

QString V350::submissionSendTo() {
    // The colon belongs to the text, so a caller that adds its own would show two.
    return StringCatalog::localizedString(u"submission.send-to", tableName, u"Send To:");
}

QString V350::submissionArchivedShortListTitle() {
    // The short-list titles are headings for groups of posts. Nothing here ties a heading to a
    // post's state, so the caller must pair them.
    return StringCatalog::localizedString(u"submission.archived-short-list.title", tableName,
                                          u"Archived");
}

QString V350::submissionContentChangeImage() {
    return StringCatalog::localizedString(u"submission.content.change-image", tableName,
                                          u"Change Image");
}

QString V350::submissionContentChangeUrl() {
    return StringCatalog::localizedString(u"submission.content.change-url", tableName,
                                          u"Change URL");
}

QString V350::submissionContentChangeVideo() {
    return StringCatalog::localizedString(u"submission.content.change-video", tableName,
                                          u"Change Video");
}

QString V350::submissionDescriptionTextviewPlaceholder() {
    // The word "(optional)" is just wording here and in submissionTitleTextviewPlaceholder; if a
    // field becomes required, the text has to change as well.
    return StringCatalog::localizedString(u"submission.description-textview.placeholder", tableName,
                                          u"Description (optional)");
}

QString V350::submissionInReviewShortListTitle() {
    return StringCatalog::localizedString(u"submission.in-review-short-list.title", tableName,
                                          u"In Review");
}

QString V350::submissionLandingEmptyDescription() {
    // The word "below" assumes that the content types, titled by submissionLandingImageTitle,
    // submissionLandingLinkTitle and submissionLandingVideoTitle, are laid out underneath this
    // text.
    return StringCatalog::localizedString(u"submission.landing.empty-description", tableName,
                                          u"To get started pick a content type below");
}

QString V350::submissionLandingImageTitle() {
    return StringCatalog::localizedString(u"submission.landing.image.title", tableName, u"Image");
}

QString V350::submissionLandingLinkTitle() {
    return StringCatalog::localizedString(u"submission.landing.link.title", tableName, u"Link");
}

QString V350::submissionLandingVideoTitle() {
    return StringCatalog::localizedString(u"submission.landing.video.title", tableName, u"Video");
}

QString V350::submissionPermissionsAllowButtonTitle() {
    return StringCatalog::localizedString(u"submission.permissions.allow-button.title", tableName,
                                          u"ALLOW ACCESS");
}

QString V350::submissionPermissionsCameraDescription(const QString& appName) {
    // With appName "Harbor" the default reads "To take a photo or video, Harbor needs permission
    // to use your camera". An empty name would leave a hole in the middle of the sentence.
    return StringCatalog::localizedString(
        u"submission.permissions.camera.description", tableName,
        u"To take a photo or video, %@ needs permission to use your camera", {appName});
}

QString V350::submissionPermissionsCameraTitle() {
    return StringCatalog::localizedString(u"submission.permissions.camera.title", tableName,
                                          u"Access Camera");
}

QString V350::submissionPermissionsLibraryDescription(const QString& appName) {
    // The key says library while the wording says files, so search by key when tracing this text.
    // appName fills the single placeholder, as in the camera description.
    return StringCatalog::localizedString(
        u"submission.permissions.library.description", tableName,
        u"To upload photos or videos, %@ needs permission to access your files", {appName});
}

QString V350::submissionPermissionsLibraryTitle() {
    return StringCatalog::localizedString(u"submission.permissions.library.title", tableName,
                                          u"Access Files");
}

QString V350::submissionPostButtonTitle() {
    return StringCatalog::localizedString(u"submission.post-button.title", tableName, u"POST");
}

QString V350::submissionRetryUploadTitle() {
    return StringCatalog::localizedString(u"submission.retry-upload.title", tableName,
                                          u"Retry Upload");
}

QString V350::submissionScheduledShortListTitle() {
    return StringCatalog::localizedString(u"submission.scheduled-short-list.title", tableName,
                                          u"Scheduled");
}

QString V350::submissionStatusCompressingTitle() {
    // The status texts are separate, fixed strings with no percentage or file name, so a caller
    // that shows progress has to add it beside them. The ellipsis is three plain dots, as in
    // submissionStatusSubmittingTitle.
    return StringCatalog::localizedString(u"submission.status.compressing.title", tableName,
                                          u"Compressing...");
}

QString V350::submissionStatusFailedTitle() {
    // The key says failed, but the user reads the milder "Upload incomplete";
    // submissionRetryUploadTitle supplies the label for trying again.
    return StringCatalog::localizedString(u"submission.status.failed.title", tableName,
                                          u"Upload incomplete");
}

QString V350::submissionStatusSubmittingTitle() {
    return StringCatalog::localizedString(u"submission.status.submitting.title", tableName,
                                          u"Submitting post...");
}

QString V350::submissionTitleTextviewPlaceholder() {
    return StringCatalog::localizedString(u"submission.title-textview.placeholder", tableName,
                                          u"Title (optional)");
}

QString V350::submissionUploadingShortListTitle() {
    return StringCatalog::localizedString(u"submission.uploading-short-list.title", tableName,
                                          u"Upload in progress");
}

QString V350::submissionVideoStarted() {
    // This is a notice that an upload is running and tells the user to scroll for details, whereas
    // submissionUploadingShortListTitle is the heading of the list.
    return StringCatalog::localizedString(u"submission.video.started", tableName,
                                          u"Video upload in progress. Scroll to see more details");
}

QString V350::submissionYourPostsShortListTitle() {
    return StringCatalog::localizedString(u"submission.your-posts-short-list.title", tableName,
                                          u"Your Posts");
}

QString V350::submissionYourPostsShortListEmptyStatePrompt() {
    // The emoji takes two UTF-16 code units and the curly apostrophe takes one, so the string's
    // size is larger than the number of characters seen.
    // submissionYourPostsShortListEmptyStateTitle is the heading for the same empty list.
    return StringCatalog::localizedString(
        u"submission.your-posts-short-list.empty-state.prompt", tableName,
        u"You’ve been quiet around here 🙊 Submit something to see your activity");
}

QString V350::submissionYourPostsShortListEmptyStateTitle() {
    return StringCatalog::localizedString(u"submission.your-posts-short-list.empty-state.title",
                                          tableName, u"No recent activity");
}

QString V350::submissionPrivateProfileAlertBody() {
    // The text applies to a user whose profile is private, but the method does not check that, so
    // the caller decides when to show it. The space after "will" joins the two literals cleanly.
    return StringCatalog::localizedString(
        u"submission-private-profile-alert.body", tableName,
        u"As a private user your name and profile image will still be shown, but your profile will "
        u"remain inaccessible");
}

QString V350::submissionPrivateProfileAlertTitle() {
    return StringCatalog::localizedString(u"submission-private-profile-alert.title", tableName,
                                          u"Profile privacy");
}

QString V350::submissionPrivateProfileAlertDontShowTitle() {
    // The apostrophe here is the straight ASCII one, unlike the curly one in the empty-state
    // prompt, so a text search must use the matching character. The method returns a label and
    // remembers no choice; storing it is up to the caller.
    return StringCatalog::localizedString(u"submission-private-profile-alert.dont-show.title",
                                          tableName, u"Don't show this again");
}

QString V350::submissionPrivateProfileAlertProceedTitle() {
    return StringCatalog::localizedString(u"submission-private-profile-alert.proceed.title",
                                          tableName, u"Proceed");
}

QString V350::submitImageTitle() {
    // The wording says photo where submissionLandingImageTitle says "Image", so the two labels for
    // the same kind of content are translated independently.
    return StringCatalog::localizedString(u"submit-image.title", tableName,
                                          u"Select photo to upload");
}

QString V350::submitVideoTitle() {
    return StringCatalog::localizedString(u"submit-video.title", tableName,
                                          u"Select video to upload");
}

} // namespace ferrolin
