// What the profile screen derives without the service: its sections and bar from the header
// it starts with, its events' names, places and properties, and whose profile a controller
// shows when the signed-in profile is stored only later.
#include "Controllers/Profile/ProfileAnalyticsEvent.h"
#include "Controllers/Profile/ProfileController.h"
#include "Controllers/Profile/ProfileViewModel.h"
#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/ProgramMembership.h"
#include "Models/ZRFeedContentItem.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

class ProfileScreenModelsTest : public testsupport::ContainerTest {
protected:
    // The tests below write a membership or a profile into the shared session, which outlives a
    // single test, so without this reset the next test would start with a leftover status or
    // profile.
    void TearDown() override { SessionCache::sharedInstance().resetCache(); }

    // Stores a membership that differs between calls only in its status. The view model is not
    // passed the status, so it has to be in the shared session before a model is built.
    static void setStatus(const char* status) {
        SessionCache::sharedInstance().setProgramMembership(
            ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"1"_qs},
                                                    {u"advocate_id"_qs, u"5"_qs},
                                                    {u"current_channel_id"_qs, u"2"_qs},
                                                    {u"program_id"_qs, u"3"_qs},
                                                    {u"status"_qs, QString::fromLatin1(status)}}));
    }
    // Builds a member with a fixed name and avatar colour and the other optional fields empty, so
    // that two profiles differ only in id and privacy.
    static ProfileModel member(qint64 userId, bool isPrivate) {
        return ProfileModel(userId, std::nullopt, u"Ada"_qs, u"Lee"_qs, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            AvatarModel(std::nullopt, ui::Color::rgb255(1, 2, 3)), isPrivate,
                            std::nullopt);
    }
};

TEST_F(ProfileScreenModelsTest, SectionsAndBarFollowWhoseProfileItIs) {
    struct Case {
        const char* name;
        const char* status;
        bool personal;
        bool isPrivate;
        int barHeight;
        bool bookmarks, channelsAndActivity, privateNotice;
    };
    // The private flag makes no difference to one's own profile, while a guest or registering
    // member keeps the bookmarks but loses channels and activity. For another member the flag
    // decides: a public profile shows channels and activity, a private one shows the notice
    // instead. The bar is 44 high for another member and 0 for one's own.
    const Case cases[] = {
        {"own, active", "active", true, false, 0, true, true, false},
        {"own private, active", "active", true, true, 0, true, true, false},
        {"own, guest", "guest", true, false, 0, true, false, false},
        {"own, registering", "registering", true, false, 0, true, false, false},
        {"another member, public", "active", false, false, 44, false, true, false},
        {"another member, private", "active", false, true, 44, false, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        setStatus(test.status);
        const ProfileModel profile = member(5, test.isPrivate);
        // The header model receives a pointer to the local profile, which is declared first and so
        // outlives it. The third argument is the opposite of the second, and the bar is expected
        // to be shown exactly when it is true.
        const ProfileViewModel model(std::make_shared<UserInformationViewModel>(
            &profile, test.personal, !test.personal, false));
        EXPECT_EQ(model.title, u"Profile"_qs);
        EXPECT_EQ(model.displayNavigationBar, !test.personal);
        EXPECT_EQ(model.navigationBarHeight, test.barHeight);
        EXPECT_EQ(model.displayBookmarks, test.bookmarks);
        EXPECT_EQ(model.displayChannels, test.channelsAndActivity);
        EXPECT_EQ(model.displayActivities, test.channelsAndActivity);
        EXPECT_EQ(model.displayPrivateProfile, test.privateNotice);
    }
}

TEST_F(ProfileScreenModelsTest, EventsHaveTheirNamesAndPlaces) {
    using Event = ProfileAnalyticsEvent;
    using Kind = Event::Kind;
    struct Case {
        Kind kind;
        const char* name;
        const char* personalPlace;
        const char* publicPlace;
    };
    // The two place columns differ for the three channel events, the activity item tap and the
    // recent activity link; the other kinds report the same place whoever's profile is open. Two
    // kinds share the name ContentCard:tap, so only the place tells a bookmark from an activity
    // item.
    const Case cases[] = {
        {Kind::editError, "Profile:Edit:error", "personal_profile", "personal_profile"},
        {Kind::carouselChannelTap, "Channel:tap", "personal_profile", "public_profile"},
        {Kind::carouselChannelFollow, "Channel:follow", "personal_profile", "public_profile"},
        {Kind::carouselChannelUnfollow, "Channel:unfollow", "personal_profile", "public_profile"},
        {Kind::bookmarksShortListItemTap, "ContentCard:tap", "personal_profile_bookmarks",
         "personal_profile_bookmarks"},
        {Kind::activityShortListItemTap, "ContentCard:tap", "personal_profile_recent_activity",
         "public_profile_recent_activity"},
        {Kind::tabSelected, "Profile:tab", "personal_profile", "personal_profile"},
        {Kind::editTap, "Profile:Edit:tap", "personal_profile", "personal_profile"},
        {Kind::editCancel, "Profile:Edit:cancel", "personal_profile", "personal_profile"},
        {Kind::editSave, "Profile:Edit:save", "personal_profile", "personal_profile"},
        {Kind::bookmarksSeeAllTap, "Bookmarks:seeall", "personal_profile", "personal_profile"},
        {Kind::recentActivitySeeAllTap, "RecentActivity:seeall", "personal_profile",
         "public_profile"},
        {Kind::exploreChannelsTap, "Channel:Empty:tap", "personal_profile", "personal_profile"},
    };
    for (const Case& test : cases) {
        const Event event(test.kind);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(event.name(), QString::fromLatin1(test.name));
        EXPECT_EQ(Event::rawValue(event.location(true)), QString::fromLatin1(test.personalPlace));
        EXPECT_EQ(Event::rawValue(event.location(false)), QString::fromLatin1(test.publicPlace));
        // Reads the place back from its text, so "public_profile_recent_activity" must lead to the
        // same value that the event itself gives for another member's profile.
        EXPECT_EQ(Event::location(QString::fromLatin1(test.publicPlace)), event.location(false));
    }
    // A text that is merely part of a known place, as "profile" is of "personal_profile", gives no
    // place at all.
    EXPECT_FALSE(Event::location(u"profile"_qs));
}

TEST_F(ProfileScreenModelsTest, EventPropertiesCarryWhatTheEventIsAbout) {
    using Event = ProfileAnalyticsEvent;
    // Whole objects are compared, so an unexpected key fails too: without an error, the status and
    // error type must be left out and not sent empty.
    EXPECT_EQ(Event::editError(std::nullopt).properties(5, true),
              (QJsonObject{{u"profile_id"_qs, 5}, {u"location"_qs, u"personal_profile"_qs}}));
    ZRAPIError refused(u"Name missing"_qs);
    // The error was made from a text alone, so the status code is -1 and the text itself becomes
    // the error type.
    EXPECT_EQ(Event::editError(refused).properties(5, true),
              (QJsonObject{{u"profile_id"_qs, 5},
                           {u"location"_qs, u"personal_profile"_qs},
                           {u"status_code"_qs, -1},
                           {u"error_type"_qs, u"Name missing"_qs}}));
    Channel sales;
    sales.id = 1002;
    sales.name = u"Sales"_qs;
    // Passing false picks the second place column for this kind, "public_profile", and 34 is the
    // owner of the profile, while 1002 is the channel's id.
    EXPECT_EQ(Event::channel(Event::Kind::carouselChannelUnfollow, sales).properties(34, false),
              (QJsonObject{{u"profile_id"_qs, 34},
                           {u"location"_qs, u"public_profile"_qs},
                           {u"content_channel_id"_qs, 1002},
                           {u"content_channel_name"_qs, u"Sales"_qs}}));
}

TEST_F(ProfileScreenModelsTest, AControllerMadeBeforeAnyProfileIsStoredSettlesAtItsFirstLoad) {
    SessionCache& session = SessionCache::sharedInstance();
    setStatus("active");
    // No id stands for the signed-in member, whose profile is not stored yet, while 34 names a
    // member outright.
    ProfileController own(std::nullopt, {}, session);
    ProfileController other(34, {}, session);
    own.loadData();
    other.loadData();
    // Loading without a stored profile has to be harmless: the own controller still has no id and
    // no bookmarks source, and the other one must not take itself for personal.
    EXPECT_FALSE(own.userId());
    EXPECT_FALSE(own.bookmarksFeedSource());
    EXPECT_FALSE(other.isPersonal());

    // Storing the profile is followed by a second load on both controllers, and what they report
    // is checked after that load.
    session.setProfile(member(5, false));
    own.loadData();
    other.loadData();
    // The id now comes from the stored profile, and the feed source that was empty before can be
    // dereferenced and carries the same 5.
    EXPECT_EQ(own.userId(), 5);
    EXPECT_TRUE(own.isPersonal());
    EXPECT_EQ(own.bookmarksFeedSource()->advocateId, 5);
    EXPECT_EQ(own.activitiesFeedSource()->type, FeedType::posts);
    // An id given at construction is kept: 34 is not replaced by the signed-in 5, and as the two
    // differ the profile is still not personal.
    EXPECT_EQ(other.userId(), 34);
    EXPECT_FALSE(other.isPersonal());
}

} // namespace
