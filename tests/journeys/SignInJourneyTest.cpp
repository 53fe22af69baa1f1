// A member who is signed out finds the seeded organisations by e-mail, picks one, and signs in
// on its landing with the keyboard alone (address, Return, password, Return), reaching the tab
// bar: the demo's organisation, and the second one, which then shows its own feed.
#include "tests/journeys/SignedOutJourneyTest.h"

#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Login/LoginRegisterScreenController.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Modules/Login/Views/Email/LoginEmailView.h"
#include "Modules/Login/Views/GuestAccessView/GuestAccessView.h"
#include "Modules/Login/Views/LoginOptions/LoginOptionsBar.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOView.h"
#include "Modules/Login/Views/ZRRequirementsView.h"
#include "Modules/Login/Views/ZRTwoIconTextField.h"
#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Modules/Login/ZRLoginNotificationScreenController.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Modules/Multitenant/ProgramsList/ProgramsListViewController.h"
#include "Views/ZRButton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/HeldTime.h"
#include "tests/support/SeededSession.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace ferrolin;
using namespace journeys;

namespace {

class SignInJourneyTest : public SignedOutJourneyTest {
protected:
    /// On the organisation's landing, types the demo member's address again and the password,
    /// each ended with Return.
    void signInWithTheKeyboard() {
        ASSERT_TRUE(waitFor([&] { return landing() != nullptr; }));
        auto* form = landing()->loginEmailView();
        ASSERT_TRUE(waitFor([&] { return form->emailField()->lineEdit()->isVisible(); }));
        // The address the organisation was found by is there already; the member clicks into it
        // and types it again.
        EXPECT_EQ(form->emailField()->text(), u"demo@northwind.example"_qs);
        QLineEdit* email = form->emailField()->lineEdit();
        clickOn(*form->emailField());
        ASSERT_EQ(QApplication::focusWidget(), email);
        QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), u"demo@northwind.example"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), form->passwordField()->lineEdit());
        QTest::keyClicks(QApplication::focusWidget(), u"northwind-demo"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    /// From the signed-out start to the demo organisation's sign-in, as the member goes: Get
    /// Started, the address and Return, then the organisation in the list.
    void openSignIn() {
        findAndPickOrganisation(0);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(waitFor([&] {
            return landing() != nullptr &&
                   landing()->loginEmailView()->emailField()->lineEdit()->isVisible();
        }));
        window()->layoutIfNeeded();
    }
    /// Signed out, finds the organisation by the member's e-mail and picks it: its sign-in
    /// form, once shown (none when a step failed).
    LoginEmailView* reachSignInForm() {
        findAndPickOrganisation(0);
        if (::testing::Test::HasFatalFailure() || !waitFor([&] { return landing() != nullptr; }))
            return nullptr;
        LoginEmailView* form = landing()->loginEmailView();
        return waitFor([&] { return form->emailField()->lineEdit()->isVisible(); }) ? form
                                                                                    : nullptr;
    }
    /// From the sign-in, the create-account button: the registration form once its password
    /// field shows (none when it did not come).
    LoginRegisterScreenController* openRegistration() {
        openSignIn();
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        testsupport::tap(*window(), *landing()->loginEmailView()->createAccountButton());
        LoginRegisterScreenController* form = nullptr;
        const bool shown = waitFor([&] {
            auto* module = shownController<ZRLoginModuleController>(root());
            form = module ? dynamic_cast<LoginRegisterScreenController*>(
                                module->currentScreenController.get())
                          : nullptr;
            return form && form->loginEmailView() &&
                   form->loginEmailView()->passwordField()->lineEdit()->isVisible();
        });
        window()->layoutIfNeeded();
        return shown ? form : nullptr;
    }
};

TEST_F(SignInJourneyTest, FindsTheOrganisationAndSignsInWithTheKeyboard) {
    findAndPickOrganisation(0);
    signInWithTheKeyboard();
    ASSERT_TRUE(waitFor([&] { return shownController<TabBarController>(root()) != nullptr; }));
    EXPECT_EQ(SessionCache::sharedInstance().sessionId(), u"demo-member-session-101"_qs);
    const auto sent = service().requestsTo("POST", "/api/authentications/sign_in");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent.front().body.find("\"email\":\"demo@northwind.example\""), std::string::npos);
    EXPECT_TRUE(waitFor(
        [] { return !testsupport::queuedAnalyticsEvents(u"signin_success"_qs).isEmpty(); }));
}

TEST_F(SignInJourneyTest, SignsInToTheSecondOrganisationAndSeesItsFeed) {
    findAndPickOrganisation(1);
    ASSERT_TRUE(waitFor([&] { return landing() != nullptr; }));
    EXPECT_EQ(service()
                  .requestsTo("GET", "/api/v1/authentications")
                  .back()
                  .queryItems.find("program_id")
                  ->second,
              "202");
    signInWithTheKeyboard();
    ASSERT_TRUE(waitFor([&] { return shownController<TabBarController>(root()) != nullptr; }));
    EXPECT_EQ(SessionCache::sharedInstance().sessionId(), u"demo-member-session-202"_qs);
    EXPECT_EQ(SessionCache::sharedInstance().program()->programId, 202);
    FeedViewController* feed = nullptr;
    ASSERT_TRUE(waitFor([&] {
        feed = shownController<FeedViewController>(root());
        return feed && !feed->controller()->feedItems().empty();
    }));
    // Its own newest story: the new tug.
    EXPECT_EQ(feed->controller()->feedItems().front()->Id, 2114);
}

// Creating an account: the password field shows the stage's password rules in their bubble
// while the member types one.
TEST_F(SignInJourneyTest, RegisteringShowsThePasswordRulesWhileThePasswordIsTyped) {
    LoginRegisterScreenController* form = openRegistration();
    ASSERT_TRUE(form);
    QLineEdit* password = form->loginEmailView()->passwordField()->lineEdit();
    clickOn(*form->loginEmailView()->passwordField());
    ASSERT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(password, u"abc"_qs);
    ZRRequirementsView* bubble = form->requirementsView();
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        return bubble->alpha() == 1 && bubble->isVisible();
    })) << "the bubble is at "
        << bubble->alpha();
    EXPECT_EQ(bubble->requirementsLabel()->text(), u"• 8 characters\n• 1 number"_qs);
}

// A click into the address or the password begins editing it as any other way does: the error
// row of a refused sign-in goes.
TEST_F(SignInJourneyTest, AClickIntoEitherFieldClearsTheErrorRow) {
    openSignIn();
    ASSERT_FALSE(HasFatalFailure());
    LoginEmailView* form = landing()->loginEmailView();
    for (ZRTwoIconTextField* field : {form->emailField(), form->passwordField()}) {
        SCOPED_TRACE(field == form->emailField() ? "address" : "password");
        // Return without a password refuses the sign-in and says why; nothing edits then.
        clickOn(*form->passwordField());
        ASSERT_TRUE(form->passwordField()->isFirstResponder());
        pressKey(Qt::Key_Return);
        ASSERT_FALSE(form->errorLabel()->text().isEmpty());
        ASSERT_FALSE(form->errorImageView()->isHidden());
        ASSERT_FALSE(form->passwordField()->isFirstResponder());

        clickOn(*field);
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_EQ(form->errorLabel()->text(), QString());
        EXPECT_TRUE(form->errorImageView()->isHidden());
    }
}

// The link of a password reset e-mail opens the card that sets a new password. SAVE with the
// field empty says why it refuses; a click into the field begins editing it as any other way
// does: the error goes and the password rules show.
TEST_F(SignInJourneyTest, AClickIntoTheNewPasswordClearsItsErrorAndShowsTheRules) {
    openSignIn();
    ASSERT_FALSE(HasFatalFailure());
    // The e-mail's link arrives while the sign-in shows: the router has the module start again
    // on the reset flow.
    auto* module = shownController<ZRLoginModuleController>(root());
    ASSERT_TRUE(module);
    module->restart(u"reset-token-101"_qs, testsupport::seededProgram(service(), 101));
    ZRLoginNotificationScreenController* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
        card = dynamic_cast<ZRLoginNotificationScreenController*>(
            module->currentScreenController.get());
        return card && card->flowModel()->hasStage(ZRLoginFlowStage::setNewPassword) &&
               card->actionButton()->isVisible();
    }));
    EXPECT_EQ(card->textFieldLabel()->text(), u"new password"_qs);

    clickOn(*card->actionButton());
    ASSERT_FALSE(card->errorLabel()->isHidden());
    ASSERT_FALSE(card->errorLabel()->text().isEmpty());
    ASSERT_FALSE(card->textField()->isFirstResponder());

    clickOn(*card->textField());
    EXPECT_TRUE(card->textField()->isFirstResponder());
    EXPECT_TRUE(card->errorLabel()->isHidden());
    EXPECT_EQ(card->errorLabel()->text(), QString());
    EXPECT_TRUE(waitFor([&] { return card->requirementsView()->alpha() == 1; }))
        << "the rules show";
}

// A new member creates an account and reaches the card that asks to confirm the address; its
// HELP opens the organisation's help page in the desktop's browser, and the card stays.
TEST_F(SignInJourneyTest, HelpOnTheConfirmAddressCardOpensTheHelpPageInTheBrowser) {
    QList<QUrl> opened;
    ui::Application::shared().setURLOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    const std::shared_ptr<void> restore(
        nullptr, [](void*) { ui::Application::shared().setURLOpener(nullptr); });
    LoginRegisterScreenController* form = openRegistration();
    ASSERT_TRUE(form);
    QLineEdit* email = form->loginEmailView()->emailField()->lineEdit();
    clickOn(*form->loginEmailView()->emailField());
    QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(email, u"new@northwind.example"_qs);
    QTest::keyClick(email, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), form->loginEmailView()->passwordField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), u"harbour-1-light"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    ZRLoginNotificationScreenController* card = nullptr;
    const auto cardShown = [&] {
        auto* module = shownController<ZRLoginModuleController>(root());
        card = module ? dynamic_cast<ZRLoginNotificationScreenController*>(
                            module->currentScreenController.get())
                      : nullptr;
        return card && card->flowModel()->code == u"13"_qs && card->secondaryButton()->isVisible();
    };
    ASSERT_TRUE(waitFor(cardShown));
    testsupport::settle();
    window()->layoutIfNeeded();
    EXPECT_EQ(card->secondaryButton()->title(), u"HELP"_qs);
    testsupport::tap(*window(), *card->secondaryButton());
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://help.northwind.example/confirm-address"_qs)});
    testsupport::settle();
    EXPECT_TRUE(cardShown()) << "the card stays on screen";
    EXPECT_FALSE(shownController<ProgramsFinderViewController>(root()));
}

// Back from the single sign-on page returns to the sign-in screen as it was: no navigation bar
// stays over it, and none follows to the screens after it.
TEST_F(SignInJourneyTest, BackFromSingleSignOnLeavesNoNavigationBarBehind) {
    openSignIn();
    ui::NavigationController* stack = landing()->navigationController();
    ASSERT_TRUE(stack);
    ASSERT_TRUE(stack->isNavigationBarHidden());
    const QPointF formTop = landing()->view()->convertTo(QPointF(), nullptr);
    ui::SegmentedControl* pills = landing()->loginOptionsBar()->segmentedControl();
    testsupport::tapAt(*window(), pills->convertTo(pills->segmentRect(1).center(), nullptr));
    ASSERT_TRUE(waitFor([&] { return landing()->ssoView()->isVisible(); }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *landing()->ssoView()->ssoButton());
    SsoViewController* sso = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sso = shownController<SsoViewController>(root());
        return sso && !stack->isTransitioning();
    }));
    EXPECT_FALSE(stack->isNavigationBarHidden()) << "the page has its bar, with Back";
    // While the page loads the spinner's mask takes every touch; a member waits for it to go.
    ASSERT_TRUE(waitFor([&] { return !ui::ProgressHUD::isVisible(); }));
    window()->layoutIfNeeded();
    ui::Button* back = nullptr;
    for (ui::Button* button : stack->navigationBar()->findChildren<ui::Button*>())
        if (button->isVisible())
            back = button;
    ASSERT_TRUE(back);
    testsupport::tap(*window(), *back);
    ASSERT_TRUE(waitFor(
        [&] { return !shownController<SsoViewController>(root()) && !stack->isTransitioning(); }));
    window()->layoutIfNeeded();
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_FALSE(stack->navigationBar()->isVisible());
    EXPECT_EQ(landing()->view()->convertTo(QPointF(), nullptr), formTop)
        << "the sign-in screen is where it was";
}

} // namespace

// Shift+Tab from the form reaches Guest access: its ring hugs the one line it shows, whole in
// sight, rather than the whole height of the bar it stands in.
TEST_F(SignInJourneyTest, TheGuestAccessRingHugsItsOneLine) {
    openSignIn();
    GuestAccessView* guest = landing()->guestAccessView();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == guest; }, Qt::Key_Backtab, 12));
    window()->layoutIfNeeded();
    const QRectF ring = guest->convertRectTo(ui::FocusRing::areaAround(*guest), nullptr);
    const QRectF line = guest->label()->convertRectTo(guest->label()->bounds(), nullptr);
    EXPECT_LE(ring.height(), line.height() + 12)
        << "the ring from " << ring.top() << " to " << ring.bottom();
    EXPECT_TRUE(focusRingWhollyInSight());
}

// Tab and Shift+Tab move between the form's fields in their order, and the member signs in
// with the keyboard alone.
TEST_F(SignInJourneyTest, TabMovesBetweenTheFieldsAndTheMemberSignsInByKeyboardAlone) {
    LoginEmailView* form = reachSignInForm();
    ASSERT_TRUE(form);
    QLineEdit* email = form->emailField()->lineEdit();
    QLineEdit* password = form->passwordField()->lineEdit();
    if (QApplication::focusWidget() != email)
        pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), email) << "the form's first field";
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(QApplication::focusWidget(), u"northwind-demo"_qs);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), email);
    EXPECT_EQ(form->emailField()->text(), u"demo@northwind.example"_qs)
        << "the password went into its own field";
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), password);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shownController<TabBarController>(root()) != nullptr; }));
    EXPECT_EQ(SessionCache::sharedInstance().sessionId(), u"demo-member-session-101"_qs);
}

// The finder in its e-mail mode, as a new member meets it after the landing: its heading, its
// text and its field are drawn whole in the window. A click on the field goes on with the
// editing, the next bar staying; a click on the screen beside its content ends the editing,
// and the bar goes with the keyboard.
TEST_F(SignInJourneyTest, TheEmailFinderShowsItsTextsAndFieldAndAClickOnTheFieldKeepsItsBar) {
    startApp();
    LandingViewController* start = nullptr;
    ASSERT_TRUE(waitFor([&] {
        start = shownController<LandingViewController>(root());
        return start && start->actionButton()->isEnabled();
    }));
    testsupport::tap(*window(), *start->actionButton());
    ProgramsFinderViewController* finder = nullptr;
    ASSERT_TRUE(waitFor([&] {
        finder = shownController<ProgramsFinderViewController>(root());
        return finder && finder->inputTextField()->isFirstResponder();
    }));
    window()->layoutIfNeeded();
    EXPECT_EQ(finder->headerLabel()->text(), u"Find your program"_qs);
    EXPECT_EQ(finder->descriptionLabel()->text(), u"Enter your work e-mail"_qs);
    // Every view clips what it holds: a view is drawn whole when each view around it holds it.
    const auto inWindow = [](const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr);
    };
    const auto drawnWhole = [&](const ui::View& view) {
        QRectF shown = inWindow(view);
        for (const ui::View* around = view.superview(); around; around = around->superview())
            shown &= inWindow(*around);
        return view.isVisible() && !shown.isEmpty() && shown == inWindow(view);
    };
    const struct {
        const char* name;
        ui::View* view;
    } shown[] = {{"heading", finder->headerLabel()},
                 {"text", finder->descriptionLabel()},
                 {"field", finder->textFieldContainerView()}};
    for (const auto& [name, view] : shown)
        EXPECT_TRUE(drawnWhole(*view))
            << name << " at " << inWindow(*view).y() << ", " << inWindow(*view).height() << " tall";
    EXPECT_LT(inWindow(*finder->headerLabel()).bottom(),
              inWindow(*finder->textFieldContainerView()).top());

    QTest::keyClicks(QApplication::focusWidget(), u"demo@northwind.example"_qs);
    ActionKeyboardAccessoryView* bar = finder->accessoryView();
    ASSERT_TRUE(bar->isVisible() && bar->isEnabled());
    testsupport::tapAt(*window(), inWindow(*finder->inputTextField()).center());
    EXPECT_TRUE(finder->inputTextField()->isFirstResponder());
    EXPECT_TRUE(bar->isVisible());

    testsupport::tapAt(*window(),
                       QPointF(window()->bounds().center().x(),
                               inWindow(*finder->textFieldContainerView()).bottom() + 60));
    EXPECT_FALSE(finder->inputTextField()->isFirstResponder());
    EXPECT_FALSE(bar->isVisible());
}

// A first start by the keyboard alone: Return on the landing, the address and Return on the
// finder, the program list with its first row focused and drawn so (Escape goes back to the
// finder, whose Return comes again), Return on the row, then the sign-in's fields by Tab and
// Return, to the signed-in home.
TEST_F(SignInJourneyTest, AFirstStartGoesFromTheLandingToTheHomeByKeyboardAlone) {
    startApp();
    LandingViewController* start = nullptr;
    ASSERT_TRUE(waitFor([&] {
        start = shownController<LandingViewController>(root());
        return start && start->actionButton()->isEnabled();
    }));
    pressKey(Qt::Key_Return);
    const auto focusedField = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
    ASSERT_TRUE(waitFor(
        [&] { return shownController<ProgramsFinderViewController>(root()) && focusedField(); }));
    QTest::keyClicks(QApplication::focusWidget(), u"demo@northwind.example"_qs);
    ProgramsListViewController* programs = nullptr;
    const auto firstRowFocused = [&] {
        programs = shownController<ProgramsListViewController>(root());
        ui::TableViewCell* first =
            programs ? programs->tableView()->cellForRow(ui::IndexPath{}) : nullptr;
        return first && window()->keyboardFocus().focusedView() == first;
    };
    for (int time = 0; time < 2; ++time) {
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitFor(firstRowFocused)) << "the list takes the focus on its first row";
        if (time == 1)
            break;
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] {
            return !shownController<ProgramsListViewController>(root()) &&
                   shownController<ProgramsFinderViewController>(root());
        }));
        for (int step = 0; step < 5 && !focusedField(); ++step)
            pressKey(Qt::Key_Tab);
        ASSERT_TRUE(focusedField());
    }
    pressKey(Qt::Key_Return);

    ASSERT_TRUE(waitFor([&] {
        return landing() && landing()->loginEmailView()->emailField()->lineEdit()->isVisible();
    }));
    LoginEmailView* form = landing()->loginEmailView();
    for (int step = 0; step < 10 && QApplication::focusWidget() != form->emailField()->lineEdit();
         ++step)
        pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->emailField()->lineEdit());
    EXPECT_EQ(form->emailField()->text(), u"demo@northwind.example"_qs);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->passwordField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), u"northwind-demo"_qs);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return shownController<TabBarController>(root()) != nullptr; }));
}

// The locked account's card goes back to the sign-in on Escape, as its one button does.
TEST_F(SignInJourneyTest, EscapeOnTheLockedAccountCardGoesBackToTheSignIn) {
    LoginEmailView* form = reachSignInForm();
    ASSERT_TRUE(form);
    QLineEdit* email = form->emailField()->lineEdit();
    ASSERT_TRUE(form->emailField()->becomeFirstResponder());
    QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(email, u"locked@northwind.example"_qs);
    pressKey(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), u"anything"_qs);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        auto* module = shownController<ZRLoginModuleController>(root());
        return module && dynamic_cast<ZRLoginNotificationScreenController*>(
                             module->currentScreenController.get());
    }));
    testsupport::settle();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return landing() != nullptr; }));
}

// The registration stage reached by the keyboard: a prefilled e-mail field begins editing by the
// screen's own call; an empty one is ringed, not edited, and the header stays, until a typed
// character begins editing and is the first one typed. Escape goes back to the sign-in between,
// the focus going back to "create account", which opened the form.
TEST_F(SignInJourneyTest, TheRegistrationReachedByKeysEditsItsEmailFieldOnlyWhenItHoldsAnAddress) {
    openSignIn();
    struct Case {
        const char* name;
        bool foundByAddress;
    };
    for (const Case& stage : {Case{"prefilled", true}, Case{"empty", false}}) {
        SCOPED_TRACE(stage.name);
        // Found another way than by the member's address, the form has none to offer.
        if (!stage.foundByAddress)
            SessionCache::sharedInstance().setProgramsListAPIParams(std::nullopt);
        ASSERT_TRUE(waitFor([&] { return landing() != nullptr; }));
        ui::Button* create = landing()->loginEmailView()->createAccountButton();
        ASSERT_TRUE(pressUntil([&] { return focusedView() == create; }));
        pressKey(Qt::Key_Return);
        LoginRegisterScreenController* form = nullptr;
        ASSERT_TRUE(waitFor([&] {
            auto* module = shownController<ZRLoginModuleController>(root());
            form = module ? dynamic_cast<LoginRegisterScreenController*>(
                                module->currentScreenController.get())
                          : nullptr;
            return form && form->loginEmailView() &&
                   form->loginEmailView()->emailField()->isVisible();
        }));
        testsupport::settle();
        ZRTwoIconTextField* email = form->loginEmailView()->emailField();
        ASSERT_EQ(email->text().isEmpty(), !stage.foundByAddress);
        EXPECT_EQ(email->isFirstResponder(), stage.foundByAddress);
        EXPECT_FALSE(form->loginEmailView()->passwordField()->isFirstResponder());
        if (stage.foundByAddress) {
            // The back button's first tap ends editing, its second goes back; so does Escape.
            pressKey(Qt::Key_Escape);
            EXPECT_FALSE(email->isFirstResponder());
            {
                // The stages change places as the member sees it: the form goes once its
                // animation has played, after the sign-in has appeared.
                ui::setAnimationsCompleteImmediately(false);
                testsupport::HeldTime time;
                pressKey(Qt::Key_Escape);
                time.advance(1000);
                ui::setAnimationsCompleteImmediately(true);
            }
            ASSERT_TRUE(waitFor([&] { return landing() != nullptr; }));
            testsupport::settle();
            // The form that went leaves the focus to the control that opened it, on the
            // sign-in built anew, not to its e-mail field in the form's place.
            EXPECT_TRUE(waitFor([&] {
                return focusedView() == landing()->loginEmailView()->createAccountButton();
            })) << "the focus is on "
                << (focusedView() ? focusedView()->metaObject()->className() : "nothing");
            continue;
        }
        EXPECT_EQ(focusedView(), email) << "ringed";
        EXPECT_EQ(form->brandLabel()->alpha(), 1);
        EXPECT_EQ(form->programLabel()->alpha(), 1);
        pressKey(Qt::Key_N);
        EXPECT_TRUE(email->isFirstResponder());
        EXPECT_EQ(email->text(), u"n"_qs);
    }
}

// The finder's stages by the keys alone: from the e-mail stage, its other button opens the code
// stage, whose own opens an e-mail stage; Escape there goes back to the code stage, the focus on
// the button that opened the stage that went, not in the code field that its stage focuses each
// time it appears.
TEST_F(SignInJourneyTest, BackFromAFinderStageTheFocusIsOnTheButtonThatOpenedIt) {
    startApp();
    ASSERT_TRUE(waitFor([&] {
        auto* start = shownController<LandingViewController>(root());
        return start && start->actionButton()->isEnabled();
    }));
    pressKey(Qt::Key_Return);
    // The stage shown after `before`, once its field takes the keys as it appears.
    const auto nextStage = [&](ProgramsFinderViewController* before) {
        ProgramsFinderViewController* shown = nullptr;
        const bool came = waitFor([&] {
            shown = shownController<ProgramsFinderViewController>(root());
            return shown && shown != before && shown->inputTextField()->isFirstResponder();
        });
        testsupport::settle();
        return came ? shown : nullptr;
    };
    // Tab to the stage's other button and Return on it: the stage it opens.
    const auto openOther = [&](ProgramsFinderViewController* stage) {
        ZRButton* other = stage->secondaryActionButton();
        if (!pressUntil([&] { return focusedView() == other; }, Qt::Key_Tab, 10))
            return static_cast<ProgramsFinderViewController*>(nullptr);
        pressKey(Qt::Key_Return);
        return nextStage(stage);
    };
    ProgramsFinderViewController* email = nextStage(nullptr);
    ASSERT_TRUE(email);
    ProgramsFinderViewController* code = openOther(email);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->inputTextField()->placeholder(), u"Organization code"_qs);
    ZRButton* instead = code->secondaryActionButton();
    ASSERT_EQ(instead->currentTitle(), u"Use my e-mail instead"_qs);
    ProgramsFinderViewController* again = openOther(code);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->secondaryActionButton()->isHidden());

    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(
        waitFor([&] { return shownController<ProgramsFinderViewController>(root()) == code; }));
    testsupport::settle();
    EXPECT_EQ(focusedView(), instead);
    EXPECT_FALSE(code->inputTextField()->isFirstResponder());
}
