// The profile edit form: its sections and rows for the fields a program hides, the profile read
// back out of the rows, the privacy change and its events, and the walk to the next row that
// can take the keyboard.
#include "Controllers/ProfileEdit/ProfileEditViewModel.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Views/ProfileEdit/ProfileEditDateTableViewCell.h"
#include "Views/ProfileEdit/ProfileEditSwitchTableViewCell.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace ferrolin;
using Field = ProfileField;

namespace {

// Midnight UTC is the form in which the profile holds a day, so dates read from the rows can be
// compared with this directly.
QDateTime day(int year, int month, int dayOfMonth) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0), Qt::UTC);
}

// Each field has a value of its own, so one that is lost or mixed up on the way through the form
// shows in a comparison.
ProfileModel danasProfile(bool privateProfile = false) {
    return ProfileModel(5, u"dana@northwind.example"_qs, u"Dana"_qs, u"Moreno"_qs, u"Lisbon"_qs,
                        u"LX"_qs, u"1100-148"_qs, u"+351 21 000 0000"_qs, u"Communications lead"_qs,
                        day(2019, 3, 7), day(1988, 6, 21),
                        AvatarModel(QUrl(u"http://127.0.0.1/dana.png"_qs), ui::Color(1, 2, 3)),
                        privateProfile, u"dana"_qs);
}

class ProfileEditViewModelTest : public testsupport::ContainerTest {
protected:
    /// The form of Dana's profile in a program that hides `hidden`.
    std::unique_ptr<ProfileEditViewModel> form(const QStringList& hidden,
                                               bool privateProfile = false) {
        // The program has to be in the session before the view model is built, because the rows
        // are chosen then. A second call replaces the program but leaves the rows of a form made
        // earlier alone.
        session.setProgram(*Program::fromJSON(
            QJsonObject{{u"id"_qs, u"101"_qs},
                        {u"default_content_channel_id"_qs, u"1001"_qs},
                        {u"slug"_qs, u"northwind"_qs},
                        {u"hidden_profile_values"_qs, QJsonArray::fromStringList(hidden)}}));
        return std::make_unique<ProfileEditViewModel>(danasProfile(privateProfile), &session);
    }

    SessionCache session;
};

// The field names a program hides and the sections expected for them, each as its title and its
// rows in order. The first section has an empty title.
struct Layout {
    QStringList hidden;
    std::vector<std::pair<QString, std::vector<Field>>> sections;
};

TEST_F(ProfileEditViewModelTest, TheFormLeavesOutHiddenRowsAndSectionsLeftEmpty) {
    const std::pair<QString, std::vector<Field>> work{u"Work Information"_qs,
                                                      {Field::jobTitle, Field::startDate}};
    const std::pair<QString, std::vector<Field>> personal{u"Personal Information"_qs,
                                                          {Field::birthdate, Field::zip}};
    const std::pair<QString, std::vector<Field>> advanced{u"Advanced Controls"_qs,
                                                          {Field::isPrivate}};
    const std::vector<Field> first{Field::firstName, Field::lastName, Field::displayName,
                                   Field::email, Field::phoneNumber};
    // The avatar, city and state have no row, so hiding them changes nothing. Hiding two of the
    // five fields of the first section shortens it. Hiding all five removes the section, so that
    // the work section moves up to index 0.
    const Layout layouts[] = {
        {{}, {{QString(), first}, work, personal, advanced}},
        {{u"avatar"_qs, u"city"_qs, u"state"_qs}, {{QString(), first}, work, personal, advanced}},
        {{u"email"_qs, u"phone_number"_qs},
         {{QString(), {Field::firstName, Field::lastName, Field::displayName}},
          work,
          personal,
          advanced}},
        {{u"private_profile"_qs}, {{QString(), first}, work, personal}},
        {{u"first_name"_qs, u"last_name"_qs, u"display_name"_qs, u"email"_qs, u"phone_number"_qs},
         {work, personal, advanced}},
    };
    for (const Layout& layout : layouts) {
        // Names the hidden fields in the failure messages, as the same checks run for each layout.
        SCOPED_TRACE(layout.hidden.join(u',').toStdString());
        auto model = form(layout.hidden);
        // Stops on a wrong count, since the loop below indexes the sections by it.
        ASSERT_EQ(model->numberOfSections(nullptr), int(layout.sections.size()));
        for (int section = 0; section < int(layout.sections.size()); ++section) {
            EXPECT_EQ(model->titleForHeaderInSection(nullptr, section),
                      layout.sections[section].first);
            std::vector<Field> fields;
            for (const auto& cell : model->sections()[section].cells)
                fields.push_back(cell->id());
            EXPECT_EQ(fields, layout.sections[section].second);
        }
        const auto& footer = model->sections().back().footerDescription;
        // The explanatory footer belongs to the section with the privacy switch, which is last
        // when shown. With the switch hidden, the personal section is last and must have no
        // footer.
        EXPECT_EQ(footer.has_value(), !layout.hidden.contains(u"private_profile"_qs));
    }
    // An open form keeps its rows when the program changes.
    auto model = form({});
    session.setProgram(std::nullopt);
    EXPECT_EQ(model->numberOfSections(nullptr), 4);
}

TEST_F(ProfileEditViewModelTest, TheSavedProfileTakesTheRowsAndKeepsWhatHasNoRow) {
    // One text row, one date row and the display name are hidden, so both kinds of field are
    // covered when values must be kept.
    auto model = form({u"phone_number"_qs, u"display_name"_qs, u"birthdate"_qs});
    qobject_cast<ProfileEditTextFieldTableViewCell*>(model->cell(Field::jobTitle))
        ->textField()
        ->setText(QString());
    // The rows are edited through their widgets, as a user would, and the profile is read back
    // from them afterwards.
    qobject_cast<ProfileEditTextFieldTableViewCell*>(model->cell(Field::lastName))
        ->textField()
        ->setText(u"Moreno-Silva"_qs);
    const ProfileModel saved = model->updatedProfileModel();
    EXPECT_EQ(saved.lastName, u"Moreno-Silva"_qs);
    EXPECT_EQ(saved.jobTitle, QString()) << "an emptied field saves as the empty text";
    EXPECT_EQ(saved.startDate, day(2019, 3, 7)) << "an untouched date keeps its day at midnight";
    // Hidden fields keep the profile's values rather than being wiped or blocking the save.
    EXPECT_EQ(saved.phoneNumber, u"+351 21 000 0000"_qs);
    EXPECT_EQ(saved.displayName, u"dana"_qs);
    EXPECT_EQ(saved.birthDate, day(1988, 6, 21));
    // The e-mail has a row that can't be edited and the city has none. Both have to come through
    // unchanged.
    EXPECT_EQ(saved.email, u"dana@northwind.example"_qs);
    EXPECT_EQ(saved.city, u"Lisbon"_qs);
    EXPECT_EQ(saved.avatar, danasProfile().avatar);

    auto* start = qobject_cast<ProfileEditDateTableViewCell*>(model->cell(Field::startDate));
    // The row keeps its own notion of "no date" apart from the picker, which always shows some
    // day. Reading the picker alone would bring the old date back into the saved profile.
    start->resetButtonTapped();
    EXPECT_EQ(model->updatedProfileModel().startDate, std::nullopt) << "a reset date saves none";
    EXPECT_EQ(start->datePicker()->date(), QDate(2019, 3, 7)) << "the picker keeps its day";
}

TEST_F(ProfileEditViewModelTest, OnlyAChangedSwitchIsAPrivacyChangeWithItsEvents) {
    auto model = form({});
    auto* privacy = qobject_cast<ProfileEditSwitchTableViewCell*>(model->cell(Field::isPrivate));
    // A default PrivacyState stands for no change, and without a change there is no event to send.
    EXPECT_EQ(model->privacyState(), ProfileEditViewModel::PrivacyState{});
    EXPECT_FALSE(model->privacySuccessEvent());
    privacy->switcher()->setOn(true);
    EXPECT_EQ(model->privacyState().changedTo, true);
    // The success and error events begin differently, with "Profile:Edit" here and
    // "Profile:Settings" below, so the two names can't be built from one prefix.
    EXPECT_EQ(model->privacySuccessEvent()->name(), u"Profile:Edit:PrivacyOptIn:success"_qs);
    // An error made from a title alone has the status -1. That value becomes status_code below,
    // and the title becomes error_type.
    ZRAPIError error(u"Nope"_qs);
    const auto failed = model->privacyErrorEvent(error);
    EXPECT_EQ(failed->name(), u"Profile:Settings:PrivacyOptIn:error"_qs);
    // The id passed to properties() is the one reported as profile_id.
    EXPECT_EQ(failed->properties(5), (QJsonObject{{u"profile_id"_qs, 5},
                                                  {u"location"_qs, u"personal_profile"_qs},
                                                  {u"status_code"_qs, -1},
                                                  {u"error_type"_qs, u"Nope"_qs}}));
    // The switch is compared with the profile's original value, so flipping it twice counts as no
    // change and gives no event.
    privacy->switcher()->setOn(false);
    EXPECT_FALSE(model->privacyErrorEvent(error)) << "switched on and off again";

    auto isPrivate = form({}, true);
    qobject_cast<ProfileEditSwitchTableViewCell*>(isPrivate->cell(Field::isPrivate))
        ->switcher()
        ->setOn(false);
    // For a profile that starts out private, switching off is the change, and the event is named
    // OptOut instead of OptIn.
    EXPECT_EQ(isPrivate->privacySuccessEvent()->name(), u"Profile:Edit:PrivacyOptOut:success"_qs);
    // With no error to describe, two of the four properties are left out.
    EXPECT_EQ(isPrivate->privacyErrorEvent(std::nullopt)->properties(5).size(), 2);

    // Without a switch there is nothing to compare, so no change is reported and the profile stays
    // private instead of falling back to false.
    auto hidden = form({u"private_profile"_qs}, true);
    EXPECT_EQ(hidden->privacyState(), ProfileEditViewModel::PrivacyState{});
    EXPECT_TRUE(hidden->updatedProfileModel().privateProfile);
}

TEST_F(ProfileEditViewModelTest, NextRowSkipsRowsThatCannotTakeTheKeyboard) {
    auto model = form({});
    std::vector<Field> visited;
    // The walk begins on the first name, which is why that field is not among those visited.
    std::optional<ui::IndexPath> at = ui::IndexPath::forRow(0, 0);
    // The assignment moves the position and tests it in one step. After the last row that can take
    // the keyboard there is no next path, which ends the loop.
    while ((at = model->nextIndexPath(*at)))
        visited.push_back(model->cell(*at)->id());
    // The walk crosses section borders, and the date rows count as stops just like the text rows.
    EXPECT_EQ(visited,
              (std::vector<Field>{Field::lastName, Field::displayName, Field::phoneNumber,
                                  Field::jobTitle, Field::startDate, Field::birthdate, Field::zip}))
        << "the read-only e-mail and the switch are skipped";
}

TEST_F(ProfileEditViewModelTest, TextRowsTakeTheirReturnKeyBarAndLookFromTheirPlace) {
    auto model = form({});
    auto* zip = qobject_cast<ProfileEditTextFieldTableViewCell*>(model->cell(Field::zip));
    auto* phone = qobject_cast<ProfileEditTextFieldTableViewCell*>(model->cell(Field::phoneNumber));
    auto* email = qobject_cast<ProfileEditTextFieldTableViewCell*>(model->cell(Field::email));
    // A row fetched by its field has not been placed yet, so its return key is still the default
    // one.
    EXPECT_EQ(zip->textField()->returnKeyType(), ui::ReturnKeyType::Default);
    // Called for its effect: fetching a cell by position tells it where it sits. Row 1 of section
    // 2 is the postal code, the last stop of the keyboard walk, hence the Done key.
    model->cell(ui::IndexPath::forRow(1, 2));
    EXPECT_EQ(zip->textField()->returnKeyType(), ui::ReturnKeyType::Done);
    // The position decides, not the field.
    zip->setIndexPath(ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(zip->textField()->returnKeyType(), ui::ReturnKeyType::Next);
    zip->setIndexPath(std::nullopt);
    // Clearing the position doesn't bring the default key back.
    EXPECT_EQ(zip->textField()->returnKeyType(), ui::ReturnKeyType::Next);

    // The phone row has a bar of its own above the keyboard for moving on, while the postal code
    // row relies on its return key.
    EXPECT_EQ(phone->textField()->inputAccessoryView(), phone->nextInputAccessoryView());
    EXPECT_EQ(zip->textField()->inputAccessoryView(), nullptr);
    // A row that refuses focus is also greyed, in its text and its title alike.
    EXPECT_FALSE(email->canBecomeFirstResponder());
    EXPECT_EQ(email->textField()->textColor(), ui::Color::white(0.5));
    EXPECT_EQ(email->titleLabel()->textColor(), ui::Color::white(0.5));

    auto* birthday = qobject_cast<ProfileEditDateTableViewCell*>(model->cell(Field::birthdate));
    EXPECT_EQ(birthday->textField()->text(), u"Jun 21, 1988"_qs);
    // A birthday can't lie in the future, so the picker ends today.
    EXPECT_EQ(birthday->datePicker()->maximumDate(), QDate::currentDate());
    birthday->datePicker()->setDate(QDate(1990, 1, 5));
    // Called by hand after the picker has been set. It carries the picked day into the row's text
    // and into the value the model reads.
    birthday->dateChanged();
    EXPECT_EQ(birthday->textField()->text(), u"Jan 5, 1990"_qs);
    EXPECT_EQ(model->dateValue(Field::birthdate), day(1990, 1, 5));
    EXPECT_EQ(model->textValue(Field::birthdate), std::nullopt) << "a date is no text";
}

TEST(NextResetInputAccessoryViewTest, TheLeadingButtonIsNextWhenGivenElseReset) {
    std::vector<QString> ran;
    // The name is captured by value because the parameter is gone once record returns, while the
    // list is captured by reference so that all handlers write to the same one.
    const auto record = [&](QString name) { return [&ran, name] { ran.push_back(name); }; };
    // The handlers are given in the order next, reset, done. This bar has a reset handler too, yet
    // its leading button is Next.
    NextResetInputAccessoryView both(record(u"next"_qs), record(u"reset"_qs), record(u"done"_qs));
    // A null next handler is what makes Reset the leading button.
    NextResetInputAccessoryView reset(nullptr, record(u"reset"_qs), record(u"done"_qs));
    EXPECT_EQ(both.items().front()->title(), u"Next"_qs);
    EXPECT_EQ(reset.items().front()->title(), u"Reset"_qs);
    EXPECT_EQ(both.items().back()->title(), u"Done"_qs);
    EXPECT_EQ(both.frame().height(), 44);
    // Triggered in this order so that the recorded names prove each button runs the handler
    // matching its title.
    both.items().front()->trigger();
    reset.items().front()->trigger();
    both.items().back()->trigger();
    EXPECT_EQ(ran, (std::vector<QString>{u"next"_qs, u"reset"_qs, u"done"_qs}));
}

} // namespace
