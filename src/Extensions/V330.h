// The catalog texts of the string table "v3.3.0": relative times, empty feeds, bookmarks, profile
// and profile editing. Each member looks its key up in that table for the user's language, falls
// back to the English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V330 {
public:
    V330() = delete;

    /// The string table that every member of V330 reads.
    static constexpr QStringView tableName = u"v3.3.0";

    /// "1 day ago"
    static QString dayAgo();
    /// "%d days ago"
    static QString daysAgo(qint64 days);
    /// "follower"
    static QString follower();
    /// "followers"
    static QString followers();
    /// "1 hour ago"
    static QString hourAgo();
    /// "%d hours ago"
    static QString hoursAgo(qint64 hours);
    /// "1 minute ago"
    static QString minuteAgo();
    /// "%d minutes ago"
    static QString minutesAgo(qint64 minutes);
    /// "more"
    static QString more();
    /// "No Name"
    static QString noName();
    /// "recommended channel"
    static QString recommendedChannel();
    /// "Recommended Channels"
    static QString recommendedChannels();
    /// "Somewhere on Earth"
    static QString somewhereOnEarth();
    /// "there is nothing here right now"
    static QString thereIsNothingHereRightNow();
    /// "well, go on and find something else to bookmark"
    static QString wellGoOnAndFindSomethingElseToBookmark();
    /// "you are caught up"
    static QString youAreCaughtUp();
    /// "you may want to check again later"
    static QString youMayWantToCheckAgainLater();
    /// "Bookmarks"
    static QString bookmarksTitle();
    /// "Latest"
    static QString bookmarksLatestFilterTitle();
    /// "Unread"
    static QString bookmarksUnreadFilterTitle();
    /// "Follow"
    static QString channelExplorerFollowButtonTitle();
    /// "Following"
    static QString channelExplorerFollowingButtonTitle();
    /// "Can't open Private User profile"
    static QString feedPrivateUserWarning();
    /// "more"
    static QString feedContentCardReadMoreTitle();
    /// "less"
    static QString feedContentCardShowLessTitle();
    /// "Discover more channels"
    static QString followCarouselExploreTitle();
    /// "Posts"
    static QString postsTitle();
    /// "Private User"
    static QString privateProfileName();
    /// "Your profile has been updated"
    static QString profileSuccessfulUpdateAlert();
    /// "Profile"
    static QString profileTitle();
    /// "Recent activity"
    static QString profileActivityShortListTitle();
    /// "You’ve been quiet around here 🙊\nSubmit something to see your activity"
    static QString profileActivityShortListEmptyStatePrompt();
    /// "No recent activity"
    static QString profileActivityShortListEmptyStateTitle();
    /// "In %ld Channels"
    static QString profileActivityShortListItemTitle(qint64 channelCount);
    /// "Back"
    static QString profileBackButtonTitle();
    /// "Recent Bookmarks"
    static QString profileBookmarkShortListTitle();
    /// "Short on ⏰? Tap the bookmark icon on any post to save it for later"
    static QString profileBookmarkShortListEmptyStatePrompt();
    /// "No bookmarks"
    static QString profileBookmarkShortListEmptyStateTitle();
    /// "Connections"
    static QString profileConnectionShortListTitle();
    /// "Digital friends give you twinkle powers"
    static QString profileConnectionShortListEmptyStatePrompt();
    /// "Coming soon"
    static QString profileConnectionShortListEmptyStateTitle();
    /// "Find the news that matters to you"
    static QString profileFollowingActionButtonTitle();
    /// "Following"
    static QString profileFollowingListTitle();
    /// "Following channels give you twinkle powers"
    static QString profileFollowingListEmptyStatePrompt();
    /// "No channels"
    static QString profileFollowingListEmptyStateTitle();
    /// "See All"
    static QString profileShortListSeeAllButtonTitle();
    /// "No Description"
    static QString profileShortListItemEmptyTitle();
    /// "Born"
    static QString profileUserInfoBornPrefix();
    /// "day"
    static QString profileUserInfoDay();
    /// "days"
    static QString profileUserInfoDays();
    /// "month"
    static QString profileUserInfoMonth();
    /// "months"
    static QString profileUserInfoMonths();
    /// "year"
    static QString profileUserInfoYear();
    /// "years"
    static QString profileUserInfoYears();
    /// "Date of birth"
    static QString profileUserInfoBirthdayPlaceholder();
    /// "Coming soon"
    static QString profileUserInfoConnectPrompt();
    /// "Edit profile"
    static QString profileUserInfoEditButtonTitle();
    /// "Your name"
    static QString profileUserInfoFullNamePlaceholder();
    /// "Location"
    static QString profileUserInfoLocationPlaceholder();
    /// "Job information"
    static QString profileUserInfoPositionPlaceholder();
    /// "Birthday"
    static QString profileEditBirthday();
    /// "Email"
    static QString profileEditEmail();
    /// "First Name"
    static QString profileEditFirstName();
    /// "Job title"
    static QString profileEditJobTitle();
    /// "Last Name"
    static QString profileEditLastName();
    /// "Phone number"
    static QString profileEditPhone();
    /// "Private profile"
    static QString profileEditPrivateProfile();
    /// "Start date"
    static QString profileEditStartDate();
    /// "Edit Account"
    static QString profileEditTitle();
    /// "ZIP/Postal code"
    static QString profileEditZip();
    /// "Hide your identity and activity from other users"
    static QString profileEditAdvancedControlsFooterTitle();
    /// "Advanced Controls"
    static QString profileEditAdvancedControlsTitle();
    /// "Next"
    static QString profileEditNextButtonTitle();
    /// "Personal Information"
    static QString profileEditPersonalsInformationTitle();
    /// "Work Information"
    static QString profileEditWorkInformationTitle();
    /// "Post is not published yet"
    static QString unpublishedPostAlertTitle();
};

} // namespace ferrolin
