// The HTTP client against the test service: headers, path resolution, the failure table,
// the order of effects of a session-ending answer, and the shared clients.
#include "API/ZRAPIClient.h"
#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "Lib/UniqueIdentifier.h"
#include "Models/Program.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

using namespace ferrolin;
using testservice::Failure;
using testsupport::answer;
using testsupport::failure;

namespace {

/// Writes every call, tracking or not, into one ordered log.
class RecordingTracker : public Tracker {
public:
    // The log is held by reference, so the list has to outlive the tracker. In the fixture below
    // `log` is declared before `tracker` and is therefore destroyed after it.
    explicit RecordingTracker(QStringList& log) : log_(log) {}

    void track(const QString& event, const QJsonObject& properties) override {
        // QJsonObject keeps its keys sorted and the compact form adds no spaces, so one event
        // always gives the same text and a test can compare whole lines.
        log_ << event + u' ' +
                    QString::fromUtf8(QJsonDocument(properties).toJson(QJsonDocument::Compact));
    }
    void trackRequest(const QString& event, const QString& method, const QString& path,
                      const QDateTime& startedAt, int statusCode) override {
        // The start time is checked here because it differs from run to run and is left out of the
        // logged line.
        EXPECT_TRUE(startedAt.isValid());
        // The three strings go in with one call, then the status fills the lowest marker left, %4.
        // A dropped request for "feed" becomes "APIRequest:fail GET feed -1".
        log_ << u"%1 %2 %3 %4"_qs.arg(event, method, path).arg(statusCode);
    }

private:
    QStringList& log_;
};

/// How one request ended.
struct Outcome {
    // Calls are counted rather than flagged, so a callback that runs twice, or a success followed
    // by a failure, shows up.
    int successes = 0;
    int failures = 0;
    // Stays empty after a failure and also after a success without a body; only the counters tell
    // the two apart.
    std::optional<QJsonValue> body;
    std::optional<ZRAPIError> error;
    // Starts true and is and-ed with the finding of each callback in `send`, so a single call on
    // another thread leaves it false.
    bool onMainThread = true;
};

// Gives each test its own service and a client whose tracker and logout callback write into the
// same list. `send` adds its failures there too, so the order of effects across all three can be
// compared as one value.
class ZRAPIClientTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // The service has to be running before base() is read, since the client is built with its
        // URL.
        ASSERT_GT(service.start(0), 0);
        // Answers any method on "echo" and on paths below it such as "echo/items", so tests that
        // only look at the request need no route of their own.
        service.route("*", "/api/v2/echo.*", [](const testservice::RecordedRequest&) {
            return answer(200, R"({"ok":true})", ZRAPIClient::contentType);
        });
        tracker = std::make_shared<RecordingTracker>(log);
        client = std::make_unique<ZRAPIClient>(base(), std::nullopt, tracker,
                                               [this] { log << u"logout"_qs; });
    }
    // The session cache is shared by the whole process. An id left in it would turn up in the
    // Authorization header of the next test.
    void TearDown() override { SessionCache::sharedInstance().setSessionId(std::nullopt); }

    // The base has no trailing slash. By plain URL resolution "echo" against "/api/v2" would give
    // "/api/echo", so the paths expected below show that the client treats the base as a
    // directory.
    QUrl base() const { return QUrl(QString::fromStdString(service.baseUrl() + "/api/v2")); }

    /// Sends one request and waits for its one callback; failure also goes into the log.
    Outcome send(ZRAPIClient& through, const QString& method, const QString& path,
                 const std::optional<ZRAPIClientProtocol::Parameters>& parameters = std::nullopt,
                 ZRAPIClientProtocol::BodyConstructor bodyConstructor = nullptr) {
        // Both callbacks write into this local by reference, which is why the method waits for
        // them before it returns its value.
        Outcome outcome;
        through.perform(
            method, path, parameters,
            [&](const std::optional<QJsonValue>& body) {
                ++outcome.successes;
                outcome.body = body;
                outcome.onMainThread &=
                    QThread::currentThread() == QCoreApplication::instance()->thread();
            },
            [&](const std::optional<ZRAPIError>& error) {
                ++outcome.failures;
                outcome.error = error;
                outcome.onMainThread &=
                    QThread::currentThread() == QCoreApplication::instance()->thread();
                // Status 0 stands for a failure that came without an error object, which keeps it
                // apart from the -1 of an error without an HTTP status.
                log << u"failure %1"_qs.arg(error ? error->status() : 0);
            },
            std::move(bodyConstructor));
        EXPECT_TRUE(waitFor([&] { return outcome.successes + outcome.failures > 0; }));
        // The wait above ends at the first callback. Running what is still queued gives a second
        // callback the chance to show in the count below, and lets late tracker lines reach the
        // log before a test compares it.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(outcome.successes + outcome.failures, 1);
        EXPECT_TRUE(outcome.onMainThread);
        return outcome;
    }

    // With nothing recorded an empty request is returned, so the caller's expectations fail with
    // readable values instead of calling back() on an empty vector.
    testservice::RecordedRequest lastRequest() const {
        const auto requests = service.requests();
        return requests.empty() ? testservice::RecordedRequest() : requests.back();
    }

    // Members are destroyed in reverse order: the client goes first, then the tracker and the log
    // they write to, and the service last.
    testservice::TestService service;
    QStringList log;
    // The fixture owns the tracker. A later test resets this pointer and expects reporting to
    // stop, which works only because the client does not keep the tracker alive.
    std::shared_ptr<RecordingTracker> tracker;
    std::unique_ptr<ZRAPIClient> client;
};

/// Sets or clears the preferred localizations for one scope.
class PreferredLocalizations {
public:
    explicit PreferredLocalizations(const std::optional<QByteArray>& value)
        : wasSet_(qEnvironmentVariableIsSet(key)), previous_(qgetenv(key)) {
        // No value and an empty value differ: the first removes the variable, the second leaves it
        // set to nothing.
        if (value)
            qputenv(key, *value);
        else
            qunsetenv(key);
    }
    ~PreferredLocalizations() {
        if (wasSet_)
            qputenv(key, previous_);
        else
            qunsetenv(key);
    }

private:
    static constexpr const char* key = "FERROLIN_PREFERRED_LOCALIZATIONS";
    // qgetenv returns an empty array both for an unset variable and for an empty one. This flag
    // lets the destructor restore the right one of the two, and it is read before the constructor
    // body changes anything.
    bool wasSet_;
    QByteArray previous_;
};

} // namespace

TEST_F(ZRAPIClientTest, EveryRequestCarriesTheSessionLocaleAndDeviceHeaders) {
    struct Case {
        const char* name;
        std::optional<QString> sessionId;
        std::optional<QByteArray> localizations;
        std::string authorization;
        std::string locale;
    };
    // The first row sets the language list to empty and expects the fallback "en_US"; the second
    // lists "fr_CA,de" and expects the first entry alone. Signed out, the Authorization header is
    // still sent, with an empty id.
    const Case cases[] = {
        {"signed out, no languages", std::nullopt, "", R"(CorvantisAuth sessionId="")", "en_US"},
        {"signed in, two languages", u"s-42"_qs, "fr_CA,de", R"(CorvantisAuth sessionId="s-42")",
         "fr_CA"},
    };
    for (const Case& c : cases) {
        // The client was built in SetUp, before this id was set, so the expected header also shows
        // that the session is read for each request and not at construction.
        SessionCache::sharedInstance().setSessionId(c.sessionId);
        PreferredLocalizations languages(c.localizations);
        // Content-Type is expected on all four methods, although none of these requests has a
        // body.
        for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
            EXPECT_EQ(send(*client, QString::fromLatin1(method), u"echo"_qs).successes, 1);
            const testservice::RecordedRequest request = lastRequest();
            EXPECT_EQ(request.method, method);
            EXPECT_EQ(request.path, "/api/v2/echo");
            EXPECT_EQ(request.header("Content-Type"), "application/vnd.api+json") << c.name;
            EXPECT_EQ(request.header("Authorization"), c.authorization) << c.name;
            EXPECT_EQ(request.header("X-ZR-Locale"), c.locale) << c.name;
            EXPECT_EQ(request.header("X-ZR-Unique-ID"),
                      UniqueIdentifier::current().value().toStdString());
        }
    }
}

TEST_F(ZRAPIClientTest, PathsResolveAgainstTheBaseAndTheSessionStaysOnItsOrigin) {
    SessionCache::sharedInstance().setSessionId(u"secret"_qs);
    // A second service on the same machine listens on another port, and a different port is enough
    // to make it another origin.
    testservice::TestService elsewhere;
    ASSERT_GT(elsewhere.start(0), 0);
    elsewhere.route("GET", "/collect",
                    [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    service.route("GET", "/other/page",
                  [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    EXPECT_EQ(send(*client, u"GET"_qs, u"echo/items"_qs).successes, 1);
    EXPECT_EQ(lastRequest().path, "/api/v2/echo/items");
    // A leading slash replaces the whole path of the base: the request goes to "/other/page", not
    // "/api/v2/other/page".
    EXPECT_EQ(send(*client, u"GET"_qs, u"/other/page"_qs).successes, 1);
    EXPECT_EQ(lastRequest().path, "/other/page");
    const QString sameOrigin = QString::fromStdString(service.baseUrl() + "/other/page");
    // An absolute URL is judged by its origin, not by its form: this one points at the service
    // itself and keeps the session.
    EXPECT_EQ(send(*client, u"GET"_qs, sameOrigin).successes, 1);
    EXPECT_EQ(lastRequest().header("Authorization"), R"(CorvantisAuth sessionId="secret")");

    const QString otherOrigin = QString::fromStdString(elsewhere.baseUrl() + "/collect");
    // The request to the other origin is still sent and succeeds. Only the session is held back;
    // the device header goes along.
    EXPECT_EQ(send(*client, u"GET"_qs, otherOrigin).successes, 1);
    ASSERT_EQ(elsewhere.requests().size(), 1u);
    EXPECT_EQ(elsewhere.requests()[0].header("Authorization"), "");
    EXPECT_NE(elsewhere.requests()[0].header("X-ZR-Unique-ID"), "");
}

TEST_F(ZRAPIClientTest, ARedirectKeepsTheSessionOnlyOnItsOrigin) {
    SessionCache::sharedInstance().setSessionId(u"secret"_qs);
    testservice::TestService elsewhere;
    ASSERT_GT(elsewhere.start(0), 0);
    elsewhere.route("GET", "/collect",
                    [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    // The second service gets its port when it starts, so its address is put together at run time
    // and copied into the route's handler.
    const std::string away = elsewhere.baseUrl() + "/collect";
    service.route("GET", "/api/v2/moved", [away](const testservice::RecordedRequest&) {
        return answer(302, "", "text/plain", {{"Location", away}});
    });
    service.route("GET", "/api/v2/renamed", [](const testservice::RecordedRequest&) {
        return answer(301, "", "text/plain", {{"Location", "/api/v2/echo"}});
    });
    // This redirect names only a path and so stays on the origin. The client follows it by itself:
    // the last recorded request is the one to "echo", again with the session.
    EXPECT_EQ(send(*client, u"GET"_qs, u"renamed"_qs).successes, 1);
    EXPECT_EQ(lastRequest().path, "/api/v2/echo");
    EXPECT_EQ(lastRequest().header("Authorization"), R"(CorvantisAuth sessionId="secret")");

    // Here the first hop goes to the service and may carry the session; the followed hop leaves
    // the origin and must not, although the caller only asked for "moved".
    EXPECT_EQ(send(*client, u"GET"_qs, u"moved"_qs).successes, 1);
    ASSERT_EQ(elsewhere.requests().size(), 1u);
    EXPECT_EQ(elsewhere.requests()[0].header("Authorization"), "");
    EXPECT_NE(elsewhere.requests()[0].header("X-ZR-Unique-ID"), "");
}

TEST_F(ZRAPIClientTest, ParametersAndBodies) {
    // GET parameters travel in the query in the caller's order; a success body arrives parsed.
    Outcome got = send(*client, u"GET"_qs, u"echo"_qs,
                       net::RequestParameters{{u"b"_qs, u"2"_qs}, {u"a"_qs, u"x y"_qs}});
    // "b" before "a" shows that the parameters are not sorted, and the space in "x y" is written
    // as %20 rather than as a plus sign.
    EXPECT_EQ(lastRequest().query, "b=2&a=x%20y");
    ASSERT_TRUE(got.body.has_value());
    EXPECT_TRUE(got.body->toObject().value(u"ok"_qs).toBool());

    // Named parameters with a body builder make a multipart form; the builder runs once.
    int built = 0;
    send(*client, u"POST"_qs, u"echo/upload"_qs, net::RequestParameters{{u"title"_qs, u"Hi"_qs}},
         [&](net::MultipartFormData& form) {
             ++built;
             form.appendPart("JPEGDATA", u"image"_qs, u"image.jpg"_qs, u"image/jpeg"_qs);
         });
    EXPECT_EQ(built, 1);
    testservice::RecordedRequest upload = lastRequest();
    // rfind with position 0 can match only at the start, so this tests for a prefix. The boundary
    // that follows is not compared.
    EXPECT_EQ(upload.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    EXPECT_NE(upload.body.find("name=\"title\""), std::string::npos);
    EXPECT_NE(upload.body.find("filename=\"image.jpg\""), std::string::npos);

    // Parameters of any other kind are no parameters, and the body builder is then ignored.
    send(*client, u"POST"_qs, u"echo/list"_qs, QVariant(QVariantList{1, 2}),
         [&](net::MultipartFormData&) { ++built; });
    // The count is still the 1 of the upload above: the second builder was never called, and the
    // request went out as an ordinary one without a body.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(lastRequest().header("Content-Type"), "application/vnd.api+json");
    EXPECT_EQ(lastRequest().body, "");

    // An empty success body reaches success as nothing.
    service.route("DELETE", "/api/v2/echo/empty",
                  [](const testservice::RecordedRequest&) { return answer(204, ""); });
    // The fixture's "echo.*" route covers this path as well and would answer with an object, so
    // the missing body also shows that the newer route was used.
    Outcome deleted = send(*client, u"DELETE"_qs, u"echo/empty"_qs);
    EXPECT_EQ(deleted.successes, 1);
    EXPECT_FALSE(deleted.body.has_value());
    EXPECT_TRUE(log.isEmpty()) << "successes are not tracked";
}

TEST_F(ZRAPIClientTest, RequestsThatCannotBeBuiltFailAtOnce) {
    // This client shares the tracker and the log with the fixture's client, so the empty log at
    // the end speaks for both.
    ZRAPIClient withoutBase(std::nullopt, std::nullopt, tracker, [this] { log << u"logout"_qs; });
    struct Case {
        const char* name;
        ZRAPIClient* through;
        QString path;
    };
    // Each row stops at another stage: nothing to resolve against, an unclosed bracket that leaves
    // the URL invalid, and a valid URL whose scheme is not accepted. All three end in the same
    // error title.
    const Case cases[] = {
        {"no base URL", &withoutBase, u"feed"_qs},
        {"a path that makes no URL", client.get(), u"http://[::1"_qs},
        {"a URL the serializer refuses", client.get(), u"ftp://127.0.0.1/feed"_qs},
    };
    for (const Case& c : cases) {
        int failures = 0;
        std::optional<ZRAPIError> error;
        c.through->get(
            c.path, std::nullopt, [](const auto&) { ADD_FAILURE() << "success"; },
            [&](const std::optional<ZRAPIError>& e) {
                ++failures;
                error = e;
            });
        // No waiting comes between the call and this check, so it passes only if the failure
        // handler ran inside get() itself.
        EXPECT_EQ(failures, 1) << c.name << ": failed before the call returned";
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->title(), u"Unexpected API Request Parameters"_qs) << c.name;
    }
    // A task stays under way until its completion runs on a later turn of the loop.
    EXPECT_TRUE(withoutBase.tasks().empty());
    EXPECT_TRUE(client->tasks().empty());
    EXPECT_TRUE(service.requests().empty());
    // Neither the tracker nor the logout callback was used: a request that never left is not
    // reported as a failed one.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ZRAPIClientTest, ASessionEndingAnswerLogsOutBeforeTheFailureIsHandled) {
    service.fail(
        "GET", "/api/v2/feed",
        failure(Failure::Kind::Status, 401, R"({"errors":[{"title":"Session%20expired"}]})"));
    Outcome outcome = send(*client, u"GET"_qs, u"feed"_qs);
    ASSERT_TRUE(outcome.error.has_value());
    // The service sent "Session%20expired"; the title reaches the caller with its percent encoding
    // resolved.
    EXPECT_EQ(outcome.error->title(), u"Session expired"_qs);
    EXPECT_EQ(outcome.error->status(), 401);
    // The body has no "code" member, and -1 takes its place.
    EXPECT_EQ(outcome.error->code(), -1);
    EXPECT_EQ(outcome.error->isFatal(), true);
    const QString url = QString::fromStdString(service.baseUrl() + "/api/v2/feed");
    // The order is the point: the logout event and the logout itself come before the caller's
    // failure handler, and the general failure event comes last. The first event holds the full
    // URL, the last the path as the caller gave it.
    EXPECT_EQ(log,
              (QStringList{u"APIError:Logout {\"request\":\"%1\",\"status_code\":401}"_qs.arg(url),
                           u"logout"_qs, u"failure 401"_qs, u"APIRequest:fail GET feed 401"_qs}));
}

TEST_F(ZRAPIClientTest, FailuresBecomeOneErrorAndAreTracked) {
    struct Case {
        const char* name;
        std::string path;
        Failure failure;
        int status;        // of the error
        int code;          // of the error
        // Kept apart from the error's status because the two can differ: the HTML answer gives an
        // error with status -1, while 500 is tracked.
        int trackedStatus; // of "APIRequest:fail"
    };
    // The 401 on "sessions" is the counterpart of the test above: a wrong password gives no fatal
    // error and no logout line. Without an HTTP answer, as with the dropped connection, the
    // tracked status is -1 too.
    const Case cases[] = {
        {"401 on sign-in", "sessions",
         failure(Failure::Kind::Status, 401,
                 R"({"errors":[{"title":"Wrong password","code":12}]})"),
         401, 12, 401},
        {"500 with an HTML body", "feed", failure(Failure::Kind::Html, 500), -1,
         net::NetworkError::badServerResponse, 500},
        {"404 with an error body", "feed/9", failure(Failure::Kind::Status, 404), 404, -1, 404},
        {"malformed JSON", "feed", failure(Failure::Kind::Malformed, 200), -1,
         net::NetworkError::cannotParseResponse, 200},
        {"dropped connection", "feed", failure(Failure::Kind::Drop), -1,
         net::NetworkError::networkConnectionLost, -1},
    };
    for (const Case& c : cases) {
        log.clear();
        // Several rows fail the same path "feed", so the failure of the row before has to be
        // removed first.
        service.clearFailures();
        service.fail("GET", "/api/v2/" + c.path, c.failure);
        Outcome outcome = send(*client, u"GET"_qs, QString::fromStdString(c.path));
        ASSERT_TRUE(outcome.error.has_value()) << c.name;
        EXPECT_EQ(outcome.error->status(), c.status) << c.name;
        EXPECT_EQ(outcome.error->code(), c.code) << c.name;
        // An error that says nothing about being fatal counts as not fatal here.
        EXPECT_FALSE(outcome.error->isFatal().value_or(false)) << c.name;
        EXPECT_FALSE(outcome.error->title().isEmpty()) << c.name;
        EXPECT_EQ(log,
                  (QStringList{u"failure %1"_qs.arg(c.status),
                               u"APIRequest:fail GET %1 %2"_qs.arg(QString::fromStdString(c.path))
                                   .arg(c.trackedStatus)}))
            << c.name;
    }
}

TEST_F(ZRAPIClientTest, ACancelledRequestFailsAsCancelledAndIsStillTracked) {
    service.fail("GET", "/api/v2/feed", failure(Failure::Kind::Delay, 200, "", 2000));
    Outcome outcome;
    client->get(
        u"feed"_qs, std::nullopt, [&](const auto&) { ++outcome.successes; },
        [&](const std::optional<ZRAPIError>& error) {
            ++outcome.failures;
            outcome.error = error;
        });
    // Cancelled while the service holds its answer.
    ASSERT_TRUE(waitFor([&] { return service.requests().size() == 1; }));
    // Cancelling comes only after the service has recorded the request, so what is cancelled is a
    // request under way and not one still waiting to be sent.
    client->cancelAllTasks();
    ASSERT_TRUE(waitFor([&] { return outcome.failures > 0; }));
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_TRUE(outcome.error->cancelled());
    EXPECT_EQ(outcome.error->code(), -999);
    EXPECT_EQ(outcome.error->status(), -1);
    // The callbacks of this test, unlike those of `send`, write nothing into the log, so the
    // tracker's line stands alone. Its status is -1 because no answer had arrived.
    EXPECT_EQ(log, QStringList{u"APIRequest:fail GET feed -1"_qs});
}

TEST_F(ZRAPIClientTest, TheShareExtensionsClientOnlyHandsOverAFatalError) {
    // Built with neither tracker nor logout callback. The same kind of 401 that logs out above
    // then leaves only the line that `send` writes itself.
    ZRAPIClient extensionClient(base(), std::nullopt, {}, nullptr);
    service.fail("GET", "/api/v2/feed", failure(Failure::Kind::Status, 401));
    Outcome outcome = send(extensionClient, u"GET"_qs, u"feed"_qs);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->isFatal(), true);
    EXPECT_EQ(log, QStringList{u"failure 401"_qs});

    // A tracker that is gone is not reported to either.
    tracker.reset();
    Outcome untracked = send(*client, u"GET"_qs, u"feed"_qs);
    // The first entry is left from the extension's client. The fixture's client adds "logout" and
    // the failure but no tracker lines, so the logout does not depend on a living tracker.
    EXPECT_EQ(log, (QStringList{u"failure 401"_qs, u"logout"_qs, u"failure 401"_qs}));
    EXPECT_EQ(untracked.failures, 1);
}

TEST_F(ZRAPIClientTest, RequestsMayStartOnAnotherThread) {
    Outcome outcome;
    // The worker runs this one function and ends, without an event loop of its own. The request
    // has to outlive the thread that started it.
    QThread* worker = QThread::create([&] {
        client->get(
            u"echo"_qs, net::RequestParameters{{u"from"_qs, u"worker"_qs}},
            [&](const auto&) {
                ++outcome.successes;
                outcome.onMainThread =
                    QThread::currentThread() == QCoreApplication::instance()->thread();
            },
            [&](const auto&) { ++outcome.failures; });
    });
    worker->start();
    // While the main thread blocks here its event loop does not turn, so a callback meant for it
    // can run only in the wait below, after the worker is gone.
    worker->wait();
    delete worker;
    ASSERT_TRUE(waitFor([&] { return outcome.successes + outcome.failures > 0; }));
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.onMainThread);
    EXPECT_EQ(lastRequest().query, "from=worker");
}

// A request that reads lists a page long gets every list of the body cut, at any depth, while
// the same answer comes whole to a request that does not; a broken answer still fails.
TEST_F(ZRAPIClientTest, ARequestReadingListsAPageLongGetsEachListCut) {
    service.route("GET", "/api/v2/lists", [](const testservice::RecordedRequest&) {
        return answer(200, R"({"items":[1,2,3,4,5],"nested":[{"more":["a","b","c"]}]})",
                      ZRAPIClient::contentType);
    });
    service.route("GET", "/api/v2/broken-list", [](const testservice::RecordedRequest&) {
        return answer(200, R"({"items":[1,2,3,]})", ZRAPIClient::contentType);
    });
    // A counterpart of `send` for the call that takes list bounds; here every list is limited to
    // two elements.
    const auto readTwo = [&](const QString& path) {
        Outcome outcome;
        client->performReadingLists(
            u"GET"_qs, path, std::nullopt, net::ListBounds::everyList(2),
            [&](const std::optional<QJsonValue>& body) {
                ++outcome.successes;
                outcome.body = body;
            },
            [&](const std::optional<ZRAPIError>& error) {
                ++outcome.failures;
                outcome.error = error;
            });
        EXPECT_TRUE(waitFor([&] { return outcome.successes + outcome.failures > 0; }));
        return outcome;
    };
    const Outcome cut = readTwo(u"lists"_qs);
    ASSERT_TRUE(cut.body);
    EXPECT_EQ(*cut.body,
              QJsonDocument::fromJson(R"({"items":[1,2],"nested":[{"more":["a","b"]}]})").object());
    // The limit belongs to the single request: the same route read through the ordinary call still
    // gives all five items.
    const Outcome whole = send(*client, u"GET"_qs, u"lists"_qs);
    ASSERT_TRUE(whole.body);
    EXPECT_EQ((*whole.body)[u"items"_qs].toArray().size(), 5);
    // The stray comma stands after the third element, beyond the two that are kept. It must still
    // fail the parse, so what is cut off is not simply left unread.
    const Outcome broken = readTwo(u"broken-list"_qs);
    EXPECT_EQ(broken.successes, 0);
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->code(), net::NetworkError::cannotParseResponse);
}

TEST_F(ZRAPIClientTest, SeededProgramsDecode) {
    // The test sets no route for programs; the service answers from its seeded data.
    Outcome list = send(*client, u"GET"_qs, u"programs"_qs);
    ASSERT_TRUE(list.body.has_value());
    const auto programs = Program::programs(list.body->toObject());
    ASSERT_TRUE(programs.has_value());
    ASSERT_EQ(programs->size(), 2u);
    for (const Program& program : *programs) {
        // Each program is fetched again by its own id, and that answer has the form of a list too,
        // here with exactly one entry.
        Outcome one = send(*client, u"GET"_qs, u"programs/"_qs + *program.programIdString());
        ASSERT_TRUE(one.body.has_value());
        const auto single = Program::programs(one.body->toObject());
        ASSERT_TRUE(single.has_value() && single->size() == 1u);
        EXPECT_EQ((*single)[0].slug, program.slug);
        EXPECT_EQ((*single)[0].programId, program.programId);
    }
    // Two different slugs make sure that the comparisons in the loop were not met twice by one and
    // the same program.
    EXPECT_NE((*programs)[0].slug, (*programs)[1].slug);
}

TEST_F(ZRAPIClientTest, HtmlRequestsCarryTheSessionOnlyToTheService) {
    SessionCache::sharedInstance().setSessionId(u"secret"_qs);
    // The local name hides the fixture's test service: the origin that counts for this static
    // function is the one from the environment.
    const std::optional<QUrl> service = Environment::sharedInstance().baseUrl();
    ASSERT_TRUE(service.has_value());
    QUrl page = *service;
    page.setPath(u"/web/comments"_qs);
    // Set only to be replaced: afterwards the query is "program=101" alone, so the given
    // parameters take the place of the old ones instead of being added.
    page.setQuery(u"old=1"_qs);
    const net::URLRequest own = ZRAPIClient::htmlRequestFor(page, {{u"program"_qs, u"101"_qs}});
    EXPECT_EQ(own.url.query(), u"program=101"_qs);
    EXPECT_EQ(own.url.path(), u"/web/comments"_qs);
    EXPECT_EQ(own.value("Authorization"), QByteArray(R"(CorvantisAuth sessionId="secret")"));
    // The session is the single header here; the content type, locale and device headers of API
    // requests are not added.
    EXPECT_EQ(own.headers.size(), 1);

    // One address differs in host, the other in scheme and host. In both cases the header is
    // missing altogether rather than sent with an empty id.
    for (const char* other : {"https://elsewhere.example/web", "ftp://127.0.0.1/web"}) {
        const net::URLRequest foreign = ZRAPIClient::htmlRequestFor(
            QUrl(QString::fromLatin1(other)), {{u"program"_qs, u"1"_qs}});
        EXPECT_FALSE(foreign.value("Authorization").has_value()) << other;
    }
}

TEST(ZRAPIClientOriginTest, SameOriginMeansSchemeHostAndPort) {
    struct Case {
        const char* url;
        bool same;
    };
    const QUrl service(u"https://service.example/api/v2"_qs);
    // Host names ignore case and 443 is the default port of https, so the second row is the same
    // origin. A host that merely begins with the service's name, a query that contains its URL,
    // and a relative URL without scheme and host are not.
    const Case cases[] = {
        {"https://service.example/api/v2/feed", true},
        {"https://SERVICE.example:443/other", true},
        {"http://service.example/api/v2/feed", false},
        {"https://service.example:8443/api/v2/feed", false},
        {"https://service.example.evil.test/api/v2", false},
        {"https://evil.test/?https://service.example", false},
        {"/api/v2/feed", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRAPIClient::isSameOrigin(QUrl(QString::fromLatin1(c.url)), service), c.same)
            << c.url;
}

TEST(SharedAPIClientsTest, BaseURLsFollowTheEnvironment) {
    const Environment& environment = Environment::sharedInstance();
    EXPECT_EQ(APIClientV1::shared()->baseURL(), environment.baseUrl());
    EXPECT_EQ(APIClientV2::shared()->baseURL(), environment.baseV2Url());
    ASSERT_TRUE(APIClientUnversioned::shared()->baseURL().has_value());
    const QUrl unversioned = *APIClientUnversioned::shared()->baseURL();
    // The trailing slash matters: QUrl::resolved replaces whatever follows the last slash of the
    // base, so without it "v3/programs/" would take the place of "api".
    EXPECT_TRUE(unversioned.path().endsWith(u"/api/"_qs)) << unversioned.toString().toStdString();
    // chopped(2) removes the "v2" at the end of the versioned path: "/api/v2" becomes "/api/", and
    // both sides give "/api/v3/programs/".
    EXPECT_EQ(unversioned.resolved(QUrl(u"v3/programs/"_qs)).path(),
              environment.baseV2Url()->path().chopped(2) + u"v3/programs/"_qs);
    EXPECT_EQ(APIClientV2::shared().get(), APIClientV2::shared().get());
}
