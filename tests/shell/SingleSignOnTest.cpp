// Single sign-on in a real web view against loopback pages: the organisation's page (another
// host: "localhost") sends the member to the service (127.0.0.1), which sets its session cookie
// and leads to its "/onboarding" page, where the session is taken. A page of another host that
// sets the cookie name itself signs nobody in.
#include "tests/shell/ShellEnvironment.h"

#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestServiceValues.h"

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
        service().route("GET", "/sso/northwind",
                        [serviceBase](const testservice::RecordedRequest&) {
                            return ssoPage("Signing in<script>location.href='" + serviceBase +
                                           "/sso/finish';</script>");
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
    std::string service_;
    std::string other_;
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
    ASSERT_TRUE(session.ssoCookies());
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
        ASSERT_TRUE(waitFor([&] { return !service().requestsTo("GET", landing).empty(); }));
        foundation::RunLoop::runFor(300);
        EXPECT_TRUE(router->destinations.empty());
        EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
        TearDown();
    }
}

} // namespace
