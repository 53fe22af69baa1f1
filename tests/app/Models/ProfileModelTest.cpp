// The profile and avatar of the service's JSON, the profile update body, keyed archives, and
// calendar days that stay on their day whatever the device's time zone.
#include "Models/ProfileModel.h"

#include "Extensions/ColorPalette.h"
#include "tests/app/ModelFixtures.h"

#include <QJsonArray>

#include <ctime>

using namespace ferrolin;
using modelfixtures::parse;

namespace {

// Runs with the process's time zone set to `zone`, then puts the previous one back.
class TimeZoneScope {
public:
    // The old value is read in the initialisers, before the body overwrites it. Setting the
    // variable is not enough by itself: tzset() makes the C library take the new zone up.
    explicit TimeZoneScope(const char* zone)
        : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so one
    // failing zone does not leak into later tests.
    ~TimeZoneScope() {
        if (had_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous_;
    // Needed because qgetenv gives an empty array both for an unset variable and for an empty one.
    // An empty TZ and no TZ can mean different zones, so the two must be restored differently.
    bool had_;
};

// Dereferences the result unchecked, so profiles.json has to hold a readable profile. Several
// tests compare against its exact values, and changing the file means changing them too.
ProfileModel fixtureProfile() {
    return *ProfileModel::fromJSON(modelfixtures::fixture("profiles.json"));
}

} // namespace

TEST(ProfileModelTest, RequiredMembersAndTheFirstElementOnly) {
    const ProfileModel profile = fixtureProfile();
    EXPECT_EQ(profile.userId, 5);
    EXPECT_EQ(profile.fullName(), u"Ana Lee"_qs);
    EXPECT_EQ(profile.postalCode, u"4000-001"_qs);
    EXPECT_TRUE(profile.privateProfile);
    EXPECT_EQ(profile.avatar.url, QUrl(u"https://cdn.example.com/a/5.png"_qs));
    EXPECT_EQ(profile.avatar.color, ui::Color::fromPacked(0x4A90E2));

    // The least that makes a profile: a whole-number id, an avatar object, which may be empty, and
    // the privacy flag. Everything else is absent, not empty, and the avatar falls back to the
    // default colour.
    const std::optional<ProfileModel> bare = ProfileModel::fromJSON(
        parse(R"({"profiles":[{"user_id":5,"avatar":{},"private_profile":false}]})"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->email || bare->firstName || bare->startDate || bare->birthDate ||
                 bare->displayName || bare->avatar.url);
    EXPECT_EQ(bare->avatar.color, ColorPalette::imageBackgroundBlue);

    // Each body breaks one condition: no element, a list that is not an array, an element that is
    // not an object, an id given as text, a fractional id, no avatar, and no privacy flag. None is
    // filled in with a default.
    for (const char* body : {
             R"({"profiles":[]})",
             R"({"profiles":{}})",
             R"({"profiles":[3]})",
             R"({"profiles":[{"user_id":"5","avatar":{},"private_profile":false}]})",
             R"({"profiles":[{"user_id":5.5,"avatar":{},"private_profile":false}]})",
             R"({"profiles":[{"user_id":5,"private_profile":false}]})",
             R"({"profiles":[{"user_id":5,"avatar":{}}]})",
         })
        EXPECT_FALSE(ProfileModel::fromJSON(parse(body))) << body;
}

// Texts of any length from the service are read cut to a length no real value reaches; a
// character of two UTF-16 units across the cut is left out whole.
TEST(ProfileModelTest, OverLongTextsAreCutWhereTheAnswerIsRead) {
    const QString title = u"Head of Logistics"_qs;
    const QString huge = QString(200000, u'W');
    // The emoji takes two UTF-16 units, so with a limit of N this text has N - 1 letters plus 2
    // units, N + 1 in all. Cutting at N would keep half of the pair, which is no valid character,
    // so the expected name stops at N - 1.
    const QString acrossTheCut =
        QString(ProfileModel::MaximumLength::name - 1, u'a') + u"\U0001F600"_qs;
    const QJsonObject body{
        {u"profiles"_qs, QJsonArray{QJsonObject{{u"user_id"_qs, 5},
                                                {u"avatar"_qs, QJsonObject{}},
                                                {u"private_profile"_qs, false},
                                                {u"job_title"_qs, title},
                                                {u"city"_qs, huge},
                                                {u"postal_code"_qs, huge},
                                                {u"first_name"_qs, acrossTheCut}}}}};
    const std::optional<ProfileModel> profile = ProfileModel::fromJSON(body);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->jobTitle, title);
    // Each kind of text has its own limit, so the same 200000 letters give a different length for
    // the city than for the postal code. The short job title passes through unchanged.
    EXPECT_EQ(profile->city, huge.left(ProfileModel::MaximumLength::place));
    EXPECT_EQ(profile->postalCode, huge.left(ProfileModel::MaximumLength::code));
    EXPECT_EQ(profile->firstName, acrossTheCut.left(ProfileModel::MaximumLength::name - 1));
}

TEST(ProfileModelTest, FullNameNeedsBothNames) {
    ProfileModel profile = fixtureProfile();
    // A last name that is present but empty counts the same as one that is absent, so no full name
    // ends in a dangling space.
    profile.lastName = QString();
    EXPECT_FALSE(profile.fullName());
    profile.lastName.reset();
    EXPECT_FALSE(profile.fullName());
}

TEST(ProfileModelTest, UpdateBody) {
    const ProfileModel bare = *ProfileModel::fromJSON(
        parse(R"({"profiles":[{"user_id":5,"avatar":{},"private_profile":false}]})"));
    // Absent texts are left out of the body, but absent dates are sent as empty strings. The user
    // id and the avatar are not part of an update at all.
    EXPECT_EQ(bare.toJSON(), parse(R"({"private_profile":false,"start_date":"","birthdate":""})"));

    const QJsonObject body = fixtureProfile().toJSON();
    // Dates go out as seconds since 1970 at midnight UTC, not as the text they came in: 1425254400
    // is 16496 days of 86400 seconds, which is 2 March 2015.
    EXPECT_EQ(body, parse(R"({"private_profile":true,"first_name":"Ana","last_name":"Lee",
        "phone_number":"+351 22 000 0000","job_title":"Engineer","postal_code":"4000-001",
        "start_date":1425254400.0,"birthdate":662601600.0,"display_name":"ana"})"));
}

TEST(ProfileModelTest, CalendarDaysDoNotMoveInAnyTimeZone) {
    // The zones reach from 11 hours behind UTC (Pago Pago) to 14 ahead (Kiritimati), with a
    // half-hour offset for Kolkata. A midnight taken in local time would land on the neighbouring
    // UTC day in some of them.
    for (const char* zone : {"UTC", "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Kolkata",
                             "Pacific/Pago_Pago", "Europe/Lisbon"}) {
        TimeZoneScope scope(zone);
        // The profile must be read inside the scope, since the conversion from text to date is the
        // step where the device's zone could slip in. Writing the body and the archive round trip
        // then run under the same zone.
        const ProfileModel profile = fixtureProfile();
        ASSERT_TRUE(profile.startDate) << zone;
        EXPECT_EQ(profile.startDate->toUTC().date(), QDate(2015, 3, 2)) << zone;
        EXPECT_EQ(profile.toJSON().value(u"start_date"_qs).toDouble(), 1425254400.0) << zone;
        const auto read =
            modelfixtures::roundTrip<ProfileModel>(std::make_shared<ProfileModel>(profile));
        ASSERT_TRUE(read) << zone;
        EXPECT_EQ(read->birthDate->toUTC().date(), QDate(1990, 12, 31)) << zone;
        EXPECT_EQ(read->toJSON(), profile.toJSON()) << zone;
    }
    // None of these gives a date: a day without a time, a time with "Z" straight after the
    // seconds, no text, and 30 February, which is refused instead of rolling over into March.
    for (const char* text : {"2015-03-02", "2015-03-02T10:00:00Z", "", "2015-02-30T00:00:00Z"})
        EXPECT_FALSE(ProfileModel::dateFromText(QString::fromUtf8(text))) << text;
}

TEST(ProfileModelTest, ArchiveRoundTripAndMissingAvatar) {
    const ProfileModel profile = fixtureProfile();
    const auto read =
        modelfixtures::roundTrip<ProfileModel>(std::make_shared<ProfileModel>(profile));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, profile);

    // An archive that holds the user id alone is refused as a whole. Unlike an avatar without a
    // colour, a profile without an avatar gets no default.
    EXPECT_FALSE(modelfixtures::roundTrip<ProfileModel>(std::make_shared<modelfixtures::RawObject>(
        u"ProfileModel"_qs, storage::ArchiveValue::Entries{{u"userId"_qs, 5}})));
}

TEST(ProfileModelTest, AvatarColoursAndUrls) {
    struct Case {
        const char* json;
        ui::Color color;
    };
    // The "#" is optional and the rest is read as one hexadecimal number. "#FFF" is therefore
    // 0x000FFF, not the white that CSS shorthand would mean. Text that is no number gives 0, while
    // a colour that is not text gives the default: 4886754 equals 0x4A90E2 but is still ignored.
    const std::vector<Case> cases = {
        {R"({"color":"#4A90E2"})", ui::Color::fromPacked(0x4A90E2)},
        {R"({"color":"4A90E2"})", ui::Color::fromPacked(0x4A90E2)},
        {R"({"color":"#FFF"})", ui::Color::fromPacked(0x000FFF)},
        {R"({"color":"zz"})", ui::Color::fromPacked(0)},
        {R"({"color":4886754})", ColorPalette::imageBackgroundBlue},
        {R"({})", ColorPalette::imageBackgroundBlue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AvatarModel::fromJSON(parse(c.json)).color, c.color) << c.json;
    // A bad address costs the avatar only its URL. fromJSON returns an avatar in every case here,
    // so an unusable one cannot make the whole profile unreadable.
    EXPECT_FALSE(AvatarModel::fromJSON(parse(R"({"url":"http://exa mple.com/%zz"})")).url);
    EXPECT_FALSE(AvatarModel::fromJSON(parse(R"({"url":7})")).url);

    // An avatar archived without a colour reads with the default one.
    const auto read =
        modelfixtures::roundTrip<AvatarModel>(std::make_shared<modelfixtures::RawObject>(
            u"AvatarModel"_qs, storage::ArchiveValue::Entries{}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->color, ColorPalette::imageBackgroundBlue);
    EXPECT_FALSE(read->url);
}
