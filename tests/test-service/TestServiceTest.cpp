// The test service in-process: real HTTP over loopback through Qt's network stack, and a raw
// socket where Qt would hide what happened on the wire.
#include "tools/test-service/TestService.h"
#include "tools/test-service/RequestRecording.h"
#include "tools/test-service/ServiceUrl.h"

#include "tests/support/WaitFor.h"

#include <QElapsedTimer>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

using testservice::Failure;
using testservice::RecordedRequest;
using testservice::Response;
using testservice::TestService;

namespace {

// Everything is copied out of the reply, which received() destroys. `headers` keeps one value per
// name, and its lookup is case-sensitive.
struct HttpReply {
    bool finished = false;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray contentType;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

// Runs the event loop until `reply` finishes; a service that never answers fails the test
// instead of hanging it.
HttpReply received(QNetworkReply* reply) {
    // The reply belongs to this function from here on, so callers must not use the pointer
    // afterwards.
    std::unique_ptr<QNetworkReply> owned(reply);
    EXPECT_TRUE(waitFor([reply] { return reply->isFinished(); }, 30000));
    HttpReply result;
    // Asked again instead of assumed, since the EXPECT above does not return: after a timeout this
    // is false and the status is 0.
    result.finished = reply->isFinished();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        result.headers[name] = value;
    result.body = reply->readAll();
    return result;
}

// What a raw client receives for `request`, and whether the service closed the connection.
struct RawExchange {
    QByteArray received;
    bool closedByService = false;
};

// Reads until the service closes the connection or nothing comes for ten seconds. A request that
// leaves the connection open therefore makes this call last as long as the service keeps it idle;
// "Connection: close" ends it sooner. If no connection is made, the result is empty and
// closedByService is false.
RawExchange exchangeRaw(int port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    RawExchange exchange;
    if (!socket.waitForConnected(10000))
        return exchange;
    socket.write(request);
    socket.waitForBytesWritten(10000);
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
        exchange.received += socket.readAll();
    // Bytes that came together with the close are still buffered when the loop ends, so they are
    // collected here.
    exchange.received += socket.readAll();
    // Still connected means that the loop gave up after silence, not that the service hung up.
    exchange.closedByService = socket.state() != QAbstractSocket::ConnectedState;
    return exchange;
}

// Gives each test its own running service and a client for it, so failures, routes and recorded
// requests do not leak from one test into the next.
class TestServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(service.start(), 0); }

    // Takes a path that is already percent-encoded. The base address is read on each call, so the
    // URL stays right after a restart on another port.
    QUrl url(const std::string& pathAndQuery) const {
        return QUrl(QString::fromStdString(service.baseUrl() + pathAndQuery));
    }
    HttpReply get(const std::string& pathAndQuery) {
        return received(network.get(QNetworkRequest(url(pathAndQuery))));
    }

    // Outlives the network manager declared below it, as members are destroyed in reverse order.
    TestService service;
    QNetworkAccessManager network;
};

TEST_F(TestServiceTest, RecordsRequestWithHeadersQueryAndBody) {
    // Each item tries one decoding rule: %20 and "+" become spaces, %2B stays a plus sign, a
    // repeated name keeps both values, and a name without "=" gets an empty one.
    QNetworkRequest request(url("/api/v2/unseeded?name=a%20b&tag=x&tag=y%2Bz&plus=1+2&flag"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/vnd.api+json");
    request.setRawHeader("X-ZR-Locale", "en_US");
    const QByteArray body = R"({"data":{"type":"submissions","attributes":{"text":"héllo"}}})";
    HttpReply reply = received(network.post(request, body));

    // No route matches, yet the request has to be recorded all the same, which lets tests look at
    // calls that have no answer prepared.
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(QJsonDocument::fromJson(reply.body)["errors"][0]["status"].toString(), "404");

    const std::vector<RecordedRequest> recorded = service.requests();
    ASSERT_EQ(recorded.size(), 1u);
    const RecordedRequest& sent = recorded.front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/api/v2/unseeded");
    EXPECT_EQ(sent.query, "name=a%20b&tag=x&tag=y%2Bz&plus=1+2&flag");
    // Comparing multimaps also compares the order of equal keys, so "x" must be recorded before
    // "y+z".
    const std::multimap<std::string, std::string> items = {
        {"name", "a b"}, {"tag", "x"}, {"tag", "y+z"}, {"plus", "1 2"}, {"flag", ""}};
    EXPECT_EQ(sent.queryItems, items);
    // The map's own keys are lower case, so direct access needs that spelling, while header()
    // finds a name in any case and gives an empty string for one that is absent.
    EXPECT_EQ(sent.headers.at("x-zr-locale"), "en_US");
    EXPECT_EQ(sent.header("X-ZR-LOCALE"), "en_US");
    EXPECT_EQ(sent.header("Content-Type"), "application/vnd.api+json");
    EXPECT_EQ(sent.header("Absent"), "");
    EXPECT_EQ(sent.headers.count("remote_addr"), 0u) << "only what the client sent is recorded";
    EXPECT_EQ(sent.body, body.toStdString());

    // The path is matched without its query, which is recorded apart.
    EXPECT_EQ(service.requestsTo("POST", "/api/v2/unseeded").size(), 1u);
    EXPECT_TRUE(service.requestsTo("GET", "/api/v2/unseeded").empty());
    service.clearRequests();
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(TestServiceTest, RecordsMultipartBodyAsSent) {
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart text;
    text.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="title")");
    text.setBody("a part of the upload");
    multiPart->append(text);
    // Copied now, because the multipart is deleted together with the reply inside received().
    const std::string boundary = multiPart->boundary().toStdString();
    QNetworkReply* reply = network.post(QNetworkRequest(url("/api/v2/uploads")), multiPart);
    // The upload reads from the multipart while it is being sent, so it has to live as long as the
    // reply. Making it the reply's child ensures that and also frees it.
    multiPart->setParent(reply);
    received(reply);

    const std::vector<RecordedRequest> recorded = service.requestsTo("POST", "/api/v2/uploads");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].header("content-type"),
              "multipart/form-data; boundary=\"" + boundary + "\"");
    EXPECT_NE(recorded[0].body.find("a part of the upload"), std::string::npos);
    // The boundary with two closing dashes ends a multipart body, so finding it shows that the
    // recording was not cut short.
    EXPECT_NE(recorded[0].body.find("--" + boundary + "--"), std::string::npos);
}

TEST_F(TestServiceTest, AnswersSeededRoutesAndUnknownPathsWithJson) {
    HttpReply programs = get("/api/v2/programs?platform=ios");
    EXPECT_EQ(programs.status, 200);
    EXPECT_EQ(programs.contentType, "application/json");
    EXPECT_TRUE(QJsonDocument::fromJson(programs.body)["programs"].isArray());

    HttpReply health = get("/health");
    EXPECT_EQ(health.status, 200);

    // A route must match the whole path: neither a longer path under a seeded one nor an added
    // slash reaches it.
    for (const char* unknown : {"/api/v2/programs/extra", "/nothing", "/health/"}) {
        HttpReply missing = get(unknown);
        EXPECT_EQ(missing.status, 404) << unknown;
        EXPECT_EQ(QJsonDocument::fromJson(missing.body)["errors"][0]["status"].toString(), "404")
            << unknown;
    }
    // A known path with a method that it has no answer for is a 404 as well, not a 405.
    HttpReply wrongMethod = received(network.deleteResource(QNetworkRequest(url("/health"))));
    EXPECT_EQ(wrongMethod.status, 404);
}

// A membership told that the welcome video was watched: the feed leaves the welcome card out
// from then on (a refused write changes nothing), until the writes are forgotten.
TEST_F(TestServiceTest, AWatchedWelcomeVideoLeavesTheFeedUntilWritesAreForgotten) {
    // Adds 1 for each feed element of the type welcome_video. A reply without a feed also counts
    // as 0, so a count of 1 is asserted first.
    const auto welcomes = [&] {
        int count = 0;
        for (const QJsonValue& element :
             QJsonDocument::fromJson(get("/api/v2/feed?program=101").body)["feed"].toArray())
            count += element["type"].toString() == QLatin1String("welcome_video");
        return count;
    };
    const auto watch = [&] {
        QNetworkRequest request(url("/api/v2/program_memberships/12"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return received(network.put(
            request, QByteArray(R"({"program_memberships":[{"welcome_video_watched":true}]})")));
    };
    ASSERT_EQ(welcomes(), 1);
    // A default Failure is enough here: it answers 500, and the write must not take effect behind
    // it.
    service.fail("PUT", "/api/v2/program_memberships/12", Failure{});
    EXPECT_EQ(watch().status, 500);
    EXPECT_EQ(welcomes(), 1) << "a refused write is not remembered";
    // The failure has to go before the same write can succeed.
    service.clearFailures();
    EXPECT_EQ(watch().status, 200);
    EXPECT_EQ(welcomes(), 0);
    // Guards the zero above, which an empty answer would give too.
    EXPECT_FALSE(get("/api/v2/feed?program=101").body.isEmpty());
    service.forgetWrites();
    EXPECT_EQ(welcomes(), 1);
}

// Beside its API the service serves its site: pages, pictures and the video, each with its
// type, and seeded answers and pages with the service's own address in place of the
// placeholder. Nothing outside the site's folders is served.
TEST_F(TestServiceTest, ServesItsSiteAndFillsInItsOwnAddress) {
    // The port differs from run to run, so the expected addresses are built from the running
    // service.
    const QByteArray base = QByteArray::fromStdString(service.baseUrl());
    const HttpReply program = get("/api/v2/programs/101");
    EXPECT_TRUE(program.body.contains(base + "/media/branding/northwind/icon.png"));
    EXPECT_FALSE(program.body.contains(testservice::ServiceUrl::placeholder));

    struct Case {
        const char* path;
        const char* contentType;
    };
    const std::vector<Case> cases = {
        {"/news/lisbon-harbour-depot-opens.html", "text/html; charset=utf-8"},
        {"/northwind/terms", "text/html; charset=utf-8"}, // ".html" left off
        {"/northwind/", "text/html; charset=utf-8"},      // the folder's index.html
        {"/news/site.css", "text/css; charset=utf-8"},
        {"/media/video/welcome.mp4", "video/mp4"},
        {"/media/branding/northwind/icon.png", "image/png"},
        {"/media/pictures/lisbon-harbour-depot-opens.jpg", "image/jpeg"},
    };
    // The placeholder must be gone from every kind of file, including the pictures and the video,
    // which hold no text to fill in.
    for (const Case& c : cases) {
        const HttpReply reply = get(c.path);
        EXPECT_EQ(reply.status, 200) << c.path;
        EXPECT_EQ(reply.contentType, c.contentType) << c.path;
        EXPECT_FALSE(reply.body.isEmpty()) << c.path;
        EXPECT_FALSE(reply.body.contains(testservice::ServiceUrl::placeholder)) << c.path;
    }
    EXPECT_TRUE(get("/news/lisbon-harbour-depot-opens.html")
                    .body.contains(base + "/media/pictures/lisbon-harbour-depot-opens.jpg"));

    // Raw requests, as Qt would tidy these paths before sending them.
    for (const char* outside : {"/news/../routes.json", "/news/%2e%2e/routes.json", "/.hidden",
                                "/news//site.css", "/../routes.json"}) {
        // The paths climb out plainly, climb out in percent-encoding, name a hidden file, hold an
        // empty segment and rise above the root. The encoded one shows that the check has to see
        // the decoded path. Each of these connections stays open, so each exchange lasts until the
        // service closes it or ten seconds pass in silence.
        const RawExchange exchange = exchangeRaw(
            service.port(), "GET " + QByteArray(outside) + " HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_TRUE(exchange.received.startsWith("HTTP/1.1 404")) << outside;
    }
    // This page exists for GET, but posting to it finds nothing.
    EXPECT_EQ(received(network.post(QNetworkRequest(url("/northwind/terms")), QByteArray())).status,
              404);
}

// A page file holds only its own title and content; the service sets it in the site's one
// frame, so the answer is a whole document with the header and footer once.
TEST_F(TestServiceTest, ServesAPageInTheSitesFrame) {
    // Reads the page file with this service's address already filled in, so its text can be
    // compared byte for byte with what is served.
    const std::string page = testservice::ServiceUrl::seededFile(
        "site/news/anniversary-harbour.html", service.baseUrl());
    const QByteArray title = "Thirty years of Northwind &middot; Northwind Newsroom";
    ASSERT_TRUE(page.starts_with("<title>" + title.toStdString() + "</title>\n"));
    // The title is the file's first line, and everything after that line break is the content.
    const QByteArray content = QByteArray::fromStdString(page.substr(page.find('\n') + 1));
    // Makes sure that the header counted below can only come from the frame.
    ASSERT_FALSE(content.contains("<header>"));

    const HttpReply reply = get("/news/anniversary-harbour.html");
    ASSERT_EQ(reply.status, 200);
    const QByteArray& body = reply.body;
    EXPECT_TRUE(body.startsWith("<!doctype html>\n")) << body.data();
    EXPECT_TRUE(body.endsWith("</html>\n")) << body.data();
    const QByteArray base = QByteArray::fromStdString(service.baseUrl());
    // Counting finds a part that is missing and one that is doubled, as when a page brings a frame
    // of its own. "<html" is left open so that attributes may follow it.
    const std::vector<QByteArray> onceEach = {
        "<html",
        "<head>",
        "<title>" + title + "</title>",
        "<header>",
        "<img src=\"" + base + "/media/branding/northwind/logo.png\"",
        "<main>\n" + content,
        "<footer>",
        "<a href=\"" + base + "/northwind/privacy\">",
    };
    for (const QByteArray& once : onceEach)
        EXPECT_EQ(body.count(once), 1) << once.data();
    // indexOf() gives -1 for missing text, which would pass a less-than check. The counts above
    // have already reported that case.
    EXPECT_LT(body.indexOf("<title>"), body.indexOf("</head>"));
    EXPECT_LT(body.indexOf(content), body.indexOf("</main>"));
    EXPECT_FALSE(body.contains("{{")) << body.data();
}

TEST_F(TestServiceTest, LogsALineForEveryAnsweredRequest) {
    std::mutex mutex;
    std::vector<std::string> lines;
    // Called on the server's threads while the test reads `lines`, hence the lock on both sides.
    service.logRequests([&](const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    get("/health");
    get("/nothing?x=1&y=%C3%A9");
    received(network.deleteResource(QNetworkRequest(url("/api/v2/contents/7/reactions/like"))));
    // Lines come from the server's threads, in the order the answers went out.
    const auto logged = [&] {
        // Takes a copy under the lock and sorts it, because the order in which separate threads
        // write their lines is not fixed.
        std::lock_guard lock(mutex);
        std::vector<std::string> sorted = lines;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    // A client can hold its answer before the service has finished with the request, so the test
    // waits for the count and not just for the replies.
    ASSERT_TRUE(waitFor([&] { return service.finishedResponses() == 3; }));
    EXPECT_EQ(logged(),
              (std::vector<std::string>{"DELETE /api/v2/contents/7/reactions/like 200",
                                        "GET /health 200", "GET /nothing?x=1&y=%C3%A9 404"}));
    service.logRequests(nullptr);
    get("/health");
    ASSERT_TRUE(waitFor([&] { return service.finishedResponses() == 4; }));
    // The fourth answer was counted but added no line, so the number stays at three.
    EXPECT_EQ(logged().size(), 3u);
}

TEST_F(TestServiceTest, FailsRoutesAsTold) {
    // The failure's fields without its std::string: GCC 12 at -O3 reports the string members
    // of a braced array of cases as maybe-uninitialized.
    struct FailureFields {
        Failure::Kind kind;
        int status;
        const char* body;
        int delayMs;
        // How many requests fail: -1 goes on until the failures are cleared, and 0 fails none.
        int times;
    };
    // `failure` is what the service is told, and the members after it are what the client must
    // then see.
    struct Case {
        const char* name;
        FailureFields failure;
        int status;
        QByteArray contentType;
        std::function<void(const QByteArray&)> checkBody;
    };
    // Taken before any failure is set, as the answer that a delayed request and the final request
    // must repeat.
    const QByteArray seeded = get("/api/v2/programs").body;
    // Builds a check for one status. The number is captured by value because the check is called
    // long after this lambda has returned.
    auto isJsonError = [](int status) {
        return [status](const QByteArray& body) {
            EXPECT_EQ(QJsonDocument::fromJson(body)["errors"][0]["status"].toString(),
                      QString::number(status));
        };
    };
    // Malformed, Empty and Delay give a status of 0, and the client still receives 200. Delay
    // alone lets the route's own answer through, only later.
    const std::vector<Case> cases = {
        {"status with the default body",
         {Failure::Kind::Status, 503, "", 0, -1},
         503,
         "application/json",
         isJsonError(503)},
        {"status with a given body",
         {Failure::Kind::Status, 422, R"({"errors":[]})", 0, -1},
         422,
         "application/json",
         [](const QByteArray& body) { EXPECT_EQ(body, R"({"errors":[]})"); }},
        {"html",
         {Failure::Kind::Html, 502, "", 0, -1},
         502,
         "text/html; charset=utf-8",
         [](const QByteArray& body) { EXPECT_TRUE(body.contains("<html>")) << body.data(); }},
        {"malformed",
         {Failure::Kind::Malformed, 0, "", 0, -1},
         200,
         "application/json",
         [](const QByteArray& body) {
             // The body has to be there and yet not parse, which sets this failure apart from the
             // empty one.
             QJsonParseError error;
             QJsonDocument::fromJson(body, &error);
             EXPECT_FALSE(body.isEmpty());
             EXPECT_NE(error.error, QJsonParseError::NoError) << body.data();
         }},
        {"empty",
         {Failure::Kind::Empty, 0, "", 0, -1},
         200,
         "application/json",
         [](const QByteArray& body) { EXPECT_TRUE(body.isEmpty()) << body.data(); }},
        {"delay",
         {Failure::Kind::Delay, 0, "", 300, -1},
         200,
         "application/json",
         [&](const QByteArray& body) { EXPECT_EQ(body, seeded); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Failures without a limit would otherwise stay in force during the next case.
        service.clearFailures();
        const FailureFields& fields = testCase.failure;
        // The path is a regular expression: "/api/v2/prog.*" covers /api/v2/programs but not
        // /health, which is checked at the end of each round.
        service.fail(
            "GET", "/api/v2/prog.*",
            Failure{fields.kind, fields.status, fields.body, fields.delayMs, fields.times});
        QElapsedTimer elapsed;
        elapsed.start();
        HttpReply reply = get("/api/v2/programs");
        // Only a lower bound is checked, since a slow machine may add to it. It is 300 ms for the
        // delay and 0 for the other cases.
        EXPECT_GE(elapsed.elapsed(), fields.delayMs);
        EXPECT_EQ(reply.status, testCase.status);
        EXPECT_EQ(reply.contentType, testCase.contentType);
        testCase.checkBody(reply.body);
        EXPECT_EQ(get("/health").status, 200) << "other routes answer as before";
    }
    service.clearFailures();
    EXPECT_EQ(get("/api/v2/programs").body, seeded);
}

TEST_F(TestServiceTest, AnswersAreGzippedWhereClientsAlsoAcceptBrotli) {
    // A null coding means an answer that is not compressed. The second case prefers Brotli, in
    // capitals and with a higher weight, and still gets gzip; the third accepts nothing but Brotli
    // and gets the plain bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"br, gzip, deflate", "gzip"},
        {"gzip;q=0.5, BR;q=1", "gzip"},
        {"br", nullptr},
    };
    for (const auto& [accepted, coding] : cases) {
        service.clearRequests();
        // Sent raw because Qt would unpack the answer and hide its coding. "Connection: close"
        // lets exchangeRaw() return without waiting out an idle connection.
        const QByteArray request = QByteArray("GET /api/v2/programs?platform=ios HTTP/1.1\r\n"
                                              "Host: localhost\r\nConnection: close\r\n"
                                              "Accept-Encoding: ") +
                                   accepted + "\r\n\r\n";
        const QByteArray received = exchangeRaw(service.port(), request).received;
        // Only the part before the blank line is searched, as a compressed body could hold any
        // bytes.
        const qsizetype headersEnd = received.indexOf("\r\n\r\n");
        ASSERT_GT(headersEnd, 0) << accepted;
        const QByteArray headers = received.left(headersEnd).toLower();
        EXPECT_TRUE(headers.startsWith("http/1.1 200")) << accepted;
        EXPECT_EQ(headers.contains("content-encoding: gzip"), coding != nullptr) << accepted;
        EXPECT_FALSE(headers.contains("content-encoding: br")) << accepted;
        // The request is recorded as the client sent it.
        ASSERT_EQ(service.requests().size(), 1u);
        EXPECT_EQ(service.requests().front().header("Accept-Encoding"), accepted);
    }
}

TEST_F(TestServiceTest, CountsAnswersOnceTheyAreSentOrDropped) {
    // The handler holds its answer until the test lets it go: received is not yet finished.
    std::promise<void> release;
    // A shared_future can be copied, which a handler kept in a std::function needs. If an
    // assertion ends the test early, destroying the promise makes the future ready too, so the
    // handler is not left waiting.
    std::shared_future<void> released = release.get_future().share();
    service.route("GET", "/held", [released](const RecordedRequest&) {
        released.wait();
        return Response{200, "{}", "application/json", {}};
    });
    std::unique_ptr<QNetworkReply> held(network.get(QNetworkRequest(url("/held"))));
    // A request is recorded when it arrives, before its handler has returned. That gap is what
    // this part of the test looks at.
    ASSERT_TRUE(waitFor([&] { return service.requests().size() == 1; }));
    EXPECT_EQ(service.finishedResponses(), 0u);
    EXPECT_FALSE(service.answeredEveryRequest());
    release.set_value();
    ASSERT_TRUE(waitFor([&] { return service.finishedResponses() == 1; }));
    EXPECT_TRUE(service.answeredEveryRequest());
    EXPECT_TRUE(waitFor([&] { return held->isFinished(); }));

    service.fail("*", "/api/v2/programs", {Failure::Kind::Drop, 0, "", 0, 1});
    exchangeRaw(service.port(), "GET /api/v2/programs HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(waitFor([&] { return service.finishedResponses() == 2; }));
    EXPECT_EQ(get("/health").status, 200);
    // Waits for at least three and then compares exactly: a drop that counted twice would show up
    // as four instead of hanging the wait.
    ASSERT_TRUE(waitFor([&] { return service.finishedResponses() >= 3; }));
    EXPECT_EQ(service.finishedResponses(), 3u) << "a dropped request counts once";

    // Clearing the requests also sets the count of answers back to zero.
    service.clearRequests();
    EXPECT_EQ(service.finishedResponses(), 0u);
}

TEST_F(TestServiceTest, DropClosesTheConnectionWithoutAnswer) {
    // With a limit of 1 the first request is dropped and the second, with the same bytes, is
    // answered. The method "*" stands for any method.
    service.fail("*", "/api/v2/programs", {Failure::Kind::Drop, 0, "", 0, 1});
    const QByteArray request = "GET /api/v2/programs HTTP/1.1\r\nHost: localhost\r\n"
                               "Connection: close\r\n\r\n";
    RawExchange dropped = exchangeRaw(service.port(), request);
    EXPECT_TRUE(dropped.closedByService);
    EXPECT_TRUE(dropped.received.isEmpty()) << dropped.received.data();
    // The client got nothing, but the request did reach the service and is on record.
    EXPECT_EQ(service.requestsTo("GET", "/api/v2/programs").size(), 1u);

    RawExchange answered = exchangeRaw(service.port(), request);
    EXPECT_TRUE(answered.received.startsWith("HTTP/1.1 200")) << answered.received.data();
}

// Many connections at once, each kept open past an idle spell: every request on them is
// answered on its own connection. A service that ends idle connections races a client that
// sends on one just then, and one with too few workers leaves later connections unserved.
TEST_F(TestServiceTest, KeptAliveConnectionsAreServedAndOutlastAPause) {
    // Sends one request and reads exactly one answer, so that the socket is clean for the next
    // one. It returns false if the headers do not end, have no Content-Length or stop coming for
    // ten seconds.
    const auto answered = [](QTcpSocket& socket) {
        socket.write("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
        QByteArray received;
        qsizetype end = -1;
        while ((end = received.indexOf("\r\n\r\n")) < 0 && socket.waitForReadyRead(10000))
            received += socket.readAll();
        const QByteArray lengthName = "Content-Length: ";
        const qsizetype at = received.indexOf(lengthName);
        if (end < 0 || at < 0)
            return false;
        const qsizetype from = at + lengthName.size();
        // The digits between the header's name and the end of its line.
        const qsizetype length =
            received.mid(from, received.indexOf("\r\n", from) - from).toLongLong();
        // The answer ends at the start of the blank line, plus its 4 bytes, plus the body: headers
        // ending at 120 with a length of 15 make 139 bytes.
        while (received.size() < end + 4 + length && socket.waitForReadyRead(10000))
            received += socket.readAll();
        // The size must be equal and not just large enough, because extra bytes would belong to an
        // answer that this request did not ask for.
        return received.startsWith("HTTP/1.1 200") && received.size() == end + 4 + length;
    };
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(service.port()));
        ASSERT_TRUE(socket->waitForConnected(10000));
        ASSERT_TRUE(answered(*socket));
        // Keeps the socket open, so that all 24 connections exist at the same time.
        sockets.push_back(std::move(socket));
    }
    // Longer than httplib keeps an idle connection by default.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    for (size_t i = 0; i < sockets.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(answered(*sockets[i]));
    }
    // 24 sockets with two requests each. A request that was lost or sent twice would change the
    // sum.
    EXPECT_EQ(service.requestsTo("GET", "/health").size(), 48u);
}

// Connections that clients leave open and idle (as many as there are workers) are closed after
// a few seconds: a later connection is then served, instead of waiting for a worker.
TEST_F(TestServiceTest, IdleConnectionsAreClosedSoThatLaterOnesAreServed) {
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 64; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(service.port()));
        ASSERT_TRUE(socket->waitForConnected(10000));
        // One answered request shows that the service really took up this connection, which then
        // stays open with nothing more to do.
        socket->write("GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n");
        ASSERT_TRUE(socket->waitForReadyRead(10000)) << i;
        socket->readAll();
        idle.push_back(std::move(socket));
    }
    // received() waits up to 30 seconds, so this passes only if an idle connection gives up its
    // worker within that time.
    ASSERT_EQ(get("/health").status, 200);
    // The state is looked at first because waitForDisconnected() returns false on a socket that is
    // already closed, and sockets may have closed while the request above ran the event loop.
    for (const auto& socket : idle)
        EXPECT_TRUE(socket->state() == QAbstractSocket::UnconnectedState ||
                    socket->waitForDisconnected(10000))
            << "the service closed the idle connection";
}

// A body longer than the service takes is refused with 413 and not recorded; the recorded
// requests are the latest ones, as many and as large as the recording keeps, and a service
// that keeps none still counts its answers.
TEST_F(TestServiceTest, ABodyOverTheLimitIsRefusedAndTheRecordingIsBounded) {
    QNetworkRequest request(url("/api/v2/unseeded"));
    // Not a form's media type, so the general limit on bodies applies here and not the much
    // smaller one for forms.
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    // 64 MiB and one byte, 67108865 in all, so that the limit is passed by the least possible
    // amount.
    EXPECT_EQ(received(network.post(request, QByteArray(64 * 1024 * 1024 + 1, 'x'))).status, 413);
    EXPECT_TRUE(service.requests().empty());
    // A body within the limit gets as far as the routes, where its unseeded path gives the usual
    // 404.
    EXPECT_EQ(received(network.post(request, QByteArray(1024 * 1024, 'x'))).status, 404);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests().front().body.size(), 1024u * 1024u);
    // Without a declared length too: a form sent in chunks, its media type in capitals, is
    // refused once it is longer than a form may be.
    const QByteArray chunk(4096, 'x');
    // Chunk sizes are hexadecimal, so "1000" announces 4096 bytes. Four such chunks make 16384
    // bytes, and the chunk of size 0 ends the body.
    const QByteArray chunked = "POST /api/v2/unseeded HTTP/1.1\r\nHost: x\r\n"
                               "Content-Type: APPLICATION/X-WWW-FORM-URLENCODED\r\n"
                               "Transfer-Encoding: chunked\r\n\r\n" +
                               ("1000\r\n" + chunk + "\r\n").repeated(4) + "0\r\n\r\n";
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(service.port()));
    ASSERT_TRUE(raw.waitForConnected(10000));
    raw.write(chunked);
    QByteArray refused;
    // The status line is all that is needed, so the loop stops at the first line break and does
    // not wait for the connection to close.
    while (!refused.contains("\r\n") && raw.waitForReadyRead(10000))
        refused += raw.readAll();
    EXPECT_TRUE(refused.startsWith("HTTP/1.1 413")) << refused.left(80).data();
    EXPECT_EQ(service.requests().size(), 1u);

    // Keeps at most 3 requests and 10 bytes of bodies. After "dddd" the count pushes out "a" and
    // leaves 9 bytes; the 10 bytes of the last body then push out the other three and fill the
    // limit exactly.
    testservice::RequestRecording recording(3, 10);
    for (const char* body : {"a", "bb", "ccc", "dddd", "eeeeeeeeee"}) {
        RecordedRequest added;
        added.body = body;
        recording.add(added);
    }
    std::vector<std::string> kept;
    for (const RecordedRequest& request : recording.requests())
        kept.push_back(request.body);
    EXPECT_EQ(kept, (std::vector<std::string>{"eeeeeeeeee"})) << "by their bodies' bytes";
    RecordedRequest large;
    large.body = std::string(20, 'f');
    // 20 bytes are over the limit on their own. The older request goes, but the newest one is
    // never dropped for its size.
    recording.add(large);
    EXPECT_EQ(recording.requests().size(), 1u) << "the latest stays, whatever its size";
    // Empty bodies add no bytes, so once the large one has gone only the limit of 3 holds them
    // back.
    for (int added = 0; added < 5; ++added)
        recording.add({});
    EXPECT_EQ(recording.requests().size(), 3u) << "by their count";
    // Counts every request ever added, not those still kept: 5, then 1, then 5.
    EXPECT_EQ(recording.count(), 11u);

    // Turning the recording off also removes what it already held, here the request of 1 MiB.
    service.keepRequests(false);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(get("/health").status, 200);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
    // The 404 and the answer from /health. The two bodies refused with 413 were not recorded and
    // are not counted, and turning the recording off does not reset the count.
    EXPECT_EQ(service.finishedResponses(), 2u);
}

TEST_F(TestServiceTest, FailureTimesCountDown) {
    // A limit of 0 never applies: no 503 is seen, neither before the two failures with 500 nor
    // after they are used up.
    service.fail("GET", "/api/v2/programs", {Failure::Kind::Status, 503, "", 0, 0});
    service.fail("GET", "/api/v2/programs", {Failure::Kind::Status, 500, "", 0, 2});
    EXPECT_EQ(get("/api/v2/programs").status, 500);
    EXPECT_EQ(get("/api/v2/programs").status, 500);
    EXPECT_EQ(get("/api/v2/programs").status, 200);

    // -1 does not count down, so every attempt fails until the failures are cleared.
    service.fail("GET", "/health", {Failure::Kind::Status, 500, "", 0, -1});
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(get("/health").status, 500);
    service.clearFailures();
    EXPECT_EQ(get("/health").status, 200);
}

TEST_F(TestServiceTest, TestRoutesTakePrecedence) {
    service.route("GET", "/api/v2/programs", [](const RecordedRequest&) {
        return Response{200, R"({"programs":[]})", "application/json", {}};
    });
    // Matches any method and any numeric id, and answers with what it was asked, so the checks
    // below can tell that it was this handler.
    service.route("*", "/api/v2/programs/[0-9]+", [](const RecordedRequest& request) {
        return Response{201, request.method + " " + request.path, "text/plain", {{"X-Seen", "1"}}};
    });
    // Path 7 fits the pattern above as well. The route added last wins, so a test can override one
    // case of a wider route.
    service.route("GET", "/api/v2/programs/7", [](const RecordedRequest&) {
        return Response{200, "the latest route", "text/plain", {}};
    });

    EXPECT_EQ(get("/api/v2/programs").body, R"({"programs":[]})");

    // A PUT, to show that "*" also takes a method that the other routes here do not name.
    QNetworkRequest put(url("/api/v2/programs/12"));
    put.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    HttpReply answered = received(network.put(put, QByteArray("{}")));
    EXPECT_EQ(answered.status, 201);
    EXPECT_EQ(answered.body, "PUT /api/v2/programs/12");
    EXPECT_EQ(answered.headers.value("X-Seen"), "1");

    EXPECT_EQ(get("/api/v2/programs/7").body, "the latest route");

    service.fail("GET", "/api/v2/programs", {Failure::Kind::Status, 500, "", 0, 1});
    EXPECT_EQ(get("/api/v2/programs").status, 500) << "failures come before every route";

    // A pattern that is not a valid regular expression is refused when it is added, so the mistake
    // shows at its source and not at some later request.
    EXPECT_THROW(service.route("GET", "/api/(", nullptr), std::invalid_argument);
    EXPECT_THROW(service.fail("GET", "[", {}), std::invalid_argument);
}

TEST_F(TestServiceTest, StopEndsPendingAnswersAndCanStartAgain) {
    // Ten minutes, far longer than the test may last, so stop() has to break off the wait.
    service.fail("GET", "/api/v2/programs", {Failure::Kind::Delay, 0, "", 600000, -1});
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(service.port()));
    ASSERT_TRUE(socket.waitForConnected(10000));
    socket.write("GET /api/v2/programs HTTP/1.1\r\nHost: localhost\r\n\r\n");
    ASSERT_TRUE(socket.waitForBytesWritten(10000));
    // stop() must meet a request that is already inside the service. Without this wait it could
    // come first, and nothing would be pending.
    ASSERT_TRUE(waitFor([&] { return service.requests().size() == 1; }));

    service.stop(); // must not wait out the delay
    EXPECT_EQ(service.port(), -1);
    socket.readAll();
    // As with the idle connections, a socket that is already closed has to be accepted before
    // waiting for it to close.
    EXPECT_TRUE(socket.state() != QAbstractSocket::ConnectedState ||
                socket.waitForDisconnected(10000));

    ASSERT_GT(service.start(), 0);
    service.clearFailures();
    EXPECT_EQ(get("/health").status, 200);
    // The delayed request from before the stop and the one to /health after it.
    EXPECT_EQ(service.requests().size(), 2u) << "the record survives a restart";
}

TEST(TestServiceDataTest, RejectsBrokenSeededData) {
    // A null `routes` or `file` means that the file is not written at all, which is not the same
    // as an empty file.
    struct Case {
        const char* name;
        QByteArray routes;
        QByteArray file;
    };
    // Each case goes wrong at a different step of loading. The bad pattern comes with a sound
    // a.json, so only the pattern can be at fault, and the missing file is b.json while a.json is
    // there.
    const std::vector<Case> cases = {
        {"no routes.json", {}, {}},
        {"routes.json is not JSON", "{", {}},
        {"no routes array", R"({"routes":{}})", {}},
        {"entry without a file", R"({"routes":[{"method":"GET","path":"/a"}]})", {}},
        {"bad path pattern", R"({"routes":[{"method":"GET","path":"(","file":"a.json"}]})", "{}"},
        {"missing file", R"({"routes":[{"method":"GET","path":"/a","file":"b.json"}]})", "{}"},
        {"file is not JSON", R"({"routes":[{"method":"GET","path":"/a","file":"a.json"}]})",
         "{\"cut"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QTemporaryDir data;
        auto write = [&](const QString& name, const QByteArray& content) {
            QFile file(data.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        // isNull() and not isEmpty(), since only a null value stands for an absent file.
        if (!testCase.routes.isNull())
            write("routes.json", testCase.routes);
        if (!testCase.file.isNull())
            write("a.json", testCase.file);
        TestService service(data.path().toStdString());
        // Broken data shows in the result of start(), and the port stays at -1, so a failed start
        // does not look like a running service.
        EXPECT_EQ(service.start(), -1);
        EXPECT_EQ(service.port(), -1);
    }
}

} // namespace
