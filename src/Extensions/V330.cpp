/*
 * Supplies the texts for relative times, bookmarks, channels, the profile and its editor, each
 * through one lookup in the shared table. Most members return a fixed text, while four take a
 * number and hand it on to be formatted into the text. Choosing between singular and plural
 * members is left to the caller, since no member here tests its argument. Nothing is cached, so
 * each call reads the catalog again.
 */
#include "Extensions/V330.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

// The 1 is written into the text, so no argument is passed. This is the entry for exactly one day;
// other counts go to daysAgo().
QString V330::dayAgo() {
    return StringCatalog::localizedString(u"day ago", tableName, u"1 day ago");
}

// The braces pass the number as a one-element argument list for the single placeholder: with the
// English default, 3 gives "3 days ago". The count is not checked, so 0 gives "0 days ago".
QString V330::daysAgo(qint64 days) {
    return StringCatalog::localizedString(u"days ago", tableName, u"%d days ago", {days});
}

// Holds the noun alone, without a placeholder, so the number beside it and the choice between this
// and followers() belong to the caller.
QString V330::follower() {
    return StringCatalog::localizedString(u"follower", tableName, u"follower");
}

QString V330::followers() {
    return StringCatalog::localizedString(u"followers", tableName, u"followers");
}

QString V330::hourAgo() {
    return StringCatalog::localizedString(u"hour ago", tableName, u"1 hour ago");
}

// Expects a count already in whole hours, as nothing is converted here: 5 gives "5 hours ago" with
// the English default.
QString V330::hoursAgo(qint64 hours) {
    return StringCatalog::localizedString(u"hours ago", tableName, u"%d hours ago", {hours});
}

QString V330::minuteAgo() {
    return StringCatalog::localizedString(u"minute ago", tableName, u"1 minute ago");
}

// The name of the unit is fixed by the entry, so passing 90 gives "90 minutes ago" and not an hour
// and a half.
QString V330::minutesAgo(qint64 minutes) {
    return StringCatalog::localizedString(u"minutes ago", tableName, u"%d minutes ago", {minutes});
}

// Shares its English default with feedContentCardReadMoreTitle() but has another key, so the two
// can be translated differently and changing one leaves the other alone.
QString V330::more() {
    return StringCatalog::localizedString(u"more", tableName, u"more");
}

QString V330::noName() {
    return StringCatalog::localizedString(u"No Name", tableName, u"No Name");
}

// Differs from the plural entry below in capital letters as well as number, both in the key and in
// the default, so the two do not look alike when swapped.
QString V330::recommendedChannel() {
    return StringCatalog::localizedString(u"recommended channel", tableName,
                                          u"recommended channel");
}

QString V330::recommendedChannels() {
    return StringCatalog::localizedString(u"Recommended Channels", tableName,
                                          u"Recommended Channels");
}

QString V330::somewhereOnEarth() {
    return StringCatalog::localizedString(u"Somewhere on Earth", tableName, u"Somewhere on Earth");
}

// The key is the English sentence itself. To reword the default, change the last argument alone;
// editing the key too would lose the table's translations.
QString V330::thereIsNothingHereRightNow() {
    return StringCatalog::localizedString(u"there is nothing here right now", tableName,
                                          u"there is nothing here right now");
}

// The comma belongs to the key as much as to the text, so it must stay for the lookup to match.
QString V330::wellGoOnAndFindSomethingElseToBookmark() {
    return StringCatalog::localizedString(u"well, go on and find something else to bookmark",
                                          tableName,
                                          u"well, go on and find something else to bookmark");
}

// Like its neighbours, this sentence starts in lower case and has no full stop, so a caller that
// wants either must add it.
QString V330::youAreCaughtUp() {
    return StringCatalog::localizedString(u"you are caught up", tableName, u"you are caught up");
}

QString V330::youMayWantToCheckAgainLater() {
    return StringCatalog::localizedString(u"you may want to check again later", tableName,
                                          u"you may want to check again later");
}

QString V330::bookmarksTitle() {
    return StringCatalog::localizedString(u"bookmarks.title", tableName, u"Bookmarks");
}

// Pairs with the "Unread" entry as a filter name. The text is only a label: the filtering itself
// must not depend on it, because it changes with the language.
QString V330::bookmarksLatestFilterTitle() {
    return StringCatalog::localizedString(u"bookmarks.latest-filter.title", tableName, u"Latest");
}

QString V330::bookmarksUnreadFilterTitle() {
    return StringCatalog::localizedString(u"bookmarks.unread-filter.title", tableName, u"Unread");
}

// The "Follow" and "Following" entries are two states of a button with separate keys; the caller
// picks one from the state it holds.
QString V330::channelExplorerFollowButtonTitle() {
    return StringCatalog::localizedString(u"channel-explorer.follow-button.title", tableName,
                                          u"Follow");
}

QString V330::channelExplorerFollowingButtonTitle() {
    return StringCatalog::localizedString(u"channel-explorer.following-button.title", tableName,
                                          u"Following");
}

// "Private User" is written out inside this sentence and not taken from privateProfileName(), so
// renaming it there leaves this warning unchanged.
QString V330::feedPrivateUserWarning() {
    return StringCatalog::localizedString(u"feed.private-user-warning", tableName,
                                          u"Can't open Private User profile");
}

// Forms a pair with feedContentCardShowLessTitle(): "more" and "less" are both in lower case, so a
// change of style in one should be made in the other.
QString V330::feedContentCardReadMoreTitle() {
    return StringCatalog::localizedString(u"feed-content-card.read-more.title", tableName, u"more");
}

QString V330::feedContentCardShowLessTitle() {
    return StringCatalog::localizedString(u"feed-content-card.show-less.title", tableName, u"less");
}

QString V330::followCarouselExploreTitle() {
    return StringCatalog::localizedString(u"follow-carousel.explore.title", tableName,
                                          u"Discover more channels");
}

QString V330::postsTitle() {
    return StringCatalog::localizedString(u"posts.title", tableName, u"Posts");
}

QString V330::privateProfileName() {
    return StringCatalog::localizedString(u"private-profile.name", tableName, u"Private User");
}

QString V330::profileSuccessfulUpdateAlert() {
    return StringCatalog::localizedString(u"profile.successful-update-alert", tableName,
                                          u"Your profile has been updated");
}

QString V330::profileTitle() {
    return StringCatalog::localizedString(u"profile.title", tableName, u"Profile");
}

QString V330::profileActivityShortListTitle() {
    return StringCatalog::localizedString(u"profile.activity-short-list.title", tableName,
                                          u"Recent activity");
}

// The text contains a line break, so the view that shows it needs room for at least two lines. The
// emoji takes two UTF-16 units in a QString, which matters to code that cuts or counts the text.
QString V330::profileActivityShortListEmptyStatePrompt() {
    return StringCatalog::localizedString(
        u"profile.activity-short-list.empty-state.prompt", tableName,
        u"You’ve been quiet around here 🙊\nSubmit something to see your activity");
}

QString V330::profileActivityShortListEmptyStateTitle() {
    return StringCatalog::localizedString(u"profile.activity-short-list.empty-state.title",
                                          tableName, u"No recent activity");
}

// Formats the count into the sentence, so 4 gives "In 4 Channels" with the English default. A
// translation must keep a placeholder for the number to appear.
QString V330::profileActivityShortListItemTitle(qint64 channelCount) {
    return StringCatalog::localizedString(u"profile.activity-short-list.item.title", tableName,
                                          u"In %ld Channels", {channelCount});
}

QString V330::profileBackButtonTitle() {
    return StringCatalog::localizedString(u"profile.back-button.title", tableName, u"Back");
}

QString V330::profileBookmarkShortListTitle() {
    return StringCatalog::localizedString(u"profile.bookmark-short-list.title", tableName,
                                          u"Recent Bookmarks");
}

// The clock symbol stands in for a word in the sentence, so removing it from the default would
// leave "Short on" without its object.
QString V330::profileBookmarkShortListEmptyStatePrompt() {
    return StringCatalog::localizedString(
        u"profile.bookmark-short-list.empty-state.prompt", tableName,
        u"Short on ⏰? Tap the bookmark icon on any post to save it for later");
}

QString V330::profileBookmarkShortListEmptyStateTitle() {
    return StringCatalog::localizedString(u"profile.bookmark-short-list.empty-state.title",
                                          tableName, u"No bookmarks");
}

QString V330::profileConnectionShortListTitle() {
    return StringCatalog::localizedString(u"profile.connection-short-list.title", tableName,
                                          u"Connections");
}

// Each short list has its own title, empty-state title and empty-state prompt. The prompt is the
// longer text, and the caller has to show it with the title of the same list.
QString V330::profileConnectionShortListEmptyStatePrompt() {
    return StringCatalog::localizedString(u"profile.connection-short-list.empty-state.prompt",
                                          tableName, u"Digital friends give you twinkle powers");
}

// Has the same default as profileUserInfoConnectPrompt() under another key, so both entries need
// changing when the wording is replaced.
QString V330::profileConnectionShortListEmptyStateTitle() {
    return StringCatalog::localizedString(u"profile.connection-short-list.empty-state.title",
                                          tableName, u"Coming soon");
}

// A whole sentence as a button's text, so the button needs more width than one showing "See All",
// and a translation may be longer still.
QString V330::profileFollowingActionButtonTitle() {
    return StringCatalog::localizedString(u"profile.following-action-button.title", tableName,
                                          u"Find the news that matters to you");
}

// "Following" is here the heading of a list, while channelExplorerFollowingButtonTitle() has it as
// a button's state. Separate keys let a language use two different words.
QString V330::profileFollowingListTitle() {
    return StringCatalog::localizedString(u"profile.following-list.title", tableName, u"Following");
}

QString V330::profileFollowingListEmptyStatePrompt() {
    return StringCatalog::localizedString(u"profile.following-list.empty-state.prompt", tableName,
                                          u"Following channels give you twinkle powers");
}

QString V330::profileFollowingListEmptyStateTitle() {
    return StringCatalog::localizedString(u"profile.following-list.empty-state.title", tableName,
                                          u"No channels");
}

QString V330::profileShortListSeeAllButtonTitle() {
    return StringCatalog::localizedString(u"profile.short-list.see-all-button.title", tableName,
                                          u"See All");
}

// Stands in for a description that is missing; the check for an empty one lies with the caller.
QString V330::profileShortListItemEmptyTitle() {
    return StringCatalog::localizedString(u"profile.short-list-item.empty-title", tableName,
                                          u"No Description");
}

// Ends without a space or placeholder, so the caller supplies both the gap and the date that
// follows. A language that puts the date first cannot express that through this entry.
QString V330::profileUserInfoBornPrefix() {
    return StringCatalog::localizedString(u"profile.user-info.born-prefix", tableName, u"Born");
}

// The day, month and year words carry no number. For a span such as 2 years and 1 month, the
// caller joins the counts itself and picks years() or month() style members to suit each count.
QString V330::profileUserInfoDay() {
    return StringCatalog::localizedString(u"profile.user-info.day", tableName, u"day");
}

QString V330::profileUserInfoDays() {
    return StringCatalog::localizedString(u"profile.user-info.days", tableName, u"days");
}

QString V330::profileUserInfoMonth() {
    return StringCatalog::localizedString(u"profile.user-info.month", tableName, u"month");
}

QString V330::profileUserInfoMonths() {
    return StringCatalog::localizedString(u"profile.user-info.months", tableName, u"months");
}

QString V330::profileUserInfoYear() {
    return StringCatalog::localizedString(u"profile.user-info.year", tableName, u"year");
}

QString V330::profileUserInfoYears() {
    return StringCatalog::localizedString(u"profile.user-info.years", tableName, u"years");
}

// The profile view's placeholders and the editor's labels are separate entries: this one reads
// "Date of birth", while profileEditBirthday() reads "Birthday".
QString V330::profileUserInfoBirthdayPlaceholder() {
    return StringCatalog::localizedString(u"profile.user-info.birthday.placeholder", tableName,
                                          u"Date of birth");
}

QString V330::profileUserInfoConnectPrompt() {
    return StringCatalog::localizedString(u"profile.user-info.connect.prompt", tableName,
                                          u"Coming soon");
}

QString V330::profileUserInfoEditButtonTitle() {
    return StringCatalog::localizedString(u"profile.user-info.edit-button.title", tableName,
                                          u"Edit profile");
}

QString V330::profileUserInfoFullNamePlaceholder() {
    return StringCatalog::localizedString(u"profile.user-info.full-name.placeholder", tableName,
                                          u"Your name");
}

QString V330::profileUserInfoLocationPlaceholder() {
    return StringCatalog::localizedString(u"profile.user-info.location.placeholder", tableName,
                                          u"Location");
}

// Reads "Job information", wider than the editor's "Job title", so the two are not interchangeable
// although both concern the user's work.
QString V330::profileUserInfoPositionPlaceholder() {
    return StringCatalog::localizedString(u"profile.user-info.position.placeholder", tableName,
                                          u"Job information");
}

QString V330::profileEditBirthday() {
    return StringCatalog::localizedString(u"profile-edit.birthday", tableName, u"Birthday");
}

QString V330::profileEditEmail() {
    return StringCatalog::localizedString(u"profile-edit.email", tableName, u"Email");
}

QString V330::profileEditFirstName() {
    return StringCatalog::localizedString(u"profile-edit.first-name", tableName, u"First Name");
}

QString V330::profileEditJobTitle() {
    return StringCatalog::localizedString(u"profile-edit.job-title", tableName, u"Job title");
}

QString V330::profileEditLastName() {
    return StringCatalog::localizedString(u"profile-edit.last-name", tableName, u"Last Name");
}

QString V330::profileEditPhone() {
    return StringCatalog::localizedString(u"profile-edit.phone", tableName, u"Phone number");
}

QString V330::profileEditPrivateProfile() {
    return StringCatalog::localizedString(u"profile-edit.private-profile", tableName,
                                          u"Private profile");
}

QString V330::profileEditStartDate() {
    return StringCatalog::localizedString(u"profile-edit.start-date", tableName, u"Start date");
}

// The default says "Edit Account" though the key speaks of a profile, and the button text in
// profileUserInfoEditButtonTitle() says "Edit profile". Search for the key, not the shown words,
// when tracing this title.
QString V330::profileEditTitle() {
    return StringCatalog::localizedString(u"profile-edit.title", tableName, u"Edit Account");
}

QString V330::profileEditZip() {
    return StringCatalog::localizedString(u"profile-edit.zip", tableName, u"ZIP/Postal code");
}

// Explains the effect of the private profile setting in a full sentence, whereas
// profileEditAdvancedControlsTitle() is the short heading.
QString V330::profileEditAdvancedControlsFooterTitle() {
    return StringCatalog::localizedString(u"profile-edit.advanced-controls.footer-title", tableName,
                                          u"Hide your identity and activity from other users");
}

QString V330::profileEditAdvancedControlsTitle() {
    return StringCatalog::localizedString(u"profile-edit.advanced-controls.title", tableName,
                                          u"Advanced Controls");
}

QString V330::profileEditNextButtonTitle() {
    return StringCatalog::localizedString(u"profile-edit.next-button.title", tableName, u"Next");
}

// The key has "personals" where the text has "Personal". The key must stay as the table spells it,
// whatever happens to the text.
QString V330::profileEditPersonalsInformationTitle() {
    return StringCatalog::localizedString(u"profile-edit.personals-information.title", tableName,
                                          u"Personal Information");
}

QString V330::profileEditWorkInformationTitle() {
    return StringCatalog::localizedString(u"profile-edit.work-information.title", tableName,
                                          u"Work Information");
}

// Only supplies the words; whether a post is published has to be decided before this is called.
QString V330::unpublishedPostAlertTitle() {
    return StringCatalog::localizedString(u"unpublished-post-alert.title", tableName,
                                          u"Post is not published yet");
}

} // namespace ferrolin
