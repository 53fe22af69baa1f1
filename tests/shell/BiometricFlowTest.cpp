// The session client against the test service, and the offer and turn-off flows of biometric
// unlock against the scripted fingerprint reader and the test service: each step (capability,
// recovery, evaluation, protection) with the analytics event it ends in.
#include "tests/shell/BiometricFixture.h"

#include "API/APIClientV2.h"
#include "API/BiometricAPI.h"
#include "Application/ApplicationController.h"
#include "Application/TabBarController.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "Modules/Biometric/EnableBiometricsAlertController.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Window.h"
#include "tests/support/TestServiceValues.h"

#include <QApplication>
#include <QJsonDocument>
#include <QKeyEvent>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using testservice::Failure;

namespace {

// Sorting a copy lets event lists be compared whatever their order, while an event sent twice
// still fails.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

class BiometricFlowTest : public BiometricTest {
protected:
    /// A window whose root is a plain screen, for flows driven without the router's screens.
    void showPlainWindow() { showWindow(std::make_shared<ui::ViewController>()); }
    // A window must be shown first, as its root is handed over as the presenter, and the session
    // must hold a program, which SetUp provides. An offer triggered from settings names its
    // outcome events Settings:BiometricOn, any other BiometricEnable.
    std::shared_ptr<BiometricModuleController> makeController(bool triggeredFromSettings) {
        return std::make_shared<BiometricModuleController>(
            delegate->window()->rootViewController(), router,
            *SessionCache::sharedInstance().program(), triggeredFromSettings);
    }
    /// Signs in through the root screen, which offers unlock after the member refresh.
    void startSignedIn() {
        answerMemberships();
        showWindow();
    }
    // Null until the root presents the tab bar, which makes it usable as a condition to wait on.
    TabBarController* tabBar() const {
        return dynamic_cast<TabBarController*>(root()->presentedViewController());
    }
    /// The member goes to another window (the settings program's) and comes back.
    static void leaveAndComeBack() {
        // Both steps are needed, as going to Active from Active would be no change of state and so
        // no return.
        ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
        ui::Application::shared().setApplicationState(ui::Application::State::Active);
    }
};

TEST_F(BiometricFlowTest, SessionRequestsCarryTheProgramAndReportTheServicesError) {
    const Program program = seededProgram(101);
    BiometricAPI api(APIClientV2::shared());
    bool settled = false;
    // The handler given to ensure runs on success and on failure, so settled only says that the
    // request is over; what was sent is checked from the recorded bodies. Waiting between the two
    // calls fixes their order in that list.
    api.enableProtectedSession(program).ensure([&] { settled = true; });
    ASSERT_TRUE(waitFor([&] { return settled; }));
    settled = false;
    api.disableProtectedSession(program).ensure([&] { settled = true; });
    ASSERT_TRUE(waitFor([&] { return settled; }));
    const QList<QJsonObject> protections = protectionRequests();
    ASSERT_EQ(protections.size(), 2);
    EXPECT_EQ(protections[0], (QJsonObject{{u"program_id"_qs, 101}, {u"protected"_qs, true}}));
    EXPECT_EQ(protections[1], (QJsonObject{{u"program_id"_qs, 101}, {u"protected"_qs, false}}));

    service().route("POST", "/api/v2/sessions/validate", [](const testservice::RecordedRequest&) {
        return testsupport::answer(422, R"({"errors":[{"title":"Wrong password","code":7}]})");
    });
    std::optional<ZRAPIError> failure;
    api.validatePassword(program, u" pass word "_qs)
        .catchError([&](const std::exception_ptr& error) {
            failure = async::errorAs<ZRAPIError>(error);
            settled = true;
        });
    // The flag is lowered after the call was made, which relies on the error handler running
    // later, inside waitFor.
    settled = false;
    ASSERT_TRUE(waitFor([&] { return settled; }));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), u"Wrong password"_qs);
    EXPECT_EQ(failure->code(), 7);
    const auto checks = service().requestsTo("POST", "/api/v2/sessions/validate");
    ASSERT_EQ(checks.size(), 1u);
    // The password goes as typed, under "program" (not "program_id").
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(checks[0].body)).object(),
              (QJsonObject{{u"program"_qs, 101}, {u"password"_qs, u" pass word "_qs}}));
    // A refusal of these paths never ends the session by itself.
    EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
}

// The offer from the settings screen (no sheet) over each answer of the reader and service.
TEST_F(BiometricFlowTest, OfferStepsEndInTheirEvents) {
    // One run of the offer. The answers list the alerts in the order they appear, each with the
    // button tapped, and protections counts the PUT requests sent, failed ones included.
    struct Case {
        const char* name;
        Script script;
        int protectionFailures; // PUT "sessions" fails this often (-1: always)
        std::vector<std::pair<QString, QString>> answers;
        bool configured;
        QStringList events;
        int protections;
    };
    const QString prompt = u"Use fingerprint to verify"_qs;
    const QString handshake = u"Handshake Request Failed"_qs;
    const QString display = u"BiometricEnable:display"_qs;
    const QString success = u"Settings:BiometricOn:success"_qs;
    const QString error = u"Settings:BiometricOn:error"_qs;
    const QString later = u"BiometricPrompt:remindLater"_qs;
    Script match;
    Script silent;
    // No result ever arrives, so the prompt stays up until the member cancels it.
    silent.laterResult = QString();
    Script unplugged;
    unplugged.laterResult = u"verify-disconnected"_qs;
    Script nothingEnrolled;
    nothingEnrolled.enrolledFingers.clear();
    Script absent;
    absent.present = false;
    // Without a finger or a reader the offer stops before the prompt, so there is no display event
    // and no PUT. In the retry case the first PUT fails and gives error, then Retry sends a second
    // that gives success: two requests but a single display, as the finger is not asked for again.
    const Case cases[] = {
        {"match", match, 0, {}, true, {display, success}, 1},
        {"nothing enrolled",
         nothingEnrolled,
         0,
         {{u"Setup biometric login"_qs, u"Not now"_qs}},
         false,
         {later},
         0},
        {"reader absent",
         absent,
         0,
         {{u"Grant FaceID Access"_qs, u"Not now"_qs}},
         false,
         {later},
         0},
        {"member cancels",
         silent,
         0,
         {{prompt, u"Cancel"_qs}},
         false,
         {display, u"Settings:BiometricOn:cancel"_qs},
         0},
        {"reader unplugged", unplugged, 0, {}, false, {display, error}, 0},
        {"service fails, retry",
         match,
         1,
         {{handshake, u"Retry"_qs}},
         true,
         {display, error, success},
         2},
        {"service fails, not now",
         match,
         -1,
         {{handshake, u"Not now"_qs}},
         false,
         {display, error, later},
         1},
    };
    showPlainWindow();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        reader().setScript(test.script);
        // All cases share one window, session and service, so the configured programs, requests,
        // failures and event mark are set back before each. A failure with times of -1 would
        // otherwise reach any case placed after it.
        SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({});
        service().clearRequests();
        service().clearFailures();
        if (test.protectionFailures) {
            Failure failure;
            failure.times = test.protectionFailures;
            service().fail("PUT", "/api/v2/sessions", failure);
        }
        markEvents();
        // A list and not a flag, so that a completion called twice shows up in the comparison.
        std::vector<bool> completions;
        // The first argument of offerBiometrics skips the sheet and goes straight to the
        // capability check; the alerts in answers come from later steps.
        makeController(true)->offerBiometrics(
            true, [&](bool configured) { completions.push_back(configured); });
        for (const auto& [title, action] : test.answers)
            ASSERT_TRUE(answerAlert(title, action)) << title.toStdString();
        ASSERT_TRUE(waitFor([&] { return !completions.empty(); }));
        EXPECT_EQ(completions, std::vector<bool>{test.configured});
        EXPECT_EQ(SessionCache::sharedInstance().programIdsWithBiometricsConfigured().contains(101),
                  test.configured);
        ASSERT_TRUE(waitForEvents(test.events.size()));
        EXPECT_EQ(sorted(biometricEventNames()), sorted(test.events));
        for (const auto& [name, properties] : biometricEvents()) {
            EXPECT_EQ(properties.value(u"location"_qs), u"organization_menu"_qs)
                << name.toStdString();
            // Only a failure from the service has to carry a code and a type here. The unplugged
            // reader also ends in error but has no protectionFailures, so it is not held to this.
            if (name == error && test.protectionFailures) {
                EXPECT_TRUE(properties.contains(u"status_code"_qs));
                EXPECT_FALSE(properties.value(u"error_type"_qs).toString().isEmpty());
            }
        }
        EXPECT_EQ(protectionRequests().size(), test.protections);
        for (const QJsonObject& body : protectionRequests())
            EXPECT_EQ(body, (QJsonObject{{u"program_id"_qs, 101}, {u"protected"_qs, true}}));
        // The alert has to be gone before the next case presents its own on the same root.
        ASSERT_TRUE(waitFor(
            [&] { return !delegate->window()->rootViewController()->presentedViewController(); }));
    }
    // The last case does not succeed, so this toast is left over from an earlier one that did.
    EXPECT_TRUE(ZRStatusAlertController::shared().floatingAnimating());
    EXPECT_EQ(ZRStatusAlertController::shared().floatingAlertView()->messageLabel()->text(),
              u"Touch ID enabled."_qs);
}

// A failure the member did not cause restarts the offer twice at most: here the reader locks
// out after five failed matches, and the desktop has no passcode to lift the lock-out.
TEST_F(BiometricFlowTest, RecurringFailureEndsAfterTwoRestarts) {
    scriptReader(u"verify-no-match"_qs);
    showPlainWindow();
    std::vector<bool> completions;
    makeController(false)->offerBiometrics(
        true, [&](bool configured) { completions.push_back(configured); });
    // Eight completions and not one: the callback also runs for failures that do not end the
    // offer. The queued calls are then run down so that a ninth would show in the comparison.
    ASSERT_TRUE(waitFor([&] { return completions.size() == 8; }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(completions, std::vector<bool>(8, false));
    ASSERT_TRUE(waitForEvents(13));
    const QStringList names = biometricEventNames();
    // Five displays and eight errors make up the 13 events waited for, so three of the errors came
    // without a display of their own.
    EXPECT_EQ(names.count(u"BiometricEnable:display"_qs), 5);
    EXPECT_EQ(names.count(u"BiometricEnable:error"_qs), 8);
    EXPECT_EQ(biometricEvents().back().second.value(u"status_code"_qs), -5);
    // However often the callback ran, the flow leaves for the tab bar once.
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::tabBar)});
    EXPECT_EQ(ZRStatusAlertController::shared().floatingAlertView()->messageLabel()->text(),
              u"This device has no passcode"_qs);
}

TEST_F(BiometricFlowTest, TurnOffAsksThenLiftsTheProtection) {
    showPlainWindow();
    // The order matters: the denied programs are not cleared between rounds, so confirming first
    // would leave 101 among them when Cancel is checked. The requests are not cleared either, so
    // the single PUT found at the end shows that Cancel sent none.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({101});
        markEvents();
        std::optional<bool> turnedOff;
        makeController(true)->disableBiometrics([&](bool off) { turnedOff = off; });
        ui::AlertController* alert = waitForAlert(u"Turn off Touch ID"_qs);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message(), u"Are you sure you want to turn off Touch ID login?"_qs);
        EXPECT_EQ(actionTitles(*alert), (QStringList{u"Turn Off"_qs, u"Cancel"_qs}));
        ASSERT_TRUE(answerAlert(alert->title(), confirm ? u"Turn Off"_qs : u"Cancel"_qs));
        ASSERT_TRUE(waitFor([&] { return turnedOff.has_value(); }));
        EXPECT_EQ(*turnedOff, confirm);
        const SessionCache& session = SessionCache::sharedInstance();
        EXPECT_EQ(session.programIdsWithBiometricsConfigured().contains(101), !confirm);
        // Turning off also marks the program as denied, the mark that No thanks leaves after
        // sign-in.
        EXPECT_EQ(session.programIdsWithBiometricsDenied().contains(101), confirm);
        ASSERT_TRUE(waitForEvents(1));
        EXPECT_EQ(biometricEventNames(), QStringList{confirm ? u"Settings:BiometricOff:success"_qs
                                                             : u"Settings:BiometricOff:cancel"_qs});
    }
    const QList<QJsonObject> protections = protectionRequests();
    ASSERT_EQ(protections.size(), 1);
    EXPECT_EQ(protections[0], (QJsonObject{{u"program_id"_qs, 101}, {u"protected"_qs, false}}));
    EXPECT_EQ(ZRStatusAlertController::shared().floatingAlertView()->messageLabel()->text(),
              u"Touch ID disabled."_qs);
}

// After the member refresh the root offers unlock; accepting it protects the session and
// brings up the signed-in interface.
TEST_F(BiometricFlowTest, OfferAfterSignInEndsInTheTabBar) {
    startSignedIn();
    ui::AlertController* sheet = waitForAlert(u"Touch Id for Northwind Voices"_qs);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(dynamic_cast<EnableBiometricsAlertController*>(sheet));
    EXPECT_EQ(sheet->preferredStyle(), ui::AlertController::Style::ActionSheet);
    EXPECT_EQ(sheet->message(), u"Would you like to enable Touch ID for easy access"_qs);
    EXPECT_EQ(actionTitles(*sheet),
              (QStringList{u"Enable Touch ID"_qs, u"Remind Me Later"_qs, u"No thanks"_qs}));
    // No second offer while this one is on screen.
    EXPECT_FALSE(router->navigate(Destination::enableBiometrics));
    ASSERT_TRUE(answerAlert(sheet->title(), u"Enable Touch ID"_qs));
    // The checks of the session and the request need no wait of their own, because the tab bar is
    // expected only after the protection has succeeded.
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(SessionCache::sharedInstance().programIdsWithBiometricsConfigured(),
              std::set<qint64>{101});
    EXPECT_EQ(protectionRequests().size(), 1);
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(sorted(biometricEventNames()),
              sorted({u"BiometricPrompt:display"_qs, u"BiometricPrompt:enable"_qs,
                      u"BiometricEnable:display"_qs, u"BiometricEnable:success"_qs}));
    for (const auto& [name, properties] : biometricEvents()) {
        EXPECT_EQ(properties.value(u"location"_qs), u"sign_in"_qs);
        EXPECT_EQ(properties.value(u"context"_qs), u"touch"_qs);
    }
    EXPECT_FALSE(BiometricModuleController::shouldOfferBiometrics());
}

TEST_F(BiometricFlowTest, DeclinedAndPostponedOffersLeaveForTheTabBar) {
    // Declining goes first because the postponed round leaves biometricConfigLaunchedInApp true,
    // and nothing in the loop resets that flag.
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline);
        // The denial of the first round would otherwise keep the second from being offered
        // anything.
        SessionCache::sharedInstance().setProgramIdsWithBiometricsDenied({});
        markEvents();
        startSignedIn();
        const QString title = u"Touch Id for Northwind Voices"_qs;
        ASSERT_TRUE(answerAlert(title, decline ? u"No thanks"_qs : u"Remind Me Later"_qs));
        ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
        ASSERT_TRUE(waitForEvents(2));
        EXPECT_EQ(sorted(biometricEventNames()),
                  sorted({u"BiometricPrompt:display"_qs,
                          decline ? u"BiometricPrompt:no"_qs : u"BiometricPrompt:remindLater"_qs}));
        // No thanks ends the offers for this program; Remind Me Later leaves it open to be asked
        // again.
        EXPECT_EQ(SessionCache::sharedInstance().programIdsWithBiometricsDenied().contains(101),
                  decline);
        EXPECT_EQ(BiometricModuleController::shouldOfferBiometrics(), !decline);
        EXPECT_EQ(makeController(false)->biometricConfigLaunchedInApp(), !decline);
        EXPECT_TRUE(protectionRequests().isEmpty());
    }
}

// "Go to settings" where the desktop has a settings program: it opens the users panel, where a
// fingerprint is enrolled, and the offer waits for the member to come back, then runs again
// without its sheet. Where the desktop has none, "Not now" alone.
TEST_F(BiometricFlowTest, GoToSettingsOpensTheUsersPanelAndTheOfferGoesOnOnReturn) {
    const QString title = u"Setup biometric login"_qs;
    const QString goToSettings = u"Go to settings"_qs;
    // With no finger enrolled the reader reports no biometry, so the sheet names none.
    const QString sheet = u"Biometric Login for Northwind Voices"_qs;
    Script nothingEnrolled;
    nothingEnrolled.enrolledFingers.clear();
    reader().setScript(nothingEnrolled);
    showPlainWindow();
    // An activation still on its way could look like the member's return and set off the waiting
    // offer too early.
    ASSERT_TRUE(waitFor([] {
        return ui::Application::shared().applicationState() == ui::Application::State::Active;
    }));
    std::vector<bool> completions;
    // Held as the router holds the newest.
    std::shared_ptr<BiometricModuleController> controller;
    // Passing false shows the sheet first; the lambda accepts it and returns with the flow at its
    // next step. Each call replaces the held controller, so the one from the offer before is let
    // go.
    const auto offer = [&] {
        controller = makeController(false);
        controller->offerBiometrics(false,
                                    [&](bool configured) { completions.push_back(configured); });
        return answerAlert(sheet, u"Enable biometric login"_qs);
    };

    ASSERT_TRUE(offer());
    ui::AlertController* alert = waitForAlert(title);
    ASSERT_TRUE(alert);
    EXPECT_EQ(actionTitles(*alert), QStringList{u"Not now"_qs});
    ASSERT_TRUE(answerAlert(title, u"Not now"_qs));
    ASSERT_TRUE(waitFor([&] { return completions.size() == 1; }));
    ASSERT_TRUE(waitForQueuedCalls());
    // Events of this round that are still being queued would otherwise land after the mark set for
    // the next one.
    ASSERT_TRUE(waitForTrackedEvents());

    // By a click: GNOME's panel opens; the member enrolls a finger there and comes back.
    settingsPrograms->install(u"gnome-control-center"_qs);
    router->destinations.clear();
    markEvents();
    ASSERT_TRUE(offer());
    alert = waitForAlert(title);
    ASSERT_TRUE(alert);
    EXPECT_EQ(actionTitles(*alert), (QStringList{u"Not now"_qs, goToSettings}));
    ASSERT_TRUE(answerAlert(title, goToSettings));
    ASSERT_TRUE(waitFor([&] { return settingsPrograms->runs().size() == 1; }));
    EXPECT_EQ(settingsPrograms->runs(), QStringList{u"gnome-control-center users"_qs});
    ASSERT_TRUE(waitFor([&] { return completions.size() == 2; }));
    // Opening the panel already completes the offer with false, and the run after the return
    // completes it again. With the Not now round the list grows to false, false, true.
    EXPECT_FALSE(completions[1]);
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(router->destinations.empty()) << "the offer waits for the member";
    // Stands for the enrolment in the panel: the reader now has a finger and will match it.
    scriptReader(u"verify-match"_qs);
    leaveAndComeBack();
    ASSERT_TRUE(waitFor([&] { return completions.size() == 3; }));
    EXPECT_TRUE(completions[2]);
    EXPECT_EQ(SessionCache::sharedInstance().programIdsWithBiometricsConfigured(),
              std::set<qint64>{101});
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::tabBar)});
    ASSERT_TRUE(waitForEvents(5));
    // The first pass gives the prompt's display and enable and then an error for the missing
    // finger; the second adds display and success but no prompt event, since it shows no sheet.
    EXPECT_EQ(sorted(biometricEventNames()),
              sorted({u"BiometricPrompt:display"_qs, u"BiometricPrompt:enable"_qs,
                      u"BiometricEnable:error"_qs, u"BiometricEnable:display"_qs,
                      u"BiometricEnable:success"_qs}));
    leaveAndComeBack();
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(completions.size(), 3u) << "one return, one run";

    // By the keyboard, on KDE with both programs installed: KDE's panel opens. The member comes
    // back without a finger enrolled: the alert again, and "Not now" ends the offer.
    SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({});
    reader().setScript(nothingEnrolled);
    settingsPrograms->install(u"systemsettings"_qs);
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    // Both programs are installed by now, so the desktop's name decides which one is run. The
    // variable belongs to the whole process and is put back once the run is recorded.
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    completions.clear();
    ASSERT_TRUE(offer());
    alert = waitForAlert(title);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(waitFor([&] { return !alert->isBeingPresented(); }));
    ui::Control* button = alert->buttonFor(alert->actions().back().get());
    ui::Window* window = delegate->window();
    // A key sent with sendEvent is delivered before the call returns, so the focus can be read
    // straight after each press.
    const auto press = [window](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    };
    // Tab is pressed until the button has the focus, without assuming where it starts. The limit
    // of four ends the loop if the button is never reached, and the next check then fails.
    for (int presses = 0; presses < 4 && window->keyboardFocus().focusedView() != button; ++presses)
        press(Qt::Key_Tab);
    ASSERT_EQ(window->keyboardFocus().focusedView(), button);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return settingsPrograms->runs().size() == 2; }));
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    EXPECT_EQ(settingsPrograms->runs().back(), u"systemsettings kcm_users"_qs);
    ASSERT_TRUE(waitFor([&] { return completions.size() == 1; }));
    ASSERT_TRUE(waitForQueuedCalls());
    // The finger is still missing, so the run after the return stops at the same alert, with no
    // sheet to accept first. The two completions are the opened panel and Not now, both false.
    leaveAndComeBack();
    ASSERT_TRUE(answerAlert(title, u"Not now"_qs));
    ASSERT_TRUE(waitFor([&] { return completions.size() == 2; }));
    EXPECT_EQ(completions, (std::vector<bool>{false, false}));
    EXPECT_TRUE(SessionCache::sharedInstance().programIdsWithBiometricsConfigured().empty());
}

} // namespace
