// The lock screen over the app for a member who turned biometric unlock on: the automatic
// check when it appears and on return to the foreground, the password panel and its answers,
// the sign-out, a lock that stays closed when the reader cannot be reached, and the turn-off.
#include "tests/shell/BiometricFixture.h"

#include "Application/TabBarController.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricLoginViewController.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineEdit>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;

namespace {

class BiometricLoginTest : public BiometricTest {
protected:
    /// A member with unlock on starts the app: the refresh brings up the lock screen.
    BiometricLoginViewController* startLocked() {
        SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({101});
        answerMemberships();
        showWindow();
        BiometricLoginViewController* lock = nullptr;
        EXPECT_TRUE(waitFor([&] {
            lock = dynamic_cast<BiometricLoginViewController*>(root()->presentedViewController());
            return lock != nullptr;
        }));
        return lock;
    }
    TabBarController* tabBar() const {
        return dynamic_cast<TabBarController*>(root()->presentedViewController());
    }
    void tap(ui::Control* control) { testsupport::tap(*delegate->window(), *control); }
    static void type(BiometricLoginViewController* lock, const QString& text) {
        lock->passwordTextField()->lineEdit()->clear();
        lock->passwordTextField()->lineEdit()->insert(text);
    }
    /// Answers the password check with `status` and the error `code` titled `title`.
    static void answerPasswordCheck(int status, int code, const QString& title) {
        const std::string body =
            QJsonDocument(QJsonObject{{u"errors"_qs, QJsonArray{QJsonObject{{u"title"_qs, title},
                                                                            {u"code"_qs, code}}}}})
                .toJson()
                .toStdString();
        service().route("POST", "/api/v2/sessions/validate",
                        [status, body](const testservice::RecordedRequest&) {
                            return testsupport::answer(status, body);
                        });
    }
    static int claims() { return reader().calls().count(u"Claim"_qs); }
    /// Cancels the running check in its prompt and waits until the screen may check again.
    bool cancelCheck(BiometricLoginViewController* lock) {
        return answerAlert(u"Use fingerprint to verify"_qs, u"Cancel"_qs) &&
               waitFor([&] { return lock->performAuth(); });
    }
    /// The return key in the password field.
    static void pressReturn(BiometricLoginViewController* lock) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(lock->passwordTextField()->lineEdit(), &press);
    }
};

TEST_F(BiometricLoginTest, AMatchingFingerOpensTheApp) {
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->continueWithBiometricButton()->title(), u"Continue with Touch ID"_qs);
    EXPECT_EQ(lock->switchMethodButton()->title(), u"Use password"_qs);
    EXPECT_EQ(lock->conventionalLoginButton()->title(), u"Login with another account"_qs);
    EXPECT_EQ(lock->programLabel()->text(), u"Northwind Voices"_qs);
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(claims(), 1);
    EXPECT_TRUE(protectionRequests().isEmpty());
    EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
}

TEST_F(BiometricLoginTest, ACancelledCheckKeepsTheLockAndTheButtonChecksAgain) {
    scriptReader(QString()); // the reader waits for a finger
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    ASSERT_TRUE(waitForAlert(u"Use fingerprint to verify"_qs));
    // No second lock over the prompt of the first.
    EXPECT_FALSE(router->navigate(Destination::biometricLogin));
    ASSERT_TRUE(cancelCheck(lock));
    EXPECT_FALSE(lock->isPasswordMode());
    EXPECT_EQ(root()->presentedViewController(), lock);
    // Another appearance while a check runs starts nothing; the button starts a new one.
    scriptReader(u"verify-match"_qs);
    tap(lock->biometricButton());
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(claims(), 2);
}

TEST_F(BiometricLoginTest, ThePasswordPanelChecksThePasswordWithTheService) {
    scriptReader(QString());
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    ASSERT_TRUE(cancelCheck(lock));
    tap(lock->switchMethodButton());
    EXPECT_TRUE(lock->isPasswordMode());
    EXPECT_EQ(lock->switchMethodButton()->title(), u"Use Touch ID"_qs);
    EXPECT_EQ(lock->passwordPromptLabel()->text(), u"Continue with your password"_qs);

    // The field's bar over the keyboard is the login screens' action bar.
    auto* bar =
        dynamic_cast<ActionKeyboardAccessoryView*>(lock->passwordTextField()->inputAccessoryView());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->titleLabel()->text(), u"Continue"_qs);
    EXPECT_FALSE(bar->iconImageView()->image().isNull());

    // Blank input is never sent, neither by the return key nor by the bar.
    type(lock, u"  \t "_qs);
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_EQ(bar->titleLabel()->alpha(), ActionKeyboardAccessoryView::Constants::disabledAlpha);
    pressReturn(lock);
    bar->tapGestureHandler();
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_TRUE(service().requestsTo("POST", "/api/v2/sessions/validate").empty());

    // A wrong password: the service's title inline; the panel stays.
    answerPasswordCheck(422, 1, u"Wrong password"_qs);
    type(lock, u" secret "_qs);
    EXPECT_TRUE(bar->isEnabled());
    pressReturn(lock);
    ASSERT_TRUE(waitFor([&] { return !lock->errorView()->isHidden(); }));
    EXPECT_EQ(lock->errorLabel()->text(), u"Wrong password"_qs);
    EXPECT_TRUE(lock->isPasswordMode());
    const auto checks = service().requestsTo("POST", "/api/v2/sessions/validate");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(checks[0].body)).object(),
              (QJsonObject{{u"program"_qs, 101}, {u"password"_qs, u" secret "_qs}}));

    // The right one, sent by the bar, opens the app; the submission hid the error first.
    service().route("POST", "/api/v2/sessions/validate", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, "{}");
    });
    bar->tapGestureHandler();
    EXPECT_TRUE(lock->errorView()->isHidden());
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
}

TEST_F(BiometricLoginTest, CodeFiveAndTheSignOutButtonEndTheSession) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
        SessionCache::sharedInstance().setProgram(seededProgram(101));
        scriptReader(QString());
        BiometricLoginViewController* lock = startLocked();
        ASSERT_TRUE(lock);
        ASSERT_TRUE(cancelCheck(lock));
        if (byButton) {
            tap(lock->conventionalLoginButton());
        } else {
            answerPasswordCheck(401, 5, u"Session ended"_qs);
            tap(lock->switchMethodButton());
            type(lock, u"secret"_qs);
            lock->submitPassword();
        }
        ASSERT_TRUE(waitFor([] { return !SessionCache::sharedInstance().hasPersistedSession(); }));
        EXPECT_TRUE(SessionCache::sharedInstance().programIdsWithBiometricsConfigured().empty());
        EXPECT_NE(std::find(router->destinations.begin(), router->destinations.end(),
                            qint64(Destination::root)),
                  router->destinations.end());
        EXPECT_EQ(tabBar(), nullptr);
        service().clearRequests();
    }
}

// A lock the member turned on stays closed without a reader: only the password opens it.
TEST_F(BiometricLoginTest, WithoutTheReaderOnlyThePasswordOpensTheLock) {
    Script absent;
    absent.present = false;
    reader().setScript(absent);
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->continueWithBiometricButton()->title(), u"Continue with Touch ID/Face ID"_qs);
    ui::AlertController* alert = waitForAlert(u"Setup biometric login"_qs);
    ASSERT_TRUE(alert);
    EXPECT_EQ(actionTitles(*alert), QStringList{u"Not now"_qs});
    ASSERT_TRUE(answerAlert(alert->title(), u"Not now"_qs));
    ASSERT_TRUE(waitFor([&] { return lock->isPasswordMode(); }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(root()->presentedViewController(), lock);
    EXPECT_EQ(tabBar(), nullptr);
}

// Where the desktop has a settings program, the lock's alert offers it: the check waits for the
// member to come back from it and runs again, and its verdict lands once.
TEST_F(BiometricLoginTest, BackFromTheSettingsProgramTheLockChecksAgain) {
    settingsPrograms->install(u"gnome-control-center"_qs);
    Script nothingEnrolled;
    nothingEnrolled.enrolledFingers.clear();
    reader().setScript(nothingEnrolled);
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    ASSERT_TRUE(waitFor([] {
        return ui::Application::shared().applicationState() == ui::Application::State::Active;
    }));
    ui::AlertController* alert = waitForAlert(u"Setup biometric login"_qs);
    ASSERT_TRUE(alert);
    EXPECT_EQ(actionTitles(*alert), (QStringList{u"Not now"_qs, u"Go to settings"_qs}));
    ASSERT_TRUE(answerAlert(alert->title(), u"Go to settings"_qs));
    ASSERT_TRUE(waitFor([&] { return settingsPrograms->runs().size() == 1; }));
    EXPECT_EQ(settingsPrograms->runs(), QStringList{u"gnome-control-center users"_qs});
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_FALSE(lock->performAuth()) << "the check waits";
    EXPECT_EQ(root()->presentedViewController(), lock);

    scriptReader(u"verify-match"_qs);
    ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(claims(), 1);
    const qsizetype opened = std::count(router->destinations.begin(), router->destinations.end(),
                                        qint64(Destination::tabBar));
    ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(std::count(router->destinations.begin(), router->destinations.end(),
                         qint64(Destination::tabBar)),
              opened);
    EXPECT_EQ(claims(), 1);
}

TEST_F(BiometricLoginTest, ReturningToTheForegroundChecksAgainOrLiftsAnEndedLock) {
    scriptReader(QString());
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    ASSERT_TRUE(cancelCheck(lock));
    const auto enterForeground = [] {
        foundation::NotificationCenter::defaultCenter().post(
            ui::Application::willEnterForegroundNotification);
    };
    enterForeground();
    ASSERT_TRUE(waitFor([&] { return claims() == 2; }));
    EXPECT_FALSE(lock->performAuth());
    enterForeground(); // a check runs: nothing more starts
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(claims(), 2);
    ASSERT_TRUE(cancelCheck(lock));

    // Unlock was turned off meanwhile: the lock goes away without a check.
    SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({});
    enterForeground();
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_EQ(claims(), 2);
}

TEST_F(BiometricLoginTest, ASingleSignOnMemberHasNoPasswordToSwitchTo) {
    SessionCache::sharedInstance().setSsoSession(true);
    scriptReader(QString());
    BiometricLoginViewController* lock = startLocked();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->switchMethodButton()->isHidden());
    EXPECT_EQ(lock->conventionalLoginButton()->title(), u"Sign In"_qs);
    ASSERT_TRUE(answerAlert(u"Use fingerprint to verify"_qs, u"Cancel"_qs));
}

} // namespace

namespace {

// From the signed-in app, as the settings screen asks for it: the router's turn-off lifts the
// protection and the lock no longer applies.
TEST_F(BiometricLoginTest, TurningUnlockOffThroughTheRouterEndsTheLock) {
    ASSERT_TRUE(startLocked());
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    std::optional<bool> turnedOff;
    const std::function<void(bool)> completion = [&](bool off) { turnedOff = off; };
    ASSERT_TRUE(router->navigate(
        Destination::disableBiometrics,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::completion, completion},
                                      {ApplicationRouterContextKey::triggeredFromSettings, true}}));
    ASSERT_TRUE(answerAlert(u"Turn off Touch ID"_qs, u"Turn Off"_qs));
    ASSERT_TRUE(waitFor([&] { return turnedOff.has_value(); }));
    EXPECT_TRUE(*turnedOff);
    const QList<QJsonObject> protections = protectionRequests();
    ASSERT_EQ(protections.size(), 1);
    EXPECT_EQ(protections[0], (QJsonObject{{u"program_id"_qs, 101}, {u"protected"_qs, false}}));
    EXPECT_FALSE(BiometricModuleController::isBiometricLoginEnabled(seededProgram(101)));
    EXPECT_FALSE(BiometricModuleController::shouldOfferBiometrics()); // declined now
    EXPECT_NE(tabBar(), nullptr);
}

} // namespace
