// The profile header: what its view model makes of a profile, a likes-list person and the
// session (status, hidden fields), how the header lays it out, and its buttons' taps.
#include "Extensions/ColorPalette.h"
#include "Extensions/ViewZR.h"
#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/Program.h"
#include "Models/ProgramMembership.h"
#include "Models/ReactionModel.h"
#include "Views/Profile/PrivateProfileView.h"
#include "Views/Profile/UserInformation/UserInformationFieldView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Midnight UTC, so the value is the same whatever time zone the machine running the tests is in.
QDateTime day(int year, int month, int dayOfMonth) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), QTimeZone::utc());
}

// A member with every value the header shows, unless a test overrides one. Arguments are
// positional, so changing the postal code means passing the four before it too. An empty optional
// stands for a value the profile lacks, while an empty string is a value that was given; the view
// model can treat the two differently, so pick the one the test means.
ProfileModel profile(std::optional<QString> firstName = u"Ada"_qs,
                     std::optional<QString> lastName = u"Byron"_qs,
                     std::optional<QString> jobTitle = u"Engineer"_qs,
                     std::optional<QDateTime> startDate = day(2019, 3, 1),
                     std::optional<QString> postalCode = u"10115"_qs, bool isPrivate = false) {
    // Tests rely on these fixed values: the id 7 is the advocate_id that signIn uses, 10 December
    // is the expected birthday line, and the colour (1, 2, 3) is the expected avatar background.
    // The birthday cannot be left out, so a test that wants its row gone has to hide it through
    // the program.
    return ProfileModel(7, std::nullopt, std::move(firstName), std::move(lastName), u"Berlin"_qs,
                        u"BE"_qs, std::move(postalCode), std::nullopt, std::move(jobTitle),
                        std::move(startDate), day(1990, 12, 10),
                        AvatarModel(std::nullopt, ui::Color::rgb255(1, 2, 3)), isPrivate,
                        std::nullopt);
}

/// `header` across the top of `window`, as high as its content makes it.
void place(ui::Window& window, UserInformationView* header) {
    window.setFrame(QRectF(0, 0, 375, 667));
    window.addSubview(header);
    ui::LayoutConstraint::activate({header->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                    header->rightAnchor().constraintEqualTo(window.rightAnchor()),
                                    header->topAnchor().constraintEqualTo(window.topAnchor())});
    // Frames are read as soon as this returns, so the layout pass has to happen here.
    window.layoutIfNeeded();
}

// Each test starts signed in as an active member whose program hides nothing. The view model is
// not passed any session: it takes status and hidden fields from the shared SessionCache, so a
// test that needs others must call signIn before it builds the model.
class UserInformationTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // Lets a test read an alpha straight after a tap and find the final value, not one partway
        // through a fade.
        ui::setAnimationsCompleteImmediately(true);
        signIn("active", {});
    }
    // The cache is one shared instance, so a membership or program left in it would carry over
    // into whichever test runs next.
    void TearDown() override { SessionCache::sharedInstance().resetCache(); }

    // Replaces both the membership and the program, so a loop can call it again for each case
    // without a reset. No status means no membership at all, not a membership that lacks a status.
    // `hidden` lists the profile values the program hides, by their JSON names such as "job_title"
    // or "zip".
    static void signIn(std::optional<const char*> status, const QStringList& hidden) {
        SessionCache& session = SessionCache::sharedInstance();
        // The ids have to agree across the helpers: advocate 7 is the profile above, and program 3
        // and channel 2 are the ones in the program set below.
        session.setProgramMembership(
            status ? ProgramMembership::fromJSON(QJsonObject{{u"id"_qs, u"1"_qs},
                                                             {u"advocate_id"_qs, u"7"_qs},
                                                             {u"current_channel_id"_qs, u"2"_qs},
                                                             {u"program_id"_qs, u"3"_qs},
                                                             {u"status"_qs, *status}})
                   : std::nullopt);
        session.setProgram(Program::fromJSON(
            QJsonObject{{u"id"_qs, u"3"_qs},
                        {u"default_content_channel_id"_qs, u"2"_qs},
                        {u"slug"_qs, u"s"_qs},
                        {u"brand_id"_qs, 4},
                        {u"hidden_profile_values"_qs, QJsonArray::fromStringList(hidden)}}));
        // If the JSON stopped parsing into a program, the hidden-field cases would fail with
        // misleading flags; this points at the cause instead.
        ASSERT_TRUE(session.program());
    }
};

} // namespace

// The full name needs both parts. With one missing, the member's own profile asks for a name and
// another person's shows an empty line. Empty strings count as given, so two of them joined by the
// separating space yield " ", not the fallback.
TEST_F(UserInformationTest, NameLineFallsBackByWhoseProfileItIs) {
    struct Case {
        std::optional<QString> first, last;
        bool personal;
        QString name;
    };
    const Case cases[] = {
        {u"Ada"_qs, u"Byron"_qs, false, u"Ada Byron"_qs},
        {u"Ada"_qs, std::nullopt, true, u"Your name"_qs},
        {u"Ada"_qs, std::nullopt, false, QString()},
        {u""_qs, u""_qs, false, u" "_qs},
    };
    for (const Case& c : cases) {
        const ProfileModel member = profile(c.first, c.last);
        const UserInformationViewModel model(&member, c.personal, false, false);
        EXPECT_EQ(model.fullName.string(), c.name) << c.first.value_or(u"-"_qs).toStdString();
    }
}

TEST_F(UserInformationTest, OnlyTheOwnPrivateProfileShowsTheLock) {
    const ProfileModel member = profile(u"Ada"_qs, u"Byron"_qs, {}, {}, {}, true);
    const UserInformationViewModel own(&member, true, false, false);
    // U+FFFC is the character that stands for an attachment in attributed text, so the lock counts
    // as one character, followed by a space and the name.
    EXPECT_EQ(own.fullName.string(), QString(QChar(0xFFFC)) + u" Ada Byron"_qs);
    const UserInformationViewModel other(&member, false, true, false);
    EXPECT_EQ(other.fullName.string(), u"Ada Byron"_qs);
    // The flag is still set for another person's profile; what drops the lock there is whose
    // profile it is.
    EXPECT_TRUE(other.isPrivate);
}

// On the own profile just an active member gets the edit button and the avatar's own colour; the
// other statuses, and no membership, get the promotion button and the standard blue. The title is
// filled in even when the button is hidden, and only "guest" changes it. On another person's
// profile neither button shows, whatever the status.
TEST_F(UserInformationTest, StatusChoosesTheButtonsAndTheAvatarBackground) {
    struct Case {
        std::optional<const char*> status;
        bool editHidden, promotionHidden;
        QString promotionTitle;
        bool avatarColour;
    };
    const Case cases[] = {
        {"active", false, true, u"COMPLETE REGISTRATION"_qs, true},
        {"guest", true, false, u"JOIN NOW"_qs, false},
        {"registering", true, false, u"COMPLETE REGISTRATION"_qs, false},
        {std::nullopt, true, false, u"COMPLETE REGISTRATION"_qs, false},
    };
    const ProfileModel member = profile();
    for (const Case& c : cases) {
        signIn(c.status, {});
        const UserInformationViewModel own(&member, true, false, false);
        const char* label = c.status.value_or("none");
        EXPECT_EQ(own.editButtonIsHidden, c.editHidden) << label;
        EXPECT_EQ(own.promotionButtonIsHidden, c.promotionHidden) << label;
        EXPECT_EQ(own.promotionButtonTitle, c.promotionTitle) << label;
        EXPECT_EQ(own.avatarColor,
                  c.avatarColour ? ui::Color::rgb255(1, 2, 3) : ColorPalette::imageBackgroundBlue)
            << label;
        // The own profile starts 20 lower; the layout test below sees the same number as the top
        // of the content view.
        EXPECT_EQ(own.topBarOffset, 20);
        const UserInformationViewModel other(&member, false, true, false);
        EXPECT_TRUE(other.editButtonIsHidden && other.promotionButtonIsHidden) << label;
        EXPECT_FALSE(other.connectButtonIsHidden);
        EXPECT_EQ(other.topBarOffset, 0);
    }
}

// A hidden field hides its whole row: the position when both its parts are hidden (one alone
// leaves the line as the profile gives it), the location line (the postal code) when any of
// zip, city and state is.
TEST_F(UserInformationTest, FieldsTheProgramHidesHideTheirRows) {
    // Text and visibility are checked apart because hiding a row only sets its flag: with both
    // job_title and start_date hidden, the position still reads "Engineer · March 2019" while
    // positionHidden is true.
    struct Case {
        QStringList hidden;
        std::optional<QString> position;
        bool positionHidden;
        bool locationHidden;
        bool birthdayHidden;
    };
    const Case cases[] = {
        {{}, u"Engineer · March 2019"_qs, false, false, false},
        {{u"job_title"_qs}, u"Engineer · March 2019"_qs, false, false, false},
        {{u"start_date"_qs}, u"Engineer · March 2019"_qs, false, false, false},
        {{u"job_title"_qs, u"start_date"_qs}, u"Engineer · March 2019"_qs, true, false, false},
        {{u"city"_qs}, u"Engineer · March 2019"_qs, false, true, false},
        {{u"state"_qs}, u"Engineer · March 2019"_qs, false, true, false},
        {{u"zip"_qs, u"birthdate"_qs}, u"Engineer · March 2019"_qs, false, true, true},
    };
    const ProfileModel member = profile();
    for (const Case& c : cases) {
        signIn("active", c.hidden);
        const UserInformationViewModel model(&member, true, false, false);
        const std::string label = c.hidden.join(u',').toStdString();
        EXPECT_EQ(model.position ? std::optional(model.position->string()) : std::nullopt,
                  c.position)
            << label;
        EXPECT_EQ(model.positionIsHidden, c.positionHidden) << label;
        EXPECT_EQ(model.locationIsHidden, c.locationHidden) << label;
        // The line holds the postal code alone, yet hiding the city or the state hides it as well.
        EXPECT_EQ(model.location, u"10115"_qs) << label;
        EXPECT_EQ(model.birthdayIsHidden, c.birthdayHidden) << label;
        EXPECT_EQ(model.birthday, u"Birthday December 10"_qs) << label;
    }
}

TEST_F(UserInformationTest, MissingValuesHideTheirRowsAndLoadingShowsPlaceholders) {
    // Nothing here is worth a row: an empty job title with no start date, and a postal code of
    // white space only. The postal code is judged without its white space, unlike the job title,
    // as the next profile shows.
    const ProfileModel bare = profile(u"Ada"_qs, u"Byron"_qs, u""_qs, std::nullopt, u" \n"_qs);
    const UserInformationViewModel loaded(&bare, false, true, false);
    EXPECT_TRUE(loaded.positionIsHidden);
    EXPECT_TRUE(loaded.locationIsHidden);
    EXPECT_FALSE(loaded.detailsIsHidden);
    EXPECT_TRUE(loaded.loadingViewIsHidden);
    // A job title of spaces still counts as given.
    const ProfileModel spaces = profile(u"Ada"_qs, u"Byron"_qs, u"  "_qs, std::nullopt);
    EXPECT_FALSE(UserInformationViewModel(&spaces, false, true, false).positionIsHidden);

    // The same bare profile while loading: placeholders replace its values and all three rows
    // show, although two of them were hidden once loaded. The details and the loading view swap
    // places.
    const UserInformationViewModel loading(&bare, false, true, true);
    EXPECT_EQ(loading.position->string(), u"Job information"_qs);
    EXPECT_EQ(loading.location, u"Location"_qs);
    EXPECT_EQ(loading.birthday, u"Date of birth"_qs);
    EXPECT_FALSE(loading.positionIsHidden || loading.locationIsHidden || loading.birthdayIsHidden);
    EXPECT_TRUE(loading.detailsIsHidden);
    EXPECT_FALSE(loading.loadingViewIsHidden);

    // A person from the likes list brings just a name, a privacy flag and an avatar, so the rest
    // of the header shows placeholders. Though private, the name has no lock, since this is never
    // the own profile.
    const auto reaction = ReactionModel::fromJSON(QJsonDocument::fromJson(R"({"id": "1",
        "user_id": "9", "first_name": "Bo", "last_name": "Li", "private_profile": true,
        "avatar": {"color": "#010203"}})")
                                                      .object());
    ASSERT_TRUE(reaction);
    const UserInformationViewModel person(*reaction, true);
    EXPECT_EQ(person.fullName.string(), u"Bo Li"_qs);
    EXPECT_TRUE(person.isPrivate && !person.isPersonal && !person.loadingViewIsHidden);
    EXPECT_EQ(person.location, u"Location"_qs);
}

TEST_F(UserInformationTest, HeaderLaysOutTheOffsetAndCollapsesHiddenDetails) {
    const ProfileModel bare =
        profile(u"Ada"_qs, u"Byron"_qs, std::nullopt, std::nullopt, std::nullopt);
    // The profile always has a birthday, so hiding birthdate is the only way to remove that row.
    // With job, date and postal code missing too, no detail row is left.
    signIn("active", {u"birthdate"_qs});
    for (const bool personal : {true, false}) {
        ui::Window window;
        auto* header = new UserInformationView(
            std::make_shared<UserInformationViewModel>(&bare, personal, !personal, false), {});
        place(window, header);
        EXPECT_EQ(header->contentView()->frame().top(), personal ? 20 : 0);
        // With every row collapsed the name is the last thing laid out, and the content ends 10
        // below it. A hidden row that kept its height would make this larger.
        EXPECT_EQ(header->contentView()->frame().height(),
                  header->nameLabel()->frame().bottom() + 10);
        EXPECT_EQ(header->loadingStateView()->alpha(), 0.25);
        EXPECT_FALSE(header->loadingStateView()->isShimmering());
    }
}

// The owner hears of every tap, but the bubble starts only when it is not already showing.
TEST_F(UserInformationTest, ConnectTapsReachTheOwnerAndShowTheBubbleOnce) {
    class Owner : public UserInformationViewDelegate {
    public:
        void userInformationViewDidTapEdit(UserInformationView*) override { ++edits; }
        void userInformationViewDidTapConnect(UserInformationView*) override { ++connects; }
        void userInformationViewDidTapPromotion(UserInformationView*) override { ++promotions; }
        int edits = 0, connects = 0, promotions = 0;
    };
    const auto owner = std::make_shared<Owner>();
    const ProfileModel member = profile();
    ui::Window window;
    auto* header = new UserInformationView(
        std::make_shared<UserInformationViewModel>(&member, false, true, false), owner);
    place(window, header);
    window.makeKeyAndVisible();
    testsupport::tap(window, *header->connectButton());
    EXPECT_EQ(header->comingSoonView()->alpha(), 1.0);
    // The 0.5 is a marker: a restarted bubble would be back at 1.0 after the next tap.
    header->comingSoonView()->setAlpha(0.5); // still showing: a second tap does not restart it
    testsupport::tap(window, *header->connectButton());
    EXPECT_EQ(owner->connects, 2);
    EXPECT_EQ(header->comingSoonView()->alpha(), 0.5);
    EXPECT_EQ(header->comingSoonLabel()->text(), u"Coming soon"_qs);

    // The bubble is the header's own doing and needs no owner. Its alpha goes back to 0 first,
    // since a bubble still showing would ignore the tap.
    header->setDelegate({});
    header->comingSoonView()->setAlpha(0);
    testsupport::tap(window, *header->connectButton());
    EXPECT_EQ(owner->connects, 2);
    EXPECT_EQ(header->comingSoonView()->alpha(), 1.0);
}

TEST_F(UserInformationTest, PrivateNoticeReadsTheCatalog) {
    // The notice is never added to a window, so this pointer is what frees it.
    const std::unique_ptr<PrivateProfileView> notice(ViewZR::loadNib<PrivateProfileView>());
    EXPECT_EQ(notice->label()->text(), u"This account is private"_qs);
    EXPECT_EQ(notice->label()->font(), ui::Font::boldSystem(16));
}
