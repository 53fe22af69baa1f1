// The session manager against the test service over loopback.
#include "platform/net/SessionManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "tests/support/Gzipped.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/RecordedQtWarnings.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace net;
using foundation::RunLoop;
using testservice::Failure;
using testsupport::answer;
using testsupport::failure;
using testsupport::gzipped;

namespace {

/// A JSON object of exactly `bytes` bytes: {"pad":"xx...x"}.
std::string paddedObject(std::size_t bytes) {
    // The frame takes 10 bytes, eight before the padding and two after it, so asking for 4096
    // gives 4086 x's. The subtraction is unsigned: a size below 10 would wrap round to a huge
    // count.
    return R"({"pad":")" + std::string(bytes - 10, 'x') + R"("})";
}

// Gives each test a service of its own on the loopback interface. `send` builds a request with the
// manager's serializer and passes it to `run`, which starts the task, waits for the completion and
// checks the rules that hold for any task: asynchronous, once, on the main thread. Tests that need
// an upload, or tasks side by side, start them on the manager directly.
class SessionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system choose a free port, so test runs side by side do not collide. A
        // fatal failure here also keeps the test body from running.
        ASSERT_GT(service.start(0), 0);
        // The path is a pattern, so this one route answers "echo" for every method and also
        // "echo/7", where the redirect test ends up.
        service.route("*", "/api/v2/echo.*", [](const testservice::RecordedRequest&) {
            return answer(200, R"({"ok":true})");
        });
    }

    QUrl base() const { return QUrl(QString::fromStdString(service.baseUrl() + "/api/v2")); }

    /// Sends one request built by `manager`'s serializer and waits for its completion,
    /// checking that it comes exactly once and on the main thread.
    TaskResult send(SessionManager& manager, const QByteArray& method, const QString& path,
                    const std::optional<RequestParameters>& parameters = std::nullopt) {
        auto request =
            manager.requestSerializer().request(method, *manager.resolvedURL(path), parameters);
        // A failed expectation does not stop the function. If the serializer gave the other
        // alternative, std::get below throws and ends the test there.
        EXPECT_TRUE(std::holds_alternative<URLRequest>(request));
        return run(manager, std::get<URLRequest>(request));
    }

    // `afterStart` is called once the task exists but before the event loop turns again, which
    // lets a test cancel a task at its earliest moment or hook into its reply. The completion
    // refers to locals of this function, so it must have run before the function returns.
    TaskResult run(SessionManager& manager, const URLRequest& request,
                   std::function<void(SessionTask&)> afterStart = nullptr) {
        int calls = 0;
        TaskResult received;
        auto task = manager.dataTask(request, [&](const TaskResult& result) {
            ++calls;
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            received = result;
        });
        if (afterStart)
            afterStart(*task);
        // The completion has to come on a later turn of the loop, even if `afterStart` cancelled
        // the task or its address cannot be loaded at all. Callers may thus finish their own setup
        // after starting a task.
        EXPECT_EQ(calls, 0) << "completion ran inside the call";
        // These are expectations, not assertions, because gtest's fatal assertions can only be
        // used in functions that return void.
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        // Lets calls already queued run before counting. Without it a second completion waiting in
        // the queue would go unnoticed, or would arrive after the locals it refers to are gone.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        // A cancelled or failed task ends in this state too; how it ended shows in the result's
        // error.
        EXPECT_EQ(task->state(), SessionTask::State::completed);
        return received;
    }

    // As a member of the fixture it outlives the managers, which are locals of the test bodies, so
    // the service is still there while they are torn down.
    testservice::TestService service;
};

} // namespace

TEST_F(SessionManagerTest, DefaultHeadersAsSetBeforeEachRequestReachTheService) {
    SessionManager manager(base());
    manager.requestSerializer().setValue("application/vnd.api+json", "Content-Type");
    manager.requestSerializer().setValue("Auth sessionId=\"\"", "Authorization");
    EXPECT_FALSE(send(manager, "GET", "echo").error);
    // Setting a field again replaces its value for requests built from now on. The request already
    // sent keeps the old one, as the records below show.
    manager.requestSerializer().setValue("Auth sessionId=\"abc\"", "Authorization");
    manager.requestSerializer().setValue("en_US", "X-ZR-Locale");
    const TaskResult result = send(manager, "GET", "echo");
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.responseObject->toObject().value("ok").toBool(), true);

    const auto requests = service.requestsTo("GET", "/api/v2/echo");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("authorization"), "Auth sessionId=\"\"");
    // A field that was not sent reads as an empty string. The locale was set only after the first
    // request, so it must be missing there.
    EXPECT_EQ(requests[0].header("x-zr-locale"), "");
    EXPECT_EQ(requests[1].header("Authorization"), "Auth sessionId=\"abc\"");
    EXPECT_EQ(requests[1].header("X-ZR-Locale"), "en_US");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/vnd.api+json");
}

TEST_F(SessionManagerTest, QueryParametersInOrderAndJsonBodies) {
    SessionManager manager(base());
    // A list of pairs, not a map: the names are deliberately out of alphabetical order, so a query
    // that sorted them would fail the comparison below.
    const RequestParameters parameters = {{"program", 7}, {"page_size", 20}, {"q", "a b&c"}};
    for (const char* method : {"GET", "DELETE"}) {
        EXPECT_FALSE(send(manager, method, "echo", parameters).error) << method;
        const auto recorded = service.requestsTo(method, "/api/v2/echo");
        ASSERT_EQ(recorded.size(), 1u) << method;
        // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the
        // value at "a b" and start a new item named "c".
        EXPECT_EQ(recorded[0].query, "program=7&page_size=20&q=a%20b%26c") << method;
        EXPECT_EQ(recorded[0].queryItems.find("q")->second, "a b&c");
        EXPECT_TRUE(recorded[0].body.empty());
    }
    for (const char* method : {"POST", "PUT"}) {
        EXPECT_FALSE(send(manager, method, "echo", parameters).error) << method;
        const auto recorded = service.requestsTo(method, "/api/v2/echo");
        ASSERT_EQ(recorded.size(), 1u) << method;
        EXPECT_TRUE(recorded[0].query.empty());
        // The test sets no content type, so this one comes with the JSON body.
        EXPECT_EQ(recorded[0].header("content-type"), "application/json");
        // Compared as parsed objects, since a JSON object has no order of members: unlike the
        // query, the body's order is not part of what is checked.
        const QJsonObject body =
            QJsonDocument::fromJson(QByteArray::fromStdString(recorded[0].body)).object();
        EXPECT_EQ(body, (QJsonObject{{"program", 7}, {"page_size", 20}, {"q", "a b&c"}}));
    }
}

TEST_F(SessionManagerTest, MultipartPartsArriveIntact) {
    SessionManager manager(base());
    // The explicit length is needed because the data holds a zero byte, where a plain C string
    // would end. It is 28: the 27 bytes written out plus the literal's closing zero, which thus
    // belongs to the image. The line breaks and dashes inside would mislead a reader that looks
    // for less than the full boundary.
    const QByteArray image("\xff\xd8\xff\xe0\0\r\n--not-a-boundary\r\n\x01\x02", 28);
    auto request = manager.requestSerializer().multipartFormRequest(
        "POST", *manager.resolvedURL("echo"),
        RequestParameters{{"program", 7}, {"title", QStringLiteral("Café \"quoted\"")}},
        [&](MultipartFormData& form) {
            form.appendPart(image, "image", "image.jpg", "image/jpeg");
        });
    ASSERT_FALSE(run(manager, std::get<URLRequest>(request)).error);

    const auto recorded = service.requestsTo("POST", "/api/v2/echo");
    ASSERT_EQ(recorded.size(), 1u);
    const std::string contentType = recorded[0].header("content-type");
    const std::string marker = "boundary=";
    ASSERT_NE(contentType.find(marker), std::string::npos) << contentType;
    // Takes everything after "boundary=" to the end of the header, so the boundary has to be the
    // last parameter and unquoted. In the body each delimiter is that text with two dashes in
    // front.
    const QByteArray boundary =
        "--" +
        QByteArray::fromStdString(contentType.substr(contentType.find(marker) + marker.size()));
    // Split the body at the boundary and read each part's headers and data.
    const QByteArray body = QByteArray::fromStdString(recorded[0].body);
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> parts; // name -> (headers, data)
    qsizetype position = body.indexOf(boundary);
    while (position >= 0) {
        const qsizetype start = position + boundary.size();
        // Two dashes right after a delimiter mark it as the closing one; after any other delimiter
        // comes a line break and then a part.
        if (body.mid(start, 2) == "--")
            break;
        const qsizetype next = body.indexOf(boundary, start);
        // A body without its closing delimiter gives -1 here. Stopping now keeps the slice below
        // from running with a negative length.
        ASSERT_GT(next, start);
        // With start at 40 and next at 100, the slice begins at 42 and is 56 long, ending at 98:
        // two bytes are dropped after the delimiter and two before the next one.
        const QByteArray part = body.mid(start + 2, next - start - 4); // drop CRLFs around
        // The first blank line ends the headers. Any later one belongs to the data and stays in
        // it.
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray headers = part.left(split);
        // Six is the length of `name="`. The same text also ends `filename="`, so this finds the
        // part's name only as long as it stands before the file name.
        const qsizetype nameAt = headers.indexOf("name=\"") + 6;
        parts[headers.mid(nameAt, headers.indexOf('"', nameAt) - nameAt)] = {headers,
                                                                             part.mid(split + 4)};
        position = next;
    }
    // Parts are keyed by name, so two parts of the same name would count as one here.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts["program"].second, "7");
    EXPECT_EQ(QString::fromUtf8(parts["title"].second), QStringLiteral("Café \"quoted\""));
    EXPECT_EQ(parts["image"].second, image);
    EXPECT_TRUE(parts["image"].first.contains("filename=\"image.jpg\""));
    EXPECT_TRUE(parts["image"].first.contains("Content-Type: image/jpeg"));
}

TEST_F(SessionManagerTest, RejectedStatusHandsOverTheParsedJsonBody) {
    service.fail(
        "GET", "/api/v2/feed",
        failure(Failure::Kind::Status, 401, R"({"errors":[{"title":"Session%20expired"}]})"));
    // This answer has a rejected status and a body that is not JSON. The status decides: the error
    // stays a bad server response instead of becoming a parse error, and no object is handed over.
    service.fail("GET", "/api/v2/page", failure(Failure::Kind::Html, 500));
    service.fail("GET", "/api/v2/broken", failure(Failure::Kind::Malformed));
    SessionManager manager(base());

    const TaskResult unauthorized = send(manager, "GET", "feed");
    ASSERT_TRUE(unauthorized.error);
    // One code stands for rejected statuses, 401 here and 500 below, so callers that need to tell
    // them apart must read the status code.
    EXPECT_EQ(unauthorized.error->code, NetworkError::badServerResponse);
    EXPECT_EQ(unauthorized.error->statusCode, 401);
    EXPECT_EQ(unauthorized.statusCode(), 401);
    ASSERT_TRUE(unauthorized.responseObject);
    // The percent sign sequence comes through untouched. Parsing the body does not decode it,
    // which is left to whoever shows the text.
    EXPECT_EQ(unauthorized.responseObject->toObject()["errors"][0]["title"].toString(),
              "Session%20expired");
    // The parsed body is reachable from the error as well, so code that is passed the error alone
    // can still read the service's messages.
    EXPECT_EQ(unauthorized.error->responseObject, unauthorized.responseObject);

    const TaskResult html = send(manager, "GET", "page");
    ASSERT_TRUE(html.error);
    EXPECT_EQ(html.error->code, NetworkError::badServerResponse);
    EXPECT_EQ(html.error->statusCode, 500);
    EXPECT_FALSE(html.responseObject);
    EXPECT_FALSE(html.error->description.isEmpty());

    const TaskResult malformed = send(manager, "GET", "broken");
    ASSERT_TRUE(malformed.error);
    EXPECT_EQ(malformed.error->code, NetworkError::cannotParseResponse);
    EXPECT_FALSE(malformed.responseObject);
}

TEST_F(SessionManagerTest, TransportFailuresGiveTheirWellKnownCodes) {
    // Far longer than the 200 milliseconds of the impatient session below, so that session gives
    // up well before the answer is due.
    service.fail("GET", "/api/v2/slow", failure(Failure::Kind::Delay, 0, "", 3000));
    service.fail("GET", "/api/v2/dropped", failure(Failure::Kind::Drop));

    SessionManager manager(base());
    const URLRequest slow = std::get<URLRequest>(
        manager.requestSerializer().request("GET", *manager.resolvedURL("slow"), {}));
    // Cancelled before the loop turns, so the slow answer plays no part; the completion still
    // comes, with the cancelled code.
    EXPECT_EQ(run(manager, slow, [](SessionTask& task) { task.cancel(); }).error->code,
              NetworkError::cancelled);

    SessionManager impatient(base(), SessionConfiguration{std::chrono::milliseconds(200)});
    EXPECT_EQ(send(impatient, "GET", "slow").error->code, NetworkError::timedOut);

    EXPECT_EQ(send(manager, "GET", "dropped").error->code, NetworkError::networkConnectionLost);

    // Listening and closing again yields a port number that was free a moment ago and has no
    // listener now, so connecting to it is refused at once and does not have to wait for a
    // timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    SessionManager refused(QUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort)));
    EXPECT_EQ(send(refused, "GET", "feed").error->code, NetworkError::cannotConnectToHost);
}

// Qt makes a reply for any scheme and fails one it has no transport for on a later turn; such a
// reply cancelled before then was failed a second time, finished twice, and Qt warned. Links
// and image addresses from outside name any scheme, and loads are cancelled all the time; so is
// a load whose error answer has come in and whose end is still on its way.
// The service may have carried out a request whose connection closed before the answer came.
// Reading it again is harmless; a request that changes something goes out once and fails with
// the lost connection, and its caller decides. Each is sent on a connection kept from an
// earlier answer, where Qt sends again by itself, and only its first sending is dropped.
TEST_F(SessionManagerTest, OnlyAReadIsSentAgainWhenItsConnectionDropsBeforeTheAnswer) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("a picture");
    // The upload opens the file by name, so the bytes must have left this object's buffer before
    // the first case runs.
    file.flush();
    struct Case {
        const char* method;
        enum { parameters, multipart, file } body;
        // How often the service should see the request: 1 if the lost connection is handed to the
        // caller, 2 if the request goes out again.
        size_t sent;
    };
    const Case cases[] = {
        {"POST", Case::parameters, 1},   {"POST", Case::multipart, 1},
        {"PUT", Case::parameters, 1},    {"PUT", Case::file, 1},
        {"DELETE", Case::parameters, 1}, {"GET", Case::parameters, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " body " + std::to_string(int(c.body)));
        SessionManager manager(base());
        // This answer leaves behind the kept connection that the case depends on, which is why
        // each case has a manager of its own and sends this first.
        ASSERT_FALSE(send(manager, "GET", "echo").error);
        // Forgets the warm-up request. It goes to the same address with GET, so the last case
        // would otherwise count three requests instead of two.
        service.clearRequests();
        // The last argument limits the drop to one request. A second sending gets the normal
        // answer, which is how the GET case ends without an error.
        service.fail(c.method, "/api/v2/echo", failure(Failure::Kind::Drop, 0, "", 0, 1));
        const QUrl url = *manager.resolvedURL("echo");
        const RequestParameters parameters{{"title", "Depot opens"}};
        const URLRequest request = std::get<URLRequest>(
            c.body == Case::multipart
                ? manager.requestSerializer().multipartFormRequest(c.method, url, parameters,
                                                                   nullptr)
                : manager.requestSerializer().request(c.method, url, parameters));
        std::optional<TaskResult> result;
        const auto completion = [&](const TaskResult& received) { result = received; };
        if (c.body == Case::file)
            manager.uploadTask(request, file.fileName(), nullptr, completion);
        else
            manager.dataTask(request, completion);
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        // The completion may come while a repeated request is still on its way. Counting waits
        // until the service is done with all it received, so a late second sending is not missed.
        ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
        ASSERT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(service.requestsTo(c.method, "/api/v2/echo").size(), c.sent);
        // A request sent once must report the loss, and one sent twice must hide it: the caller of
        // a repeated read sees an ordinary answer.
        if (c.sent == 1) {
            ASSERT_TRUE(result->error);
            EXPECT_EQ(result->error->code, NetworkError::networkConnectionLost);
            EXPECT_EQ(result->error->description, u"The network connection was lost."_qs);
        } else {
            EXPECT_FALSE(result->error);
        }
    }
}

// A redirect ends in its final answer alone, each hop sent once. Followed within one reply, the
// request that was redirected may go out again from its former transfer, and the headers of that
// second answer join the final one's. The final answers come a little later than a redirect, so
// that such a second answer always comes before them; many redirects, so that one of them shows it.
TEST_F(SessionManagerTest, ARedirectEndsInTheFinalAnswerAloneAndSendsEachHopOnce) {
    SessionManager manager(base());
    // The number at the end of the path is carried over to the target, so "renamed/7" leads to
    // "echo/7" and each redirect has two addresses of its own that can be counted separately.
    service.route("GET", "/api/v2/renamed/\\d+", [](const testservice::RecordedRequest& request) {
        const std::string hop = request.path.substr(request.path.rfind('/') + 1);
        // Type, location and X-Hop all differ from those of the final answer, so any header that
        // leaks from the redirect into the result can be recognised.
        return answer(301, "", "text/plain",
                      {{"Location", "/api/v2/echo/" + hop}, {"X-Hop", "renamed"}});
    });
    // Delays the answer by 20 milliseconds but does not replace it: the echo route still supplies
    // the status and body checked below.
    service.fail("GET", "/api/v2/echo/\\d+", failure(Failure::Kind::Delay, 0, "", 20));
    constexpr int redirects = 20;
    for (int hop = 0; hop < redirects; ++hop) {
        SCOPED_TRACE(hop);
        const TaskResult result = send(manager, "GET", QString::number(hop).prepend(u"renamed/"));
        ASSERT_TRUE(result.response);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.response->statusCode, 200);
        EXPECT_EQ(result.response->header("Content-Type").toStdString(), "application/json");
        EXPECT_TRUE(result.response->header("Location").isEmpty());
        EXPECT_TRUE(result.response->header("X-Hop").isEmpty());
    }
    // The counts are taken only after all redirects are through and the service has answered
    // everything, so that a stray second sending of an early hop is included.
    ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
    for (int hop = 0; hop < redirects; ++hop) {
        EXPECT_EQ(service.requestsTo("GET", "/api/v2/renamed/" + std::to_string(hop)).size(), 1u)
            << hop;
        EXPECT_EQ(service.requestsTo("GET", "/api/v2/echo/" + std::to_string(hop)).size(), 1u)
            << hop;
    }
}

// A redirect goes on to a web address only: one to a local file, or one that names no address,
// fails as an unsupported URL, and nothing is read from the file.
TEST_F(SessionManagerTest, ARedirectGoesOnToAWebAddressOnly) {
    SessionManager manager(base());
    // Neither a file nor a data address goes over the network, and an empty location names no
    // target. All three must end in the same way.
    const std::map<std::string, std::string> targets = {
        {"file", "file:///etc/hostname"}, {"data", "data:application/json,{}"}, {"none", ""}};
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        service.route("GET", "/api/v2/away/" + name, [target](const testservice::RecordedRequest&) {
            return answer(302, "", "text/plain", {{"Location", target}});
        });
        const TaskResult result = send(manager, "GET", QString::fromStdString("away/" + name));
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, NetworkError::unsupportedURL);
        // The redirect answer itself is not handed over either, unlike a rejected status, where
        // the response is kept.
        EXPECT_FALSE(result.response);
    }
}

// A redirect that keeps the method sends the body again: it goes out once per hop, with the
// credentials on the same origin, and a loop of such hops ends.
TEST_F(SessionManagerTest, ARedirectThatKeepsTheMethodSendsTheBodyOncePerHop) {
    SessionManager manager(base());
    // Both statuses require the client to repeat the same method and body at the new address,
    // whereas after a 302 many clients turn a POST into a GET.
    for (const int status : {307, 308}) {
        SCOPED_TRACE(status);
        service.route("POST", "/api/v2/moved", [status](const testservice::RecordedRequest&) {
            return answer(status, "", "text/plain", {{"Location", "/api/v2/echo"}});
        });
        // The second status sends to the same target, so without this its count would be two.
        service.clearRequests();
        URLRequest request = std::get<URLRequest>(manager.requestSerializer().request(
            "POST", *manager.resolvedURL("moved"), RequestParameters{{"title", "Depot opens"}}));
        // Set on this one request and not on the serializer, which shows that the header is
        // carried over from the redirected request itself.
        request.setValue("Bearer member", "Authorization");
        ASSERT_FALSE(run(manager, request).error);
        const auto arrived = service.requestsTo("POST", "/api/v2/echo");
        ASSERT_EQ(arrived.size(), 1u);
        EXPECT_EQ(arrived[0].body, R"({"title":"Depot opens"})");
        EXPECT_EQ(arrived[0].header("authorization"), "Bearer member");
    }
    service.route("POST", "/api/v2/loop", [](const testservice::RecordedRequest&) {
        return answer(307, "", "text/plain", {{"Location", "/api/v2/loop"}});
    });
    // The address redirects to itself, so nothing but the limit on hops can end this load, and the
    // limit gets a code of its own.
    EXPECT_EQ(send(manager, "POST", "loop").error->code, NetworkError::httpTooManyRedirects);
}

TEST_F(SessionManagerTest, CancelledRequestsFailOnceAndNoReplyIsFailedTwice) {
    // Set up before any request is made, so that warnings from the first load on are recorded.
    // They are searched at the very end.
    testsupport::RecordedQtWarnings warnings;
    service.fail("GET", "/api/v2/slow", failure(Failure::Kind::Delay, 0, "", 3000));
    SessionManager manager(base());
    // A page loads all the while.
    std::optional<TaskResult> page;
    // Runs beside the cancelled loads on the same manager, to show that ending those does not
    // disturb a load that was left alone.
    manager.dataTask(std::get<URLRequest>(manager.requestSerializer().request(
                         "GET", *manager.resolvedURL("echo"), {})),
                     [&](const TaskResult& result) { page = result; });
    for (const char* address :
         {"ftp://127.0.0.1/feed.json", "gopher://127.0.0.1/", "corvantis://open/feed/7"}) {
        SCOPED_TRACE(address);
        URLRequest request;
        // The address is put in by hand, since it is complete in itself and not a path to resolve
        // against the manager's base.
        request.url = QUrl(QString::fromLatin1(address));
        // Left alone, the load fails for its scheme. Cancelled first, the same address must report
        // the cancellation instead, so the failure that comes later may not take its place.
        EXPECT_EQ(run(manager, request).error->code, NetworkError::unsupportedURL);
        EXPECT_EQ(run(manager, request, [](SessionTask& task) { task.cancel(); }).error->code,
                  NetworkError::cancelled);
    }
    // A load under way, cancelled twice.
    const URLRequest slow = std::get<URLRequest>(
        manager.requestSerializer().request("GET", *manager.resolvedURL("slow"), {}));
    EXPECT_EQ(run(manager, slow,
                  [](SessionTask& task) {
                      // The second call must have no effect: `run` would count a further
                      // completion, and a second failure of the reply would show among the
                      // recorded warnings.
                      task.cancel();
                      task.cancel();
                  })
                  .error->code,
              NetworkError::cancelled);
    ASSERT_TRUE(waitFor([&] { return page.has_value(); }));
    EXPECT_FALSE(page->error);
    // An error answer whose failure has come in, cancelled before it finishes.
    service.fail("GET", "/api/v2/gone", failure(Failure::Kind::Status, 404));
    // A manager of its own, so that the search among its children below can find no reply but the
    // one of this load.
    SessionManager failing(base());
    const URLRequest gone = std::get<URLRequest>(
        failing.requestSerializer().request("GET", *failing.resolvedURL("gone"), {}));
    EXPECT_EQ(run(failing, gone,
                  [&failing](SessionTask& task) {
                      auto* reply = failing.findChild<QNetworkReply*>();
                      ASSERT_TRUE(reply);
                      // The signal comes before the reply has finished, so the task is cancelled
                      // in between. The result must then be the cancellation and not the bad
                      // server response that a 404 gives otherwise.
                      QObject::connect(reply, &QNetworkReply::errorOccurred, reply,
                                       [&task] { task.cancel(); });
                  })
                  .error->code,
              NetworkError::cancelled);
    ASSERT_TRUE(waitForQueuedCalls());
    // This is part of the text Qt prints when a reply is failed twice. The completions alone would
    // not show it, since they can be right while Qt complains.
    const QStringList failedTwice = warnings.containing(u"must only be called once"_qs);
    EXPECT_TRUE(failedTwice.isEmpty()) << failedTwice.join(u'\n').toStdString();
}

TEST_F(SessionManagerTest, AnAnswerAboveTheBoundIsCutOffAsItArrives) {
    constexpr qint64 bound = 1024 * 1024;
    SessionConfiguration configuration;
    configuration.maximumResponseBytes = bound;
    SessionManager manager(base(), configuration);
    struct Case {
        const char* name;
        Failure::Kind kind;
        std::size_t bytes;
        std::optional<int> code;
    };
    // The bound itself is still allowed: 1048576 bytes pass and 1048577 are refused. A declared
    // length gives the size away before the body comes; without one, it shows only as the bytes
    // are counted.
    const Case cases[] = {
        {"declared length above", Failure::Kind::Oversized, bound + 1,
         NetworkError::dataLengthExceedsMaximum},
        {"undeclared length above", Failure::Kind::OversizedStream, 4 * bound,
         NetworkError::dataLengthExceedsMaximum},
        {"declared length at the bound", Failure::Kind::Oversized, bound, std::nullopt},
        {"undeclared length at the bound", Failure::Kind::OversizedStream, bound, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Drops the failure of the case before, so that the address answers with this case's size
        // alone.
        service.clearFailures();
        Failure large = failure(test.kind);
        large.bodyBytes = test.bytes;
        service.fail("GET", "/api/v2/large", large);
        const TaskResult result = send(manager, "GET", "large");
        if (test.code) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->code, *test.code);
            EXPECT_EQ(result.error->description, u"The server's answer is too large."_qs);
            EXPECT_FALSE(result.responseObject);
        } else {
            EXPECT_FALSE(result.error);
            ASSERT_TRUE(result.responseObject);
            // The service's large body is an object with a single padded member whose frame takes
            // 10 bytes, so at the bound 1048566 characters must arrive. A shorter text would mean
            // the body was cut.
            EXPECT_EQ(result.responseObject->toObject().value(u"pad"_qs).toString().size(),
                      qsizetype(test.bytes) - 10);
        }
    }
}

TEST_F(SessionManagerTest, ABoundedSessionInflatesGzipItselfWithinTheBound) {
    constexpr qint64 bound = 1024 * 1024;
    SessionConfiguration configuration;
    configuration.maximumResponseBytes = bound;
    SessionManager manager(base(), configuration);
    const std::string small = gzipped(R"({"ok":true})");
    // The trailing spaces are harmless to JSON, so undamaged this would be a good answer of 8192
    // bytes. Turning over every bit of the middle byte leaves the beginning intact, so the fault
    // appears only while inflating.
    std::string damaged = gzipped(paddedObject(4096) + std::string(4096, ' '));
    damaged[damaged.size() / 2] = char(~damaged[damaged.size() / 2]);
    struct Case {
        const char* name;
        std::string encoding; // Content-Encoding of the answer; "" sends none
        std::string body;
        std::optional<int> code;
        QString description;
        int status = 200;
    };
    // Coding names are compared without regard to case, and a gzip body may consist of several
    // members that inflate one after the other. Cutting six bytes leaves two of the eight-byte
    // trailer, so the data is whole but its check is not, and that counts as damaged. Eight times
    // the bound compresses to far below it, so the limit has to apply to the inflated size. In the
    // last case the unreadable coding outweighs the 503, yet the status is kept.
    const Case cases[] = {
        {"gzip", "gzip", small, std::nullopt, {}},
        {"gzip, two members", "gzip", gzipped(R"({"ok":)") + gzipped("true}"), std::nullopt, {}},
        {"gzip, inflating to the bound", "GZip", gzipped(paddedObject(bound)), std::nullopt, {}},
        {"x-gzip", "x-gzip", small, std::nullopt, {}},
        {"x-gzip, inflating beyond the bound", "X-Gzip", gzipped(paddedObject(8 * bound)),
         NetworkError::dataLengthExceedsMaximum, u"The server's answer is too large."_qs},
        {"identity", "identity", R"({"ok":true})", std::nullopt, {}},
        {"no coding", "", R"({"ok":true})", std::nullopt, {}},
        {"gzip, damaged", "gzip", damaged, NetworkError::cannotDecodeContentData,
         u"The server's answer could not be decompressed."_qs},
        {"gzip, cut short", "gzip", small.substr(0, small.size() - 6),
         NetworkError::cannotDecodeContentData,
         u"The server's answer could not be decompressed."_qs},
        {"gzip, inflating beyond the bound", "gzip", gzipped(paddedObject(8 * bound)),
         NetworkError::dataLengthExceedsMaximum, u"The server's answer is too large."_qs},
        {"unknown coding", "br", R"({"ok":true})", NetworkError::cannotDecodeContentData,
         u"The server's answer is in an unknown encoding: br"_qs},
        {"unknown coding, failed status", "br", R"({"error":"busy"})",
         NetworkError::cannotDecodeContentData,
         u"The server's answer is in an unknown encoding: br"_qs, 503},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        service.clearRequests();
        service.route("GET", "/api/v2/coded", [&test](const testservice::RecordedRequest&) {
            // Of a type the service does not compress on its own.
            testservice::Response response =
                answer(test.status, test.body, "application/vnd.api+json");
            if (!test.encoding.empty())
                response.headers["Content-Encoding"] = test.encoding;
            return response;
        });
        const TaskResult result = send(manager, "GET", "coded");
        // One request per case: an answer that cannot be decoded is not asked for again.
        ASSERT_EQ(service.requests().size(), 1u);
        // Qt inflates answers by itself unless the request carries its own Accept-Encoding. Naming
        // gzip here leaves the body compressed, which lets the session stop at the bound while
        // inflating.
        EXPECT_EQ(service.requests().front().header("Accept-Encoding"), "gzip");
        if (test.code) {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->code, *test.code);
            EXPECT_EQ(result.error->description, test.description);
            EXPECT_FALSE(result.responseObject);
            // An answer that came but cannot be read keeps its status; one too large may be
            // stopped before all of it has come.
            if (*test.code != NetworkError::dataLengthExceedsMaximum) {
                EXPECT_EQ(result.statusCode(), test.status);
            }
            continue;
        }
        EXPECT_FALSE(result.error);
        ASSERT_TRUE(result.response);
        // An inflated body no longer carries the coding it came in.
        EXPECT_FALSE(result.response->header("Content-Encoding").toLower().contains("gzip"));
        ASSERT_TRUE(result.responseObject);
        const QJsonObject object = result.responseObject->toObject();
        // The padded answer that succeeds is the one inflating exactly to the bound, so its text
        // is the bound less the 10 bytes of the frame. The other good answers hold "ok".
        if (object.contains(u"pad"_qs))
            EXPECT_EQ(object.value(u"pad"_qs).toString().size(), bound - 10);
        else
            EXPECT_TRUE(object.value(u"ok"_qs).toBool());
    }
}

TEST_F(SessionManagerTest, CancelAllEndsEveryTaskOnceAndTheActivityCountFollows) {
    service.fail("GET", "/api/v2/slow", failure(Failure::Kind::Delay, 0, "", 3000));
    SessionManager manager(base());
    // Shared by the whole process, so the test has to put it back as it was: the handler refers to
    // a local and must be gone before the test returns.
    NetworkActivityIndicator& indicator = NetworkActivityIndicator::shared();
    indicator.setEnabled(true);
    std::vector<bool> shown;
    indicator.setChangeHandler([&](bool visible, int) { shown.push_back(visible); });

    std::vector<int> codes;
    for (int index = 0; index < 3; ++index) {
        const URLRequest request = std::get<URLRequest>(
            manager.requestSerializer().request("GET", *manager.resolvedURL("slow"), {}));
        // The returned task is not kept. The manager holds on to it, as the three entries counted
        // below show.
        manager.dataTask(request,
                         [&](const TaskResult& result) { codes.push_back(result.error->code); });
    }
    // The count rises within the call that starts a task, with no turn of the event loop in
    // between.
    EXPECT_EQ(indicator.activityCount(), 3);
    EXPECT_EQ(manager.tasks().size(), 3u);
    manager.cancelAllTasks();
    // Cancelling many tasks keeps the same rule as cancelling one: no completion runs inside the
    // call, so the caller is not re-entered while the manager goes through its tasks.
    EXPECT_TRUE(codes.empty());
    ASSERT_TRUE(waitFor([&] { return codes.size() == 3; }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(codes, (std::vector<int>{-999, -999, -999}));
    EXPECT_EQ(indicator.activityCount(), 0);
    EXPECT_TRUE(manager.tasks().empty());
    // Only the first and last change are checked: shown when loads began, hidden when none was
    // left. How many changes came between is left open.
    EXPECT_TRUE(shown.front());
    EXPECT_FALSE(shown.back());
    indicator.setChangeHandler(nullptr);
    indicator.setEnabled(false);
}

TEST_F(SessionManagerTest, TasksUnderWayWhenTheApplicationsLoopEndsReleaseWhatTheyHold) {
    const testsupport::HeldAnswer held;
    service.route("GET", "/api/v2/held", held.holding([](const testservice::RecordedRequest&) {
        return answer(200, R"({"ok":true})");
    }));
    // A completion that holds what owns its manager: the manager, its task and the completion
    // keep each other alive while the answer is held.
    auto manager = std::make_shared<SessionManager>(base());
    // Watches without owning, which is the one way to see the manager go after the test has given
    // up its own reference.
    const std::weak_ptr<SessionManager> watched = manager;
    int completions = 0;
    manager->dataTask(std::get<URLRequest>(manager->requestSerializer().request(
                          "GET", *manager->resolvedURL("held"), {})),
                      [manager, &completions](const TaskResult&) { ++completions; });
    // From here on the completion's copy is the last owner, and the completion is kept by a task
    // of that very manager: a cycle that no ordinary release would break.
    manager.reset();
    // Makes sure the request has reached the service, so that the task is truly under way when the
    // loop ends and not just about to start.
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("GET", "/api/v2/held").empty(); }));
    ASSERT_FALSE(watched.expired());

    // The loop ends as a stop ends it.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    // The end of the loop drops the completion, which breaks the cycle and destroys the manager,
    // although the service has not answered yet.
    EXPECT_TRUE(watched.expired());
    // Lets the service finish its held request. The answer now has nobody to go to, and the count
    // below stays at zero: the completion was discarded, not called.
    held.release();
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(completions, 0);
    // Another manager still sends.
    SessionManager later(base());
    EXPECT_FALSE(send(later, "GET", "echo").error);
}

TEST_F(SessionManagerTest, FileUploadReportsProgressUpToTheWholeFile) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    QByteArray contents(3 * 1024 * 1024, '\0');
    // The values repeat every 251 bytes, a prime, so the pattern does not line up with blocks of a
    // power of two. Blocks lost, repeated or swapped on the way would therefore change the
    // comparison below.
    for (qsizetype index = 0; index < contents.size(); ++index)
        contents[index] = char(index * 31 % 251);
    file.write(contents);
    file.flush();
    service.route("PUT", "/uploads/.*", [](const testservice::RecordedRequest&) {
        return answer(200, "", "text/plain");
    });

    SessionManager manager(base());
    URLRequest request;
    // A full address outside the manager's base, with a query. The request is made without the
    // serializer, so none of the serializer's headers are on it.
    request.url = QUrl(QString::fromStdString(service.baseUrl() + "/uploads/video.mp4?sig=x"));
    request.httpMethod = "PUT";
    std::vector<TaskProgress> reports;
    std::optional<TaskResult> received;
    manager.uploadTask(
        request, file.fileName(),
        [&](const TaskProgress& progress) { reports.push_back(progress); },
        [&](const TaskResult& result) { received = result; });
    ASSERT_TRUE(waitFor([&] { return received.has_value(); }, 20000));
    EXPECT_FALSE(received->error);
    ASSERT_FALSE(reports.empty());
    // Equal neighbours are allowed, since a report may repeat the last count; it may just not go
    // back.
    for (size_t index = 1; index < reports.size(); ++index)
        EXPECT_GE(reports[index].completedUnitCount, reports[index - 1].completedUnitCount);
    // The last report has to reach 3145728 of 3145728 bytes, or a progress display would stop
    // short of the end.
    EXPECT_EQ(reports.back().completedUnitCount, contents.size());
    EXPECT_EQ(reports.back().totalUnitCount, contents.size());
    const auto recorded = service.requestsTo("PUT", "/uploads/video.mp4");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(QByteArray::fromStdString(recorded[0].body), contents);
    EXPECT_TRUE(recorded[0].header("authorization").empty());

    std::optional<TaskResult> missing;
    // No file has this name. The upload still starts and reports the failure through its
    // completion, as a network error would be, and it accepts having no progress handler.
    manager.uploadTask(request, file.fileName() + ".gone", nullptr,
                       [&](const TaskResult& result) { missing = result; });
    ASSERT_TRUE(waitFor([&] { return missing.has_value(); }));
    EXPECT_EQ(missing->error->code, NetworkError::fileDoesNotExist);
}

TEST_F(SessionManagerTest, CookiesTheServiceSetsGoBackFromEveryManager) {
    // The storage is shared by all managers and outlives each test, so cookies left from elsewhere
    // would spoil the header and the count checked below.
    HTTPCookieStorage::shared().deleteAllCookies();
    service.route("GET", "/api/v2/login", [](const testservice::RecordedRequest&) {
        return answer(200, "{}", "application/json",
                      {{"Set-Cookie", "sso=token123; Path=/; HttpOnly"}});
    });
    SessionManager first(base());
    SessionManager second(base());
    EXPECT_FALSE(send(first, "GET", "login").error);
    EXPECT_FALSE(send(second, "GET", "echo").error);
    // The cookie was set in an answer to the first manager and goes out with the second. Only the
    // name and value return; path and HttpOnly stay in the storage.
    EXPECT_EQ(service.requestsTo("GET", "/api/v2/echo").at(0).header("cookie"), "sso=token123");
    const auto stored = HTTPCookieStorage::shared().cookies(base());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].isHTTPOnly);
    HTTPCookieStorage::shared().deleteAllCookies();
}
