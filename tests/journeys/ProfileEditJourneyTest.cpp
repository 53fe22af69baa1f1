// Editing the member's own profile in the started app: from the profile tab's edit button to the
// edit screen, a changed name and job typed in, Done: the exact update went over the wire, the
// header shows the stored values, the next edit starts from them, and the profile the service
// answers once the member comes back to the tab is the edited one.
#include "tests/journeys/JourneyTest.h"

#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Lib/SessionCache.h"
#include "Views/Profile/UserInformation/UserInformationFieldView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ProfileEdit/ProfileEditTextFieldTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

#include <mutex>

using namespace ferrolin;
using namespace journeys;

namespace {

class ProfileEditJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }
    ProfileEditViewController* openEditor(ProfileViewController& profile) {
        EXPECT_TRUE(
            waitFor([&] { return !profile.userInformationView()->viewModel()->detailsIsHidden; }));
        window()->layoutIfNeeded();
        testsupport::tap(*window(), *profile.userInformationView()->editButton());
        ProfileEditViewController* editor = waitForTopScreen<ProfileEditViewController>();
        EXPECT_TRUE(editor && waitFor([&] {
                        return editor->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
                    }));
        return editor;
    }
    /// The profile tab, once shown.
    ProfileViewController* profileTab() {
        if (!waitFor([&] { return tabBar()->selectTab(Tab::profile); }))
            return nullptr;
        return waitForTopScreen<ProfileViewController>();
    }
    static ui::TextField* field(ProfileEditViewController& editor, ProfileField id) {
        return qobject_cast<ProfileEditTextFieldTableViewCell*>(editor.viewModel()->cell(id))
            ->textField();
    }
    /// Clicks into `text` and replaces what it holds by typing.
    void retype(ui::TextField* text, const QString& typed) {
        clickOn(*text);
        QLineEdit* line = text->lineEdit();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
    }
    void tapBarButton(ProfileEditViewController& editor, const QString& title) {
        for (ui::Button* button :
             editor.navigationController()->navigationBar()->findChildren<ui::Button*>())
            if (button->title() == title && button->isVisible()) {
                testsupport::tap(*window(), *button);
                return;
            }
        ADD_FAILURE() << "no bar button " << title.toStdString();
    }
};

TEST_F(ProfileEditJourneyTest, TheEditedProfileIsSentStoredAndShown) {
    ProfileViewController* profile = profileTab();
    ASSERT_TRUE(profile);
    ProfileEditViewController* editor = openEditor(*profile);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->title(), u"Edit Account"_qs);
    EXPECT_EQ(field(*editor, ProfileField::lastName)->text(), u"Moreno"_qs);

    retype(field(*editor, ProfileField::lastName), u"Moreno-Silva"_qs);
    QTest::keyClick(field(*editor, ProfileField::lastName)->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(field(*editor, ProfileField::displayName)->isFirstResponder())
        << "Return moves on to the next row";
    retype(field(*editor, ProfileField::jobTitle), u"Head of communications"_qs);
    tapBarButton(*editor, u"Done"_qs);

    ASSERT_TRUE(waitFor([&] { return router()->topMostVisibleViewController() == profile; }));
    const auto sent = service().requestsTo("PUT", "/api/v2/profiles/5");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object(),
              QJsonDocument::fromJson(R"({"program_id":101,"first_name":"Dana",
                  "last_name":"Moreno-Silva","display_name":"dana","phone_number":"",
                  "job_title":"Head of communications","postal_code":"1100-148",
                  "start_date":1551916800,"birthdate":582854400,"private_profile":false})")
                  .object());
    EXPECT_TRUE(service().requestsTo("POST", "/api/v2/profiles/5/avatar").empty());
    UserInformationView* header = profile->userInformationView();
    EXPECT_EQ(header->nameLabel()->text(), u"Dana Moreno-Silva"_qs);
    EXPECT_EQ(header->positionFieldView()->label()->text(),
              u"Head of communications · March 2019"_qs);
    EXPECT_EQ(SessionCache::sharedInstance().profile()->lastName, u"Moreno-Silva"_qs);

    ProfileEditViewController* again = openEditor(*profile);
    ASSERT_TRUE(again);
    EXPECT_EQ(field(*again, ProfileField::lastName)->text(), u"Moreno-Silva"_qs)
        << "the next edit starts from the stored profile";
    tapBarButton(*again, u"Cancel"_qs);
    ASSERT_TRUE(waitFor([&] { return router()->topMostVisibleViewController() == profile; }));

    // Away to home and back: the profile is read again, and the service's answer is the edit.
    const size_t reads = service().requestsTo("GET", "/api/v2/profiles/5").size();
    ASSERT_TRUE(tabBar()->selectTab(Tab::home));
    ASSERT_TRUE(tabBar()->selectTab(Tab::profile));
    ASSERT_TRUE(waitFor([&] {
        return service().requestsTo("GET", "/api/v2/profiles/5").size() > reads &&
               service().answeredEveryRequest();
    }));
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    EXPECT_EQ(header->nameLabel()->text(), u"Dana Moreno-Silva"_qs);
    EXPECT_EQ(SessionCache::sharedInstance().profile()->jobTitle, u"Head of communications"_qs);
}

// With the hardware keyboard the form keeps its whole height while a field is focused, and
// Escape takes its Cancel.
TEST_F(ProfileEditJourneyTest, AFocusedFieldKeepsTheRowsInPlaceAndEscapeCancels) {
    ProfileViewController* profile = profileTab();
    ASSERT_TRUE(profile);
    ProfileEditViewController* editor = openEditor(*profile);
    ASSERT_TRUE(editor);
    window()->layoutIfNeeded();
    ui::TextField* lastName = field(*editor, ProfileField::lastName);
    const QRectF formFrame = editor->tableView()->frame();
    const QRectF row = lastName->convertRectTo(lastName->bounds(), nullptr);
    clickOn(*lastName);
    ASSERT_TRUE(lastName->isFirstResponder());
    ASSERT_TRUE(waitFor([&] { return ui::Keyboard::shared().isVisible(); }));
    testsupport::settle();
    window()->layoutIfNeeded();
    EXPECT_EQ(editor->tableView()->frame(), formFrame);
    EXPECT_EQ(lastName->convertRectTo(lastName->bounds(), nullptr), row);

    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return router()->topMostVisibleViewController() == profile; }));
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/profiles/5").empty());
}

// A drag on the form puts away whatever the member was typing with: the keyboard of a text row
// and the date picker of a date row.
TEST_F(ProfileEditJourneyTest, DraggingTheFormPutsTheKeyboardAndTheDatePickerAway) {
    ASSERT_TRUE(waitFor([&] { return tabBar()->selectTab(Tab::profile); }));
    ProfileViewController* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    ProfileEditViewController* editor = openEditor(*profile);
    ASSERT_TRUE(editor && waitFor([&] { return !selectedStack()->isTransitioning(); }));
    window()->layoutIfNeeded();
    ui::TableView* table = editor->tableView();
    const auto dragTable = [&] {
        // Near the form's top, clear of the keyboard below.
        const QPointF from = table->convertTo(QPointF(40, 160), nullptr);
        testsupport::drag(*window(), from, from - QPointF(0, 80));
        window()->layoutIfNeeded();
    };

    ui::TextField* job = field(*editor, ProfileField::jobTitle);
    clickOn(*job);
    ASSERT_TRUE(job->isFirstResponder());
    dragTable();
    EXPECT_FALSE(job->isFirstResponder()) << "the keyboard goes";

    ui::TextField* start = field(*editor, ProfileField::startDate);
    const auto& sections = editor->viewModel()->sections();
    for (int section = 0; section < int(sections.size()); ++section)
        for (int row = 0; row < int(sections[section].cells.size()); ++row)
            if (sections[section].cells[row] == editor->viewModel()->cell(ProfileField::startDate))
                table->scrollToRow(ui::IndexPath::forRow(row, section),
                                   ui::TableView::ScrollPosition::Middle, false);
    window()->layoutIfNeeded();
    clickOn(*start);
    ASSERT_TRUE(start->isFirstResponder());
    ASSERT_TRUE(start->inputView() && start->inputView()->isVisible());
    dragTable();
    EXPECT_FALSE(start->isFirstResponder());
    EXPECT_FALSE(start->inputView()->isVisible()) << "the date picker goes";
}

// Tab on to the start date: its picker and the picker's bar take the keyboard's place, the form
// ends above them and the row stays in sight; Shift+Tab back to a text row gives the form its
// height back, as the hardware keyboard takes no room.
TEST_F(ProfileEditJourneyTest, TabToTheStartDateKeepsItsRowInSightAboveThePicker) {
    ProfileViewController* profile = profileTab();
    ASSERT_TRUE(profile);
    ProfileEditViewController* editor = openEditor(*profile);
    ASSERT_TRUE(editor && waitFor([&] { return !selectedStack()->isTransitioning(); }));
    window()->layoutIfNeeded();
    ui::TableView* table = editor->tableView();
    const QRectF formFrame = table->frame();
    ui::TextField* start = field(*editor, ProfileField::startDate);
    for (int presses = 0; presses < 20 && !start->isFirstResponder(); ++presses)
        pressKey(Qt::Key_Tab);
    ASSERT_TRUE(start->isFirstResponder());
    ASSERT_TRUE(start->inputView()->isVisible() && start->inputAccessoryView()->isVisible());
    testsupport::settle();
    window()->layoutIfNeeded();
    const QRectF covered = start->inputAccessoryView()->frame().united(start->inputView()->frame());
    const QRectF row = start->convertRectTo(start->bounds(), nullptr);
    const QRectF form = table->convertRectTo(table->bounds(), nullptr);
    EXPECT_FALSE(row.intersects(covered)) << "the picker and its bar leave the row in sight";
    EXPECT_TRUE(form.contains(row)) << "the row shows in the form";
    EXPECT_LE(form.bottom(), covered.top()) << "the form ends above the picker's bar";

    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(field(*editor, ProfileField::jobTitle)->isFirstResponder());
    EXPECT_FALSE(start->inputView()->isVisible());
    testsupport::settle();
    window()->layoutIfNeeded();
    EXPECT_EQ(table->frame(), formFrame);
}

// The greyed Email row is none of the member's stops: Tab from nowhere begins with First Name,
// the first field the member can change, and never rings the Email row.
TEST_F(ProfileEditJourneyTest, TabBeginsWithTheFirstFieldTheMemberCanChange) {
    ProfileViewController* profile = profileTab();
    ASSERT_TRUE(profile);
    ProfileEditViewController* editor = openEditor(*profile);
    ASSERT_TRUE(editor && waitFor([&] { return !selectedStack()->isTransitioning(); }));
    testsupport::settle();
    ui::View* email = editor->viewModel()->cell(ProfileField::email);
    ASSERT_TRUE(email);
    pressKey(Qt::Key_Tab);
    EXPECT_TRUE(field(*editor, ProfileField::firstName)->isFirstResponder());
    EXPECT_FALSE(pressUntil(
        [&] {
            return focusedView() &&
                   (focusedView() == email || focusedView()->isDescendantOf(email));
        },
        Qt::Key_Tab, 30));
}

} // namespace
