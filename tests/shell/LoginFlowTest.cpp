// The server-described sign-in flow through its real screens against the test service's seeded
// flow of program 101: sign-in, a wrong password, a locked account, registration, a forgotten
// password, a reset from a link, guest access, and the events each step reports.
#include "tests/shell/ShellEnvironment.h"

#include "Application/TabBarController.h"
#include "Lib/SessionCache.h"
#include "Models/BrandedImage.h"
#include "Models/BrandingAssetsManager.h"
#include "Modules/Login/LoginRegisterScreenController.h"
#include "Modules/Login/Views/Email/LoginEmailView.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOView.h"
#include "Modules/Login/Views/TermsTextView.h"
#include "Modules/Login/Views/ZRTwoIconTextField.h"
#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Modules/Login/ZRLoginNotificationScreenController.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/TextContrast.h"
#include "tools/test-service/ServiceUrl.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>
#include <utility>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

class LoginFlowTest : public ShellTest {
protected:
    /// The window with an idle root, then the login module of program 101 over it, on its
    /// first stage.
    ZRLoginModuleController* openLogin(const QString& token = QString(),
                                       const Program& program = seededProgram(101)) {
        showIdleWindow();
        ApplicationRouterTypedContext context{{Key::program, program}};
        if (!token.isEmpty())
            context.set(Key::resetPasswordToken, token);
        EXPECT_TRUE(router->navigate(Destination::login, context));
        EXPECT_TRUE(waitFor([&] { return module() && module()->currentScreenController; }));
        return module();
    }
    ZRLoginModuleController* module() const {
        return dynamic_cast<ZRLoginModuleController*>(root()->presentedViewController());
    }
    template <typename Screen> Screen* screen() const {
        return module() ? dynamic_cast<Screen*>(module()->currentScreenController.get()) : nullptr;
    }
    /// The queued lines of `event` once the analytics queue has written at least `count`.
    static qsizetype events(const QString& event, qsizetype count = 1) {
        EXPECT_TRUE(waitFor([&] { return queuedEvents(event).size() >= count; }));
        return queuedEvents(event).size();
    }
    template <typename Screen> Screen* waitForScreen() {
        EXPECT_TRUE(waitFor([&] { return screen<Screen>() != nullptr; }));
        return screen<Screen>();
    }
    /// The login module on its registration stage, reached from the landing screen.
    LoginRegisterScreenController* openRegistration() {
        openLogin();
        auto* landing = screen<ZRLoginLandingScreenController>();
        if (!landing)
            return nullptr;
        landing->loginEmailView()->createAccountButtonTapped();
        return waitForScreen<LoginRegisterScreenController>();
    }
    /// The JSON body of the last request to `path`.
    static QJsonObject lastBody(const std::string& method, const std::string& path) {
        const auto requests = service().requestsTo(method, path);
        return requests.empty()
                   ? QJsonObject()
                   : QJsonDocument::fromJson(QByteArray::fromStdString(requests.back().body))
                         .object();
    }
};

TEST_F(LoginFlowTest, SignInReachesTheTabBarWithTheSessionStored) {
    answerMemberRefresh();
    ZRLoginModuleController* login = openLogin();
    EXPECT_EQ(SessionCache::sharedInstance().authenticationProgram()->programId, 101);
    auto* landing = screen<ZRLoginLandingScreenController>();
    ASSERT_TRUE(landing);
    EXPECT_EQ(login->currentFlowModel->code, u"default"_qs);
    EXPECT_EQ(landing->brandLabel()->text(), u"Northwind Voices"_qs);
    EXPECT_FALSE(landing->loginEmailView()->isHidden());
    EXPECT_TRUE(landing->ssoView()->isHidden());
    EXPECT_EQ(landing->loginOptionsBar()->segmentedControl()->numberOfSegments(), 2);
    // Shown straight over the root: nothing to go back to.
    EXPECT_TRUE(landing->backButton()->isHidden());
    ASSERT_EQ(events(u"landing_display"_qs), 1);
    EXPECT_TRUE(queuedEvents(u"landing_display"_qs).front().contains(u"signin_joinnow"_qs));

    // Only the address is trimmed; the password goes as typed.
    landing->loginEmailView()->emailField()->setText(u"  demo@northwind.example \n"_qs);
    landing->loginEmailView()->passwordField()->setText(u"northwind-demo"_qs);
    landing->loginEmailView()->textFieldShouldReturn(landing->loginEmailView()->passwordField());
    ASSERT_TRUE(waitFor([&] {
        return SessionCache::sharedInstance().sessionId() == u"demo-member-session-101"_qs;
    }));
    const QJsonObject sent = lastBody("POST", "/api/authentications/sign_in");
    EXPECT_EQ(sent.value(u"email"_qs), u"demo@northwind.example"_qs);
    EXPECT_EQ(sent.value(u"program"_qs).toInt(), 101);
    EXPECT_EQ(sent.value(u"t_and_c"_qs), true);
    EXPECT_EQ(sent.value(u"token"_qs), u""_qs);
    EXPECT_EQ(SessionCache::sharedInstance().program()->programId, 101);
    EXPECT_FALSE(SessionCache::sharedInstance().ssoSession());
    EXPECT_TRUE(waitFor([&] {
        return dynamic_cast<TabBarController*>(root()->presentedViewController()) != nullptr;
    }));
    EXPECT_EQ(events(u"signin_success"_qs), 1);
    // The splash images are kept for later launches, the blurred one last.
    EXPECT_TRUE(waitFor(
        [&] { return QFile::exists(brandedFilePath(BrandedImage::splashBlurred).toLocalFile()); }));
    EXPECT_TRUE(QFile::exists(brandedFilePath(BrandedImage::splash).toLocalFile()));
}

TEST_F(LoginFlowTest, RefusedSignInsKeepTheTypedAddress) {
    openLogin();
    auto* landing = screen<ZRLoginLandingScreenController>();
    ASSERT_TRUE(landing);
    LoginEmailView* form = landing->loginEmailView();
    // Blank fields are refused before anything is sent, the address first.
    form->emailField()->setText(u"   "_qs);
    form->passwordField()->setText(QString());
    landing->didSubmitSignIn(*form->viewModel()->signInModel, form);
    EXPECT_EQ(form->errorLabel()->text(), u"The email field cannot be blank"_qs);
    form->emailField()->setText(u"demo@northwind.example"_qs);
    form->passwordField()->setText(u"   "_qs);
    landing->didSubmitSignIn(*form->viewModel()->signInModel, form);
    EXPECT_EQ(form->errorLabel()->text(), u"The password field cannot be blank"_qs);
    EXPECT_TRUE(service().requestsTo("POST", "/api/authentications/sign_in").empty());

    form->passwordField()->setText(u"wrong"_qs);
    landing->didSubmitSignIn(*form->viewModel()->signInModel, form);
    ASSERT_TRUE(waitFor([&] {
        return form->errorLabel()->text() == u"The e-mail address or password is not right."_qs;
    }));
    EXPECT_FALSE(form->errorImageView()->isHidden());
    EXPECT_EQ(form->emailField()->text(), u"demo@northwind.example"_qs);
    EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());

    // An error whose code names a stage leads to that stage instead.
    form->emailField()->setText(u"locked@northwind.example"_qs);
    landing->didSubmitSignIn(*form->viewModel()->signInModel, form);
    auto* locked = waitForScreen<ZRLoginNotificationScreenController>();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->flowModel()->code, u"423"_qs);
    EXPECT_EQ(locked->titleLabel()->text(), u"Account locked"_qs);
    EXPECT_TRUE(queuedEvents(u"signin_success"_qs).isEmpty());
}

TEST_F(LoginFlowTest, RegistrationEndsOnTheConfirmationNotice) {
    auto* registration = openRegistration();
    ASSERT_TRUE(registration);
    EXPECT_FALSE(registration->backButton()->isHidden());
    EXPECT_EQ(registration->requirementsView()->requirementsLabel()->text(),
              u"• 8 characters\n• 1 number"_qs);
    EXPECT_EQ(registration->requirementsView()->alpha(), 0);
    LoginEmailView* form = registration->loginEmailView();
    EXPECT_TRUE(form->termsTextView()->text().contains(u"terms of use"_qs));
    form->emailField()->setText(u" new@northwind.example"_qs);
    form->passwordField()->setText(u" secret 1 "_qs);
    registration->didSubmitRegistration(*form->viewModel()->createAccountModel, form);
    auto* confirmation = waitForScreen<ZRLoginNotificationScreenController>();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->flowModel()->code, u"13"_qs);
    EXPECT_EQ(confirmation->textField()->text(), u"new@northwind.example"_qs);
    EXPECT_EQ(confirmation->notificationImageView()->image().toQImage(),
              ui::Image::named(u"mailbox"_qs).toQImage());
    const QJsonObject sent = lastBody("POST", "/api/authentications/register");
    EXPECT_EQ(sent.value(u"password"_qs), u" secret 1 "_qs);
    EXPECT_EQ(events(u"register_submit"_qs), 1);
    EXPECT_EQ(events(u"register_success"_qs), 1);

    // The external help button opens its https address in the browser; the back button of a
    // notice returns to the first stage.
    QList<QUrl> opened;
    ui::Application::shared().setURLOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    confirmation->secondaryButtonTapped();
    ui::Application::shared().setURLOpener(nullptr);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(u"https://help.northwind.example/confirm-address"_qs)});
    confirmation->actionButtonTapped();
    EXPECT_TRUE(waitForScreen<ZRLoginLandingScreenController>());
}

// An address the program lookup left in the form takes the focus when the registration screen
// appears; an empty form leaves the keyboard closed.
TEST_F(LoginFlowTest, RegistrationFocusesAPrefilledAddress) {
    for (const QString& address : {u"ana@northwind.example"_qs, QString()}) {
        SCOPED_TRACE(address.toStdString());
        if (!address.isEmpty())
            SessionCache::sharedInstance().setProgramsListAPIParams(ProgramsListAPIParams(
                ZRButtonModel::fromJSON(QJsonObject{{u"button_text"_qs, u"Find"_qs}}), u"email"_qs,
                address));
        auto* registration = openRegistration();
        ASSERT_TRUE(registration);
        ASSERT_TRUE(waitFor([&] { return registration->isAppeared(); }));
        ZRTwoIconTextField* field = registration->loginEmailView()->emailField();
        EXPECT_EQ(field->text(), address);
        EXPECT_EQ(field->isFirstResponder(), !address.isEmpty());
        TearDown();
        SetUp();
    }
}

// A single-tenant app fetches the program's wallpaper before the flow. Only web addresses are
// fetched, and a server that never answers gives up after the time limit: the flow comes
// either way, with the app's own splash where no image arrived.
TEST_F(LoginFlowTest, SingleTenantWallpaperDownloads) {
    BrandingAssetsManager& branding = BrandingAssetsManager::defaultManager();
    branding.setDownloadTimeout(std::chrono::milliseconds(300));
    const std::shared_ptr<void> restore(nullptr, [&branding](void*) {
        branding.setDownloadTimeout(BrandingAssetsManager::Constants::downloadTimeout);
    });
    const QString images = QString::fromStdString(service().baseUrl()) + u"/images/"_qs;
    const QImage red = ui::Image::fromData(testsupport::imageFixture(u"red.png"_qs)).toQImage();
    const struct {
        QUrl wallpaper;
        bool arrives;
    } cases[] = {
        {QUrl(images + u"red.png"_qs), true},
        {QUrl::fromLocalFile(QString::fromUtf8(buildpaths::fixturesDir) + u"/images/red.png"_qs),
         false},
        {QUrl(images + u"silent.png"_qs), false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.wallpaper.toString().toStdString());
        testsupport::serveImageFixtures(service());
        service().fail("GET", "/images/silent.png",
                       testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 30000));
        const QImage builtIn = loadBrandedImage(BrandedImage::splash).value().toQImage();
        SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(false));
        Program program = seededProgram(101);
        program.wallpaperImageUrl = example.wallpaper;
        ZRLoginModuleController* login = openLogin(QString(), program);
        ASSERT_TRUE(login);
        ASSERT_TRUE(screen<ZRLoginLandingScreenController>());
        ASSERT_TRUE(login->programSplashImage);
        EXPECT_EQ(login->programSplashImage->toQImage(), example.arrives ? red : builtIn);
        TearDown();
        SetUp();
    }
}

TEST_F(LoginFlowTest, ForgottenPasswordSendsTheLinkAndResetSignsIn) {
    ZRLoginModuleController* login = openLogin();
    auto* landing = screen<ZRLoginLandingScreenController>();
    ASSERT_TRUE(landing);
    landing->loginEmailView()->forgotPasswordButtonTapped();
    auto* forgot = waitForScreen<ZRLoginNotificationScreenController>();
    ASSERT_TRUE(forgot);
    EXPECT_EQ(events(u"forgot_display"_qs), 1);
    EXPECT_EQ(forgot->textFieldLabel()->text(), u"Email address"_qs);
    forgot->textField()->setText(u"\t"_qs);
    forgot->actionButtonTapped();
    EXPECT_EQ(forgot->errorLabel()->text(), u"The email field cannot be blank"_qs);
    forgot->textField()->setText(u" demo@northwind.example\t"_qs);
    forgot->actionButtonTapped();
    ASSERT_TRUE(waitFor([&] {
        auto* sent = screen<ZRLoginNotificationScreenController>();
        return sent && sent->flowModel()->code == u"12"_qs;
    }));
    EXPECT_EQ(login->email, u"demo@northwind.example"_qs);
    EXPECT_EQ(events(u"forgot_success"_qs), 1);

    // The link of the e-mail restarts the module on the reset flow.
    TearDown();
    SetUp();
    answerMemberRefresh();
    openLogin(u"reset-token-101"_qs);
    auto* reset = waitForScreen<ZRLoginNotificationScreenController>();
    ASSERT_TRUE(reset);
    EXPECT_TRUE(reset->flowModel()->hasStage(ZRLoginFlowStage::setNewPassword));
    EXPECT_EQ(events(u"reset_display"_qs), 1);
    // A new password never starts with the address.
    EXPECT_TRUE(reset->textField()->text().isEmpty());
    EXPECT_TRUE(reset->textField()->isSecureTextEntry());
    EXPECT_EQ(reset->textFieldLabel()->text(), u"new password"_qs);
    reset->textField()->setText(u" n3w pass "_qs);
    reset->actionButtonTapped();
    ASSERT_TRUE(waitFor(
        [&] { return SessionCache::sharedInstance().sessionId() == u"reset-session-101"_qs; }));
    const QJsonObject sent = lastBody("PUT", "/api/authentications/password_resets/update");
    EXPECT_EQ(sent.value(u"password"_qs), u" n3w pass "_qs);
    EXPECT_EQ(sent.value(u"token"_qs), u"reset-token-101"_qs);
}

TEST_F(LoginFlowTest, OptionsBarSwitchesBetweenEmailAndSingleSignOn) {
    openLogin();
    auto* landing = screen<ZRLoginLandingScreenController>();
    ASSERT_TRUE(landing);
    landing->loginOptionsBar()->segmentedControl()->setSelectedSegmentIndex(1);
    landing->loginOptionsChanged();
    EXPECT_TRUE(landing->loginEmailView()->isHidden());
    EXPECT_FALSE(landing->ssoView()->isHidden());
    EXPECT_TRUE(landing->flowModel()->hasStage(ZRLoginFlowStage::ssoLogin));
    EXPECT_EQ(landing->ssoView()->ssoButton()->title(), u"Sign in with Northwind"_qs);
    // The module's own stage stays the one it showed.
    EXPECT_EQ(module()->currentFlowModel->code, u"default"_qs);
}

TEST_F(LoginFlowTest, GuestAccessSignsInAsGuest) {
    answerMemberRefresh();
    openLogin();
    auto* landing = screen<ZRLoginLandingScreenController>();
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->guestAccessView()->label()->text(), u"Guest access"_qs);
    landing->guestAccessView()->guestAccessButtonTapped();
    ASSERT_TRUE(waitFor(
        [&] { return SessionCache::sharedInstance().sessionId() == u"guest-session-101"_qs; }));
}

// Signed out in an app of one program, the root opens the login by itself: a flow answer that
// cannot be used leaves the login open with the error and Retry, and the flow is asked for once
// more only on each Retry, never by the root opening the login again.
TEST_F(LoginFlowTest, UnusableFlowIsAskedForAgainOnlyOnRetry) {
    using testservice::Failure;
    // A connection reset before any answer on a connection kept from an earlier request is sent
    // once more by the HTTP layer itself, as HTTP allows for a GET.
    const struct {
        const char* name;
        Failure failure;
        size_t sendsPerAsk;
    } cases[] = {
        {"server error", testsupport::failure(Failure::Kind::Status, 500), 1},
        {"malformed", testsupport::failure(Failure::Kind::Malformed), 1},
        {"empty", testsupport::failure(Failure::Kind::Empty), 1},
        {"reset", testsupport::failure(Failure::Kind::Drop), 2},
        {"no starting stage",
         testsupport::failure(Failure::Kind::Status, 200, R"({"canvas":{},"flow":[]})"), 1},
    };
    const std::string flowPath = "/api/v1/authentications";
    size_t sent = 0;
    // Whether the flow was asked for once since the last look.
    const auto askedOnce = [&](size_t sendsPerAsk) {
        const size_t before = std::exchange(sent, service().requestsTo("GET", flowPath).size());
        return sent > before && sent - before <= sendsPerAsk;
    };
    ZRStatusAlertController& alerts = ZRStatusAlertController::shared();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        sent = 0;
        SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(false));
        service().route("GET", "/api/v2/programs", [](const testservice::RecordedRequest&) {
            return testsupport::answer(
                200, R"({"programs":[{"id":"101","default_content_channel_id":"1001",)"
                     R"("slug":"northwind","name":"Northwind"}]})");
        });
        service().fail("GET", flowPath, test.failure);
        showWindow();
        ASSERT_TRUE(waitFor([&] { return alerts.bottomAlertView() != nullptr; }));
        EXPECT_EQ(alerts.bottomAlertView()->retryButton()->title(), u"RETRY"_qs);
        EXPECT_TRUE(askedOnce(test.sendsPerAsk));
        ASSERT_TRUE(module());
        EXPECT_FALSE(module()->currentScreenController);

        alerts.bottomAlertView()->callRetry();
        ASSERT_TRUE(waitFor([&] { return alerts.bottomAnimating(); }));
        EXPECT_TRUE(askedOnce(test.sendsPerAsk));

        service().clearFailures();
        alerts.bottomAlertView()->callRetry();
        ASSERT_TRUE(waitFor([&] { return module() && module()->currentScreenController; }));
        EXPECT_TRUE(askedOnce(1));
        EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::login)});
        TearDown();
    }
}

/// The texts of the sign-in forms that are faint by design, whatever the theme: the fields'
/// placeholders (and icons), the forgot-password link and the terms, each at its fixed share of
/// the form's colour. Checks those shares and gives the views that show them.
std::vector<const ui::View*> faintTexts(const ui::View& screen) {
    std::vector<const ui::View*> faint;
    const auto alphaOf = [](const ui::Color& color) { return color.toQColor().alphaF(); };
    for (const LoginEmailView* form : screen.findChildren<LoginEmailView*>()) {
        if (!form->viewModel())
            continue;
        const LoginEmailViewModel& model = *form->viewModel();
        for (const ZRTwoIconTextField* field : {form->emailField(), form->passwordField()}) {
            EXPECT_NEAR(alphaOf(field->tintColor()), 0.3, 0.01) << "the field's icons";
            EXPECT_NEAR(field->lineEdit()->palette().color(QPalette::PlaceholderText).alphaF(), 0.3,
                        0.01);
            if (field->text().isEmpty())
                faint.push_back(field);
        }
        if (model.isRegistrationStage) {
            EXPECT_NEAR(alphaOf(form->termsTextView()->model()->color), 0.6, 0.01);
            faint.push_back(form->termsTextView());
        } else {
            EXPECT_NEAR(alphaOf(form->forgotPasswordButton()->titleColor()), 0.45, 0.01);
            EXPECT_NEAR(alphaOf(*model.forgotPasswordText->runs().at(0).attributes.foregroundColor),
                        0.45, 0.01);
            faint.push_back(form->forgotPasswordButton());
        }
    }
    for (const LoginSSOView* option : screen.findChildren<LoginSSOView*>()) {
        if (!option->isVisible() || !option->termsTextView()->model())
            continue;
        EXPECT_NEAR(alphaOf(option->termsTextView()->model()->color), 0.6, 0.01);
        faint.push_back(option->termsTextView());
    }
    return faint;
}

// A password never goes into a URL; the other parameters are always the same five.
// Each seeded organisation's colours make the texts of its sign-in that they decide readable:
// titles, buttons and links in its colours and the typed text, measured as painted. The faint
// texts keep their fixed shares of the form's colour.
TEST_F(LoginFlowTest, EverySignInTextOfTheSeededThemesReads) {
    for (const qint64 id : {101, 202}) {
        ZRLoginModuleController* login = openLogin(QString(), seededProgram(id));
        ASSERT_TRUE(login);
        login->email = u"member@example.com"_qs;
        const auto measure = [&](const QString& where) {
            SCOPED_TRACE(where.toStdString());
            ui::ViewController* shown = login->currentScreenController.get();
            ASSERT_TRUE(shown);
            const std::vector<const ui::View*> faint = faintTexts(*shown->view());
            const auto isFaint = [&](const ui::View* view) {
                return std::any_of(faint.begin(), faint.end(), [view](const ui::View* text) {
                    return view == text || view->isDescendantOf(text);
                });
            };
            for (const testsupport::TextContrast& text :
                 testsupport::textsUnderContrast(*delegate->window(), *shown->view()))
                if (!isFaint(text.view))
                    ADD_FAILURE() << "program " << id << ", " << where.toStdString() << ": "
                                  << text.describe().toStdString();
        };
        for (const QString& code :
             {u"default"_qs, u"register"_qs, u"forgot"_qs, u"12"_qs, u"13"_qs, u"423"_qs}) {
            login->showStage(code);
            ASSERT_TRUE(waitFor(
                [&] { return login->currentFlowModel && login->currentFlowModel->code == code; }));
            delegate->window()->layoutIfNeeded();
            measure(code);
            if (auto* landing = screen<ZRLoginLandingScreenController>()) {
                landing->loginOptionsBar()->segmentedControl()->setSelectedSegmentIndex(1);
                landing->loginOptionsChanged();
                delegate->window()->layoutIfNeeded();
                measure(u"single sign-on"_qs);
            }
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LoginFlowTest, SubmissionParameters) {
    ZRLoginModuleController login(router, seededProgram(101), u"t"_qs);
    login.email = u"a@b.example"_qs;
    login.password = u"pw"_qs;
    const QJsonObject post = login.submissionParameters(u"post"_qs).toJsonObject();
    EXPECT_EQ(post.keys(), (QStringList{u"email"_qs, u"password"_qs, u"program"_qs, u"t_and_c"_qs,
                                        u"token"_qs}));
    EXPECT_FALSE(login.submissionParameters(u"get"_qs).toJsonObject().contains(u"password"_qs));
}

} // namespace
