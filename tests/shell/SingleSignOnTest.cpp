// Single sign-on in a real web view against loopback pages: the organisation's page (another
// host: "localhost") sends the member to the service (127.0.0.1), which sets its session cookie
// and leads to its "/onboarding" page, where the session is taken. A page of another host that
// sets the cookie name itself signs nobody in. A page whose server asks for the member's
// Windows login gets the authentication prompt. (NTLM itself needs a Windows domain; the web
// engine raises the same challenge for Basic authentication, which the loopback page asks.)
#include "tests/shell/ShellEnvironment.h"

#include "Controllers/AuthenticationChallengeController.h"
#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Lib/SessionCache.h"
#include "Views/ZRSpinner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/webview/WebView.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QTimer>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;

namespace {

testservice::Response ssoPage(const std::string& html) {
    return testsupport::answer(200, "<html><body>" + html + "</body></html>",
                               "text/html; charset=utf-8");
}

class SingleSignOnTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const std::string port = std::to_string(service().port());
        service_ = "http://127.0.0.1:" + port;
        other_ = "http://localhost:" + port;
        const std::string serviceBase = service_;
        const std::string otherBase = other_;
        // The organisation's page keeps a session of its own in a cookie of its host.
        service().route("GET", "/sso/northwind",
                        [serviceBase](const testservice::RecordedRequest&) {
                            return ssoPage("Signing in<script>"
                                           "document.cookie='idp_session=idp-1; path=/';"
                                           "location.href='" +
                                           serviceBase + "/sso/finish';</script>");
                        });
        service().route("GET", "/sso/finish", [](const testservice::RecordedRequest&) {
            return testsupport::answer(302, "", "text/html",
                                       {{"Location", "/northwind/onboarding"},
                                        {"Set-Cookie", "_zra_session_id=sso-session-101; Path=/"}});
        });
        service().route("GET", "/northwind/onboarding",
                        [](const testservice::RecordedRequest&) { return ssoPage("Welcome"); });
        service().route("GET", "/onboarding", [](const testservice::RecordedRequest&) {
            return ssoPage("Foreign welcome");
        });
        // Sets a cookie of the session's name on its own host, then goes to an onboarding page.
        service().route("GET", "/forged/(own|service)",
                        [otherBase, serviceBase](const testservice::RecordedRequest& r) {
                            const std::string target = r.path == "/forged/own"
                                                           ? otherBase + "/onboarding"
                                                           : serviceBase + "/northwind/onboarding";
                            return ssoPage(
                                "<script>document.cookie='_zra_session_id=forged; path=/';"
                                "location.href='" +
                                target + "';</script>");
                        });
    }
    SsoViewController* open(const std::string& url) {
        showIdleWindow();
        auto screen = std::make_shared<SsoViewController>(QUrl(QString::fromStdString(url)),
                                                          seededProgram(101), router);
        root()->present(std::make_shared<ui::NavigationController>(screen), false);
        return screen.get();
    }
    /// Answers the next authentication prompt, once it shows, with the fields filled and the
    /// action titled `action` tapped. It works from timer events: while the member is asked,
    /// the page waits in an event loop of its own, under which the test's own waiting is held.
    void answerNextPrompt(const QString& action, const QString& user, const QString& password) {
        promptMessage_.clear();
        promptAnswerer_.disconnect();
        promptAnswerer_.setInterval(20);
        QObject::connect(&promptAnswerer_, &QTimer::timeout, [this, action, user, password] {
            ui::Window* window = ui::Application::shared().keyWindow();
            auto* alert =
                window ? dynamic_cast<AuthenticationChallengeController*>(
                             ui::ViewController::topMostVisible(window->rootViewController()))
                       : nullptr;
            if (!alert || !alert->isAppeared())
                return;
            promptAnswerer_.stop();
            promptMessage_ = alert->message();
            spinnerShownWithPrompt_ = ui::ProgressHUD::isVisible();
            alert->textFields()[0]->setText(user);
            alert->textFields()[1]->setText(password);
            for (const auto& candidate : alert->actions())
                if (candidate->title() == action)
                    testsupport::tap(*window, *alert->buttonFor(candidate.get()));
        });
        promptAnswerer_.start();
    }
    /// The text of the page that the screen's web view shows.
    QString pageText(SsoViewController* screen) {
        QString text;
        screen->ssoView()->webView()->evaluateJavaScript(
            u"document.body.innerText"_qs,
            [&](const QVariant& result) { text = result.toString(); });
        EXPECT_TRUE(waitFor([&] { return !text.isEmpty(); }));
        return text;
    }
    std::string service_;
    std::string other_;
    QTimer promptAnswerer_;
    QString promptMessage_;
    bool spinnerShownWithPrompt_ = true;
};

TEST_F(SingleSignOnTest, TheSessionIsTakenAtTheServicesOnboarding) {
    answerMemberRefresh();
    SsoViewController* screen = open(other_ + "/sso/northwind");
    EXPECT_FALSE(screen->navigationItem().leftBarButtonItems().empty());
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    EXPECT_EQ(router->destinations.front(), qint64(Destination::signedIn));
    const SessionCache& session = SessionCache::sharedInstance();
    EXPECT_EQ(session.sessionId(), u"sso-session-101"_qs);
    EXPECT_TRUE(session.ssoSession());
    // Only the service's own cookies start later web screens; the organisation's stay behind.
    ASSERT_TRUE(session.ssoCookies());
    ASSERT_EQ(session.ssoCookies()->size(), 1);
    EXPECT_EQ(session.ssoCookies()->front().name, u"_zra_session_id"_qs);
    // The onboarding page itself was never loaded.
    EXPECT_TRUE(service().requestsTo("GET", "/northwind/onboarding").empty());
    EXPECT_TRUE(waitForTabBar());
}

TEST_F(SingleSignOnTest, AForeignPageCannotSignAnybodyIn) {
    for (const char* path : {"/forged/own", "/forged/service"}) {
        SCOPED_TRACE(path);
        SetUp();
        open(other_ + path);
        const std::string landing =
            std::string(path) == "/forged/own" ? "/onboarding" : "/northwind/onboarding";
        // The app judges a navigation before the page asks for it: the landing page asked
        // for means the judgement is made, and what it queued has run after these calls.
        ASSERT_TRUE(waitFor([&] { return !service().requestsTo("GET", landing).empty(); }));
        ASSERT_TRUE(waitForQueuedCalls());
        EXPECT_TRUE(router->destinations.empty());
        EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
        TearDown();
    }
}

TEST_F(SingleSignOnTest, TheWindowsLoginPromptAnswersThePagesChallenge) {
    service().route("GET", "/adfs/ls/wia",
                    testsupport::basicProtectedPage("NORTHWIND", "corp\\ann", "pw",
                                                    "<html><body>Northwind portal</body></html>"));
    const std::string signedIn = "Basic " + QByteArray("corp\\ann:pw").toBase64().toStdString();
    const auto sentTheCredential = [&] {
        for (const auto& received : service().requestsTo("GET", "/adfs/ls/wia"))
            if (received.header("Authorization") == signedIn)
                return true;
        return false;
    };

    // Cancelled: the page is not loaded and the screen stays, usable.
    answerNextPrompt(u"Cancel"_qs, u"corp\\ann"_qs, u"pw"_qs);
    SsoViewController* screen = open(other_ + "/adfs/ls/wia");
    ASSERT_TRUE(waitFor([&] { return !promptMessage_.isEmpty(); }));
    EXPECT_EQ(promptMessage_, u"Please enter your login credentials\nlocalhost"_qs);
    EXPECT_FALSE(spinnerShownWithPrompt_) << "the spinner would cover the prompt";
    ASSERT_TRUE(waitFor([&] { return !screen->ssoView()->webView()->isLoading(); }));
    EXPECT_FALSE(sentTheCredential());
    EXPECT_EQ(pageText(screen), u"Not signed in"_qs);
    EXPECT_TRUE(screen->isAppeared());
    EXPECT_TRUE(router->destinations.empty());

    // Asked again, the member signs in: the page loads with the credential.
    answerNextPrompt(u"OK"_qs, u"corp\\ann"_qs, u"pw"_qs);
    screen->loadPage();
    ASSERT_TRUE(waitFor([&] { return sentTheCredential(); }));
    ASSERT_TRUE(waitFor([&] { return !screen->ssoView()->webView()->isLoading(); }));
    EXPECT_EQ(pageText(screen), u"Northwind portal"_qs);
    EXPECT_TRUE(screen->isAppeared());
}

} // namespace
