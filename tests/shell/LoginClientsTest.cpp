// The login's service clients and the e-mail confirmation screen against the test service: the
// flow requests, a token sent as one path segment, the policies, and a confirmation that signs
// in only with a session, once, when the app is active.
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "Lib/SessionCache.h"
#include "Modules/Login/AuthenticationsAPI.h"
#include "Modules/Login/ZRLoginAPI.h"
#include "Modules/Login/ZRLoginEmailConfirmationViewController.h"
#include "Modules/Login/ZRPoliciesFetcher.h"
#include "Routing/DeeplinkDetector.h"
#include "Views/FloatingAlertView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

class LoginClientsTest : public ShellTest {};

TEST_F(LoginClientsTest, FlowRequestsAndTokenPathSegments) {
    AuthenticationsAPI api(APIClientV1::shared());
    std::optional<AuthenticationsAPI::FlowResult> login;
    api.getLoginFlow(101, [&](const AuthenticationsAPI::FlowResult& result) { login = result; });
    ASSERT_TRUE(waitFor([&] { return login.has_value(); }));
    const auto* flow = std::get_if<std::shared_ptr<ZRLoginFlow>>(&*login);
    ASSERT_TRUE(flow);
    EXPECT_EQ((*flow)->stages.size(), 7u);
    EXPECT_EQ(service().requestsTo("GET", "/api/v1/authentications").back().query,
              "program_id=101");

    // The reset answer has no canvas: an empty one is added.
    std::optional<AuthenticationsAPI::FlowResult> reset;
    api.getPasswordResetFlow(101, u"reset-token-101"_qs,
                             [&](const AuthenticationsAPI::FlowResult& result) { reset = result; });
    ASSERT_TRUE(waitFor([&] { return reset.has_value(); }));
    const auto* resetFlow = std::get_if<std::shared_ptr<ZRLoginFlow>>(&*reset);
    ASSERT_TRUE(resetFlow);
    EXPECT_TRUE((*resetFlow)->defaultStageModel()->hasStage(ZRLoginFlowStage::setNewPassword));

    // A token is one path segment, whatever it holds; an unknown one is the service's error.
    std::optional<AuthenticationsAPI::FlowResult> odd;
    api.getPasswordResetFlow(101, u"../../programs?x=1#y"_qs,
                             [&](const AuthenticationsAPI::FlowResult& result) { odd = result; });
    ASSERT_TRUE(waitFor([&] { return odd.has_value(); }));
    EXPECT_TRUE(std::holds_alternative<ZRAPIError>(*odd));
    EXPECT_EQ(service().requests().back().path,
              "/api/v1/authentications/password_resets/..%2F..%2Fprograms%3Fx%3D1%23y");

    // A submission whose answer is no object completes with nothing.
    service().route("POST", "/api/odd", [](const testservice::RecordedRequest&) {
        testservice::Response response;
        response.body = "[1]";
        return response;
    });
    ZRLoginAPI submissions(APIClientUnversioned::shared());
    std::optional<ZRLoginAPI::Outcome> outcome;
    submissions.submit(u"post"_qs, u"odd"_qs, {},
                       [&](const ZRLoginAPI::Outcome& o) { outcome = o; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*outcome));
}

TEST_F(LoginClientsTest, PoliciesOfAProgram) {
    ZRPoliciesFetcher fetcher(APIClientV1::shared());
    std::optional<ZRPoliciesFetcher::Result> seeded;
    fetcher.fetchPolicies(u"101"_qs, [&](const ZRPoliciesFetcher::Result& r) { seeded = r; });
    ASSERT_TRUE(waitFor([&] { return seeded.has_value(); }));
    const auto* policies = std::get_if<PoliciesModel>(&*seeded);
    ASSERT_TRUE(policies);
    EXPECT_EQ(policies->termsHtml, u"<p>Be kind to each other.</p>"_qs);
    EXPECT_EQ(policies->privacyUrl,
              QUrl(QString::fromStdString(service().baseUrl() + "/northwind/privacy")));

    service().route("GET", "/api/v1/programs/202/policies",
                    [](const testservice::RecordedRequest&) {
                        testservice::Response response;
                        response.body = R"({"terms_format":"text","terms":"t"})";
                        return response;
                    });
    std::optional<ZRPoliciesFetcher::Result> broken;
    fetcher.fetchPolicies(u"202"_qs, [&](const ZRPoliciesFetcher::Result& r) { broken = r; });
    ASSERT_TRUE(waitFor([&] { return broken.has_value(); }));
    ASSERT_TRUE(std::holds_alternative<ZRAPIError>(*broken));
    EXPECT_EQ(std::get<ZRAPIError>(*broken).title(), u"Unexpected API Response Type"_qs);
}

class EmailConfirmationTest : public ShellTest {
protected:
    std::shared_ptr<ZRLoginEmailConfirmationViewController>
    present(const QString& token, ui::Application::State state = ui::Application::State::Active) {
        showIdleWindow();
        // The window's own activation comes first; then the state the test asks for.
        EXPECT_TRUE(waitFor([&] { return delegate->window()->isActiveWindow(); }));
        ui::Application::shared().setApplicationState(state);
        router->destinations.clear();
        router->contexts.clear();
        auto screen = std::make_shared<ZRLoginEmailConfirmationViewController>(
            QUrl(u"https://northwind.example/northwind/confirm/"_qs + token), seededProgram(101),
            router);
        root()->present(screen, false);
        return screen;
    }
    static size_t confirmations() {
        size_t count = 0;
        for (const auto& request : service().requests())
            count += request.method == "PUT" &&
                     request.path.starts_with("/api/v1/authentications/email_confirmations/");
        return count;
    }
    static QString toast() {
        return ZRStatusAlertController::shared().floatingAlertView()->messageLabel()->text();
    }
    /// A confirmation that signs nobody in: the toast, then the screen goes.
    void expectFailure(const QString& token, const QString& message) {
        present(token);
        ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() == nullptr; }));
        EXPECT_EQ(toast(), message);
        EXPECT_TRUE(router->destinations.empty());
        EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
    }
};

TEST_F(EmailConfirmationTest, ASessionSignsInAtOnce) {
    answerMemberRefresh();
    present(u"confirm-token-101"_qs);
    ASSERT_TRUE(waitFor(
        [&] { return SessionCache::sharedInstance().sessionId() == u"confirmed-session-101"_qs; }));
    EXPECT_EQ(router->destinations.front(), qint64(Destination::signedIn));
    EXPECT_EQ(SessionCache::sharedInstance().program()->programId, 101);
    EXPECT_EQ(confirmations(), 1u);
    EXPECT_TRUE(waitForTabBar());
}

// An answer without a session is a failure, not a sign-in.
TEST_F(EmailConfirmationTest, AnAnswerWithoutSessionSignsNobodyIn) {
    expectFailure(u"sessionless-token"_qs, u"There was a problem. Please try again."_qs);
}

TEST_F(EmailConfirmationTest, ARefusedTokenShowsTheServicesMessage) {
    expectFailure(u"used-token"_qs, u"This confirmation link has already been used."_qs);
}

// Opened while the app is in the background, the link is confirmed when the app becomes active,
// once: later activations send nothing again.
TEST_F(EmailConfirmationTest, ConfirmedOnceWhenTheAppBecomesActive) {
    ui::Application& application = ui::Application::shared();
    auto screen = present(u"sessionless-token"_qs, ui::Application::State::Background);
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_EQ(confirmations(), 0u);
    application.setApplicationState(ui::Application::State::Active);
    ASSERT_TRUE(waitFor([&] { return confirmations() == 1; }));
    application.setApplicationState(ui::Application::State::Background);
    application.setApplicationState(ui::Application::State::Active);
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    EXPECT_EQ(confirmations(), 1u);
}

// A token from a link is one path segment whatever it holds: an encoded "/" stays inside it,
// and a token of dots only, which would take the request to another endpoint once the path is
// resolved, is refused with the request error and nothing sent.
TEST_F(EmailConfirmationTest, ALinkTokenIsOnePathSegmentOrNothingIsSent) {
    struct Case {
        const char* segment;      // as the link's path holds it
        const char* reset;        // the reset request's last segment; none: nothing is sent
        const char* confirmation; // the same for the confirmation
    };
    const Case cases[] = {
        {".", nullptr, nullptr},
        {"..", nullptr, nullptr},
        {"...", nullptr, nullptr},
        {"%2E%2E", nullptr, nullptr},
        {"a%2Fb%2Fc", "a%2Fb%2Fc", "a%2Fb%2Fc"},
        {"a/b", "a", "b"},
        {"caf%C3%A9-token", "caf%C3%A9-token", "caf%C3%A9-token"},
    };
    const auto sent = [](const char* method) {
        std::vector<std::string> paths;
        for (const auto& request : service().requests()) {
            if (request.method == method && request.path.starts_with("/api/v1/authentications"))
                paths.push_back(request.path);
        }
        return paths;
    };
    const auto expected = [](const char* prefix, const char* segment) {
        return segment ? std::vector<std::string>{std::string(prefix) + segment}
                       : std::vector<std::string>{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        const QString segment = QString::fromLatin1(c.segment);
        service().clearRequests();
        showIdleWindow();
        const std::optional<DeeplinkType> reset = DeeplinkDetector::parseUniversalLink(
            QUrl(u"https://app.ferrolin.example/northwind/password_resets/"_qs + segment));
        ASSERT_TRUE(reset && reset->kind == DeeplinkType::Kind::setPassword);
        ASSERT_TRUE(router->navigate(
            Destination::login,
            ApplicationRouterTypedContext{{Key::program, seededProgram(101)},
                                          {Key::resetPasswordToken, reset->token}}));
        // An answered token is sent once; a refused one is refused on a later turn, before the
        // refusal asked for below.
        if (c.reset) {
            ASSERT_TRUE(waitFor([&] { return !sent("GET").empty(); }));
        }
        if (!c.reset) {
            // The error the screens show for a refused token.
            std::optional<AuthenticationsAPI::FlowResult> refused;
            AuthenticationsAPI(APIClientV1::shared())
                .getPasswordResetFlow(
                    101, reset->token,
                    [&](const AuthenticationsAPI::FlowResult& result) { refused = result; });
            ASSERT_TRUE(waitFor([&] { return refused.has_value(); }));
            const auto* error = std::get_if<ZRAPIError>(&*refused);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->title(), u"Unexpected API Request Parameters"_qs);
        }
        EXPECT_EQ(sent("GET"), expected("/api/v1/authentications/password_resets/", c.reset));

        service().clearRequests();
        present(segment);
        ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() == nullptr; }));
        EXPECT_EQ(sent("PUT"),
                  expected("/api/v1/authentications/email_confirmations/", c.confirmation));
    }
}

} // namespace
