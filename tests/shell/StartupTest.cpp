// The root screen's start-up decision against the test service: where a signed-in member, a
// member without a session and a failed refresh end up.
#include "tests/shell/ShellEnvironment.h"

#include "API/AssistantAPI.h"
#include "API/ContentChannelsAPI.h"
#include "API/ProfileAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/ProgramsAPI.h"
#include "API/UserMigrationService.h"
#include "Controllers/TabBarController/Tab.h"
#include "Controllers/TabBarController/TabBarController.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Lib/SessionCache.h"
#include "Models/ZRStatusAlertController.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/NetworkError.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestServiceValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using testservice::Failure;

namespace {

std::string programsAnswer(const std::vector<qint64>& ids) {
    QJsonArray programs;
    for (qint64 id : ids) {
        QJsonObject program{{u"id"_qs, QString::number(id)},
                            {u"default_content_channel_id"_qs, u"1001"_qs},
                            {u"slug"_qs, u"program-"_qs + QString::number(id)},
                            {u"name"_qs, u"Program "_qs + QString::number(id)}};
        programs.append(program);
    }
    return QJsonDocument(QJsonObject{{u"programs"_qs, programs}}).toJson().toStdString();
}

/// A member signed in to program 101, stored without its e-mail preference address (as an
/// older release stored it), so that the refresh asks the service for the program again.
void signIn() {
    SessionCache& session = SessionCache::sharedInstance();
    session.setSessionId(u"s-1"_qs);
    Program program = seededProgram(101);
    program.emailPreferenceUrl.reset();
    session.setProgram(program);
}

/// Every HTTP request fails as the session layer reports a machine that is offline.
class OfflineClient : public ZRAPIClientProtocol {
public:
    void get(const QString&, const std::optional<Parameters>&, Success, Failure failure,
             BodyConstructor) override {
        fail(failure);
    }
    void post(const QString&, const std::optional<Parameters>&, Success, Failure failure,
              BodyConstructor) override {
        fail(failure);
    }
    void put(const QString&, const std::optional<Parameters>&, Success, Failure failure,
             BodyConstructor) override {
        fail(failure);
    }
    void delete_(const QString&, const std::optional<Parameters>&, Success, Failure failure,
                 BodyConstructor) override {
        fail(failure);
    }
    void perform(const QString&, const QString&, const std::optional<Parameters>&, Success,
                 Failure failure, BodyConstructor) override {
        fail(failure);
    }

private:
    static void fail(const Failure& failure) {
        foundation::DispatchQueue::main().async([failure] {
            failure(
                ZRAPIError(net::NetworkError::withCode(net::NetworkError::notConnectedToInternet)));
        });
    }
};

class StartupTest : public ShellTest {
protected:
    static ZRBannerAlertView* banner() {
        return ZRStatusAlertController::shared().bottomAlertView();
    }
};

TEST_F(StartupTest, SignedInMemberIsRefreshedThenSeesTheTabBarWithHomeFirst) {
    answerMemberships();
    signIn();
    showWindow();
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::tabBar)});
    ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
    EXPECT_TRUE(dynamic_cast<TabBarController*>(root()->presentedViewController()));
    // The refresh stored the program, the membership, the channels, the profile and the
    // assistant's configuration before the tab bar, asking for them in that order.
    const SessionCache& session = SessionCache::sharedInstance();
    EXPECT_TRUE(session.program()->emailPreferenceUrl);
    ASSERT_TRUE(session.programMembership());
    EXPECT_EQ(session.programMembership()->status, UserStatus::active);
    ASSERT_TRUE(session.profile());
    EXPECT_EQ(session.profile()->userId, 5);
    EXPECT_TRUE(session.assistantBootstrap());
    EXPECT_EQ(Tabs::memberTabs(session).value(0), Tab::home);
    // (The tab bar's own refresh of the program follows them.)
    std::vector<std::string> paths;
    for (const testservice::RecordedRequest& request : service().requests())
        paths.push_back(request.path);
    paths.resize(std::min<size_t>(paths.size(), 5));
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/api/v2/programs/101", "/api/v2/program_memberships",
                                        "/api/v2/content_channels", "/api/v2/profiles/5",
                                        "/api/v3/programs/101/users/5/assistant/bootstrap"}));
}

// Without a session the stored bootstrap answer decides: one program opens its login over the
// root, several the program list, which opens in a navigation controller of its own.
TEST_F(StartupTest, WithoutSessionTheProgramCountDecides) {
    struct Case {
        const char* name;
        std::vector<qint64> programs;
        Destination destination;
        int contextKey;
    };
    const Case cases[] = {
        {"one program", {101}, Destination::login, int(ApplicationRouterContextKey::program)},
        {"two programs",
         {101, 202},
         Destination::programList,
         int(ApplicationRouterContextKey::programs)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(false));
        const std::string answer = programsAnswer(test.programs);
        service().route("GET", "/api/v2/programs", [answer](const testservice::RecordedRequest&) {
            return testsupport::answer(200, answer);
        });
        showWindow();
        ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(test.destination)});
        ASSERT_TRUE(router->contexts.front());
        EXPECT_TRUE(router->contexts.front()->contains(test.contextKey));
        if (test.destination == Destination::programList) {
            const auto* programs =
                std::any_cast<QList<Program>>(&router->contexts.front()->at(test.contextKey));
            ASSERT_TRUE(programs);
            EXPECT_EQ(programs->size(), qsizetype(test.programs.size()));
            ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
            auto* navigation =
                dynamic_cast<ui::NavigationController*>(root()->presentedViewController());
            ASSERT_TRUE(navigation);
            auto* list = dynamic_cast<ZRProgramListViewController*>(
                navigation->viewControllers().front().get());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->programs().size(), qsizetype(test.programs.size()));
        }
        EXPECT_NE(root()->presentedViewController(), nullptr);
        // The login's flow arrives before the next case, whose window a late answer would reach.
        if (auto* login =
                dynamic_cast<ZRLoginModuleController*>(root()->presentedViewController())) {
            EXPECT_TRUE(waitFor([login] { return login->currentScreenController != nullptr; }));
        }
        TearDown();
    }
}

TEST_F(StartupTest, WithoutSessionOrBootstrapAnswerGoesToLanding) {
    showWindow();
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::landing)});
    SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(true));
    router->destinations.clear();
    root()->startUp();
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::programSelection)});
}

// The service's program list never holds zero programs for an app: an empty answer is the
// "No programs found" error, which the root shows with Retry.
TEST_F(StartupTest, EmptyProgramListShowsTheErrorWithRetry) {
    SessionCache::sharedInstance().setBootstrapModel(BootstrapModel(false));
    service().route("GET", "/api/v2/programs", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, R"({"programs":[]})");
    });
    showWindow();
    ASSERT_TRUE(waitFor([&] { return banner() != nullptr; }));
    EXPECT_EQ(banner()->textLabel()->text(), u"No programs found"_qs);
    EXPECT_TRUE(router->destinations.empty());
}

// A refresh that fails for want of a connection keeps the session and offers Retry, which runs
// the whole decision again.
TEST_F(StartupTest, ConnectionFailuresShowRetryAndKeepTheSession) {
    struct Case {
        const char* name;
        const char* path;
        Failure failure;
    };
    // The assistant's configuration is the last step and is always asked for: its failure
    // fails the refresh too.
    const Case cases[] = {
        {"server error", "/api/v2/programs/101", testsupport::failure(Failure::Kind::Status, 503)},
        {"lost connection", "/api/v2/programs/101", testsupport::failure(Failure::Kind::Drop)},
        {"assistant unavailable", "/api/v3/programs/101/users/5/assistant/bootstrap",
         testsupport::failure(Failure::Kind::Status, 503)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        answerMemberships();
        signIn();
        service().fail("GET", test.path, test.failure);
        showWindow();
        ASSERT_TRUE(waitFor([&] { return banner() != nullptr; }));
        EXPECT_EQ(banner()->retryButton()->title(), u"RETRY"_qs);
        EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
        EXPECT_TRUE(router->destinations.empty());

        service().clearFailures();
        banner()->callRetry();
        ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::tabBar)});
        TearDown();
    }
}

TEST_F(StartupTest, OfflineRefreshShowsRetryAndKeepsTheSession) {
    signIn();
    auto offline = std::make_shared<OfflineClient>();
    SessionCache& session = SessionCache::sharedInstance();
    ProgramsAPI programs(offline, session);
    ProgramMembershipAPI memberships(offline, session);
    ContentChannelsAPI channels(offline, session);
    ProfileAPI profiles(offline, session);
    AssistantAPI assistant(offline, session);
    UserMigrationService migration(session, programs, memberships, channels, profiles, assistant);
    RootViewController::Services services = RootViewController::Services::shared();
    services.userMigration = &migration;
    auto rootScreen = std::make_shared<RootViewController>(services);
    rootScreen->setApplicationRouter(router);
    showWindow(rootScreen);
    ASSERT_TRUE(waitFor([&] { return banner() != nullptr; }));
    EXPECT_EQ(banner()->retryButton()->title(), u"RETRY"_qs);
    EXPECT_TRUE(session.hasPersistedSession());
    EXPECT_TRUE(session.program());
    EXPECT_TRUE(router->destinations.empty());
}

// Any other failure is shown as a toast and signs the member out, which returns to the root:
// without a session or bootstrap answer that is the landing destination.
TEST_F(StartupTest, TitledClientErrorShowsToastAndSignsOut) {
    for (const int status : {422, 401}) {
        SCOPED_TRACE(status);
        SetUp();
        answerMemberships();
        signIn();
        service().fail("GET", "/api/v2/programs/101",
                       testsupport::failure(Failure::Kind::Status, status,
                                            R"({"errors":[{"title":"Program closed","code":7}]})"));
        // A presenter of its own, whose toast stays until the test ends.
        ZRStatusAlertController alerts([](double, std::function<void()>) {});
        RootViewController::Services services = RootViewController::Services::shared();
        services.alerts = &alerts;
        auto rootScreen = std::make_shared<RootViewController>(services);
        rootScreen->setApplicationRouter(router);
        showWindow(rootScreen);
        // A 401 signs out inside the HTTP client before the refresh reports its failure.
        ASSERT_TRUE(
            waitFor([&] { return alerts.floatingAnimating() && !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations.back(), qint64(Destination::landing));
        EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
        EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(), u"Program closed"_qs);
        TearDown();
    }
}

TEST(StartupFailureTest, ConnectionFailuresAreTheNetworkCodesAndServerErrors) {
    using net::NetworkError;
    for (const int code :
         {int(NetworkError::cancelled), int(NetworkError::timedOut),
          int(NetworkError::cannotFindHost), int(NetworkError::cannotConnectToHost),
          int(NetworkError::networkConnectionLost), int(NetworkError::notConnectedToInternet)})
        EXPECT_TRUE(
            RootViewController::isConnectionFailure(ZRAPIError(NetworkError::withCode(code))))
            << code;
    const QJsonObject body{{u"errors"_qs, QJsonArray{QJsonObject{{u"title"_qs, u"x"_qs}}}}};
    EXPECT_TRUE(RootViewController::isConnectionFailure(ZRAPIError(body, 500, u"programs"_qs)));
    EXPECT_FALSE(RootViewController::isConnectionFailure(ZRAPIError(body, 422, u"programs"_qs)));
    EXPECT_FALSE(RootViewController::isConnectionFailure(ZRAPIError(body, 401, u"programs"_qs)));
    EXPECT_FALSE(RootViewController::isConnectionFailure(
        ZRAPIError(NetworkError::withCode(NetworkError::badURL))));
}

} // namespace
