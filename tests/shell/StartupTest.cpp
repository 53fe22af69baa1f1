// The root screen's start-up decision against the test service: where a signed-in member, a
// member without a session and a failed refresh end up.
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientV2.h"
#include "API/AssistantAPI.h"
#include "API/ContentChannelsAPI.h"
#include "API/ProfileAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/ProgramsAPI.h"
#include "API/UserMigrationService.h"
#include "API/ZRAPIClient.h"
#include "Application/TabBarController.h"
#include "Controllers/TabBarController/Tab.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "Models/ChannelObject.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/NetworkError.h"
#include "platform/objectdb/Database.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/UntrustedTlsServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>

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
    /// A channel in the store, as a signed-in member has; a sign-out empties the store.
    static void storeChannel() {
        ChannelDecodable channel;
        channel.id.intValue = 1001;
        channel.name = u"News"_qs;
        Storage::shared().storeChannels({channel});
    }
    /// Shows a root screen whose start-up refresh runs through `migration`; whether it ends in
    /// the banner with Retry.
    bool showRootRefreshingThrough(UserMigrationService& migration) {
        RootViewController::Services services = RootViewController::Services::shared();
        services.userMigration = &migration;
        auto rootScreen = std::make_shared<RootViewController>(services);
        rootScreen->setApplicationRouter(router);
        showWindow(rootScreen);
        return waitFor([&] { return banner() != nullptr; }) &&
               banner()->retryButton()->title() == u"RETRY"_qs;
    }
    static bool channelIsStored() {
        return !objectdb::Database::open()
                    ->objects(QString::fromLatin1(ChannelObject::typeName))
                    .isEmpty();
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

// A refresh that fails for any reason but the session itself keeps the session and the stored
// data and offers Retry, which runs the whole decision again: an answer that could not be had
// or read (a proxy, a captive portal, a rate limit) says nothing about the session.
TEST_F(StartupTest, FailuresOtherThanAuthenticationShowRetryAndKeepSessionAndData) {
    struct Case {
        const char* name;
        const char* path;
        Failure failure;
    };
    // The assistant's configuration is the last step and is always asked for: its failure
    // fails the refresh too.
    const char* assistant = "/api/v3/programs/101/users/5/assistant/bootstrap";
    const Case cases[] = {
        {"server error", "/api/v2/programs/101", testsupport::failure(Failure::Kind::Status, 503)},
        {"lost connection", "/api/v2/programs/101", testsupport::failure(Failure::Kind::Drop)},
        {"assistant unavailable", assistant, testsupport::failure(Failure::Kind::Status, 503)},
        {"not found", assistant, testsupport::failure(Failure::Kind::Status, 404)},
        {"too many requests", assistant, testsupport::failure(Failure::Kind::Status, 429)},
        {"titled refusal", "/api/v2/programs/101",
         testsupport::failure(Failure::Kind::Status, 422,
                              R"({"errors":[{"title":"Program closed","code":7}]})")},
        {"forbidden profile", "/api/v2/profiles/5",
         testsupport::failure(Failure::Kind::Status, 403)},
        {"html page", assistant, testsupport::failure(Failure::Kind::Html, 200)},
        {"empty answer", assistant, testsupport::failure(Failure::Kind::Empty)},
        {"malformed answer", assistant, testsupport::failure(Failure::Kind::Malformed)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        answerMemberships();
        signIn();
        storeChannel();
        service().fail("GET", test.path, test.failure);
        showWindow();
        ASSERT_TRUE(waitFor([&] { return banner() != nullptr; }));
        EXPECT_EQ(banner()->retryButton()->title(), u"RETRY"_qs);
        EXPECT_TRUE(SessionCache::sharedInstance().hasPersistedSession());
        EXPECT_TRUE(channelIsStored());
        EXPECT_TRUE(router->destinations.empty());

        service().clearFailures();
        banner()->callRetry();
        ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::tabBar)});
        TearDown();
    }
}

// A proxy or captive portal that intercepts TLS is refused before anything is sent; it says
// nothing about the session either.
TEST_F(StartupTest, UntrustedCertificateShowsRetryAndKeepsSessionAndData) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    testsupport::UntrustedTlsServer interceptor;
    ASSERT_TRUE(interceptor.listen());
    answerMemberships();
    signIn();
    storeChannel();
    SessionCache& session = SessionCache::sharedInstance();
    auto intercepted = std::make_shared<ZRAPIClient>(interceptor.url(), std::nullopt,
                                                     std::weak_ptr<Tracker>(), nullptr);
    AssistantAPI assistant(intercepted, session);
    ProgramMembershipAPI memberships(APIClientV2::shared(), session);
    ProfileAPI profiles(APIClientV2::shared(), session);
    UserMigrationService migration(session, ProgramsAPI::shared(), memberships,
                                   ContentChannelsAPI::shared(), profiles, assistant);
    ASSERT_TRUE(showRootRefreshingThrough(migration));
    EXPECT_EQ(banner()->textLabel()->text(), u"The certificate for this server is invalid."_qs);
    EXPECT_FALSE(interceptor.requestReceived());
    EXPECT_TRUE(session.hasPersistedSession());
    EXPECT_TRUE(channelIsStored());
    EXPECT_TRUE(router->destinations.empty());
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
    ASSERT_TRUE(showRootRefreshingThrough(migration));
    EXPECT_TRUE(session.hasPersistedSession());
    EXPECT_TRUE(session.program());
    EXPECT_TRUE(router->destinations.empty());
}

// Only the service refusing the session signs the member out: a 401, and a 403 on an ordinary
// endpoint, which the HTTP client already takes as the end of the session. The failure is shown
// as a toast, the stored data goes and the app returns to the root: without a session or
// bootstrap answer that is the landing destination.
TEST_F(StartupTest, AuthenticationFailureShowsToastAndSignsOut) {
    const char* closed = R"({"errors":[{"title":"Program closed","code":7}]})";
    struct Case {
        const char* name;
        Failure failure;
        bool titled;
    };
    const Case cases[] = {
        {"401 with a title", testsupport::failure(Failure::Kind::Status, 401, closed), true},
        {"403 with a title", testsupport::failure(Failure::Kind::Status, 403, closed), true},
        {"401 from a page", testsupport::failure(Failure::Kind::Html, 401), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        answerMemberships();
        signIn();
        storeChannel();
        service().fail("GET", "/api/v2/programs/101", test.failure);
        // A presenter of its own, whose toast stays until the test ends.
        ZRStatusAlertController alerts([](double, std::function<void()>) {});
        RootViewController::Services services = RootViewController::Services::shared();
        services.alerts = &alerts;
        auto rootScreen = std::make_shared<RootViewController>(services);
        rootScreen->setApplicationRouter(router);
        showWindow(rootScreen);
        ASSERT_TRUE(
            waitFor([&] { return alerts.floatingAnimating() && !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations.back(), qint64(Destination::landing));
        EXPECT_FALSE(SessionCache::sharedInstance().hasPersistedSession());
        EXPECT_FALSE(channelIsStored());
        if (test.titled) {
            EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(), u"Program closed"_qs);
        }
        TearDown();
    }
}

TEST(StartupFailureTest, AuthenticationFailuresAreA401AndWhatEndsTheSession) {
    using net::NetworkError;
    const QJsonObject body{{u"errors"_qs, QJsonArray{QJsonObject{{u"title"_qs, u"x"_qs}}}}};
    // The sign-in endpoints' own refusals do not end a session, but a 401 still says that the
    // session the refresh ran on is not valid.
    EXPECT_TRUE(RootViewController::isAuthenticationFailure(ZRAPIError(body, 401, u"programs"_qs)));
    EXPECT_TRUE(RootViewController::isAuthenticationFailure(ZRAPIError(body, 401, u"sessions"_qs)));
    EXPECT_TRUE(RootViewController::isAuthenticationFailure(ZRAPIError(body, 403, u"programs"_qs)));
    EXPECT_FALSE(
        RootViewController::isAuthenticationFailure(ZRAPIError(body, 403, u"profiles/5"_qs)));
    for (const int status : {400, 404, 422, 429, 500, 503})
        EXPECT_FALSE(
            RootViewController::isAuthenticationFailure(ZRAPIError(body, status, u"programs"_qs)))
            << status;
    // A 401 whose body was no JSON object keeps its status with the session layer's error.
    NetworkError unauthorized = NetworkError::withCode(NetworkError::badServerResponse);
    unauthorized.statusCode = 401;
    EXPECT_TRUE(RootViewController::isAuthenticationFailure(ZRAPIError(unauthorized)));
    for (const int code : {int(NetworkError::cancelled), int(NetworkError::timedOut),
                           int(NetworkError::serverCertificateUntrusted),
                           int(NetworkError::cannotParseResponse), int(NetworkError::badURL)})
        EXPECT_FALSE(
            RootViewController::isAuthenticationFailure(ZRAPIError(NetworkError::withCode(code))))
            << code;
}

} // namespace
