// The loopback relay that gives the media backend a video whose host wants a Cookie header,
// asked as the backend asks (plain HTTP over a socket) of a relay in front of the test service:
// the bytes and ranges of that one video with its cookie, nothing else, and nothing once closed.
#include "platform/media/CookieRelay.h"

#include "BuildPaths.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QFile>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

using media::CookieRelay;

// Checks a CookieRelay from both of its ends: raw HTTP heads go in over a loopback socket, and a
// local test service plays the video's host behind it. SetUp starts that service with one route,
// which answers 403 unless the right Cookie header arrives. Each test builds a relay for that
// route and passes its requests through exchange. Answers are compared with the clip's own bytes,
// read here from the service's data folder, while the service's record of requests shows what the
// relay sent on. The service must run before videoUrl is asked, as the address comes from it.
QByteArray clip() {
    QFile file(QString::fromUtf8(buildpaths::testServiceDataDir) +
               u"/site/media/video/welcome.mp4"_qs);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CookieRelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(), 0);
        // clip() gives an empty array when its file cannot be opened; stopping here keeps empty
        // bodies from comparing equal later.
        ASSERT_FALSE(video.isEmpty());
        // The host lets only the cookie in.
        service.route("*", "/videos/clip.mp4", [this](const testservice::RecordedRequest& r) {
            // The whole header is compared, so both pairs have to arrive, in this order and with
            // this separator.
            if (r.header("Cookie") != "cdn=granted; edge=7")
                return testsupport::answer(403, "", "text/plain");
            return testsupport::answer(200, video.toStdString(), "video/mp4");
        });
    }

    QUrl videoUrl() const {
        return QUrl(QString::fromStdString(service.baseUrl()) + u"/videos/clip.mp4"_qs);
    }

    /// Sends `head` to `port` and reads the whole answer (the relay closes after it); an empty
    /// result when the connection is refused.
    static QByteArray exchange(quint16 port, const QByteArray& head) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        // A refused connection ends in UnconnectedState, so the wait accepts either outcome and
        // the state is read again to tell them apart.
        if (!waitFor([&] {
                return socket.state() == QAbstractSocket::ConnectedState ||
                       socket.state() == QAbstractSocket::UnconnectedState;
            }) ||
            socket.state() != QAbstractSocket::ConnectedState)
            return QByteArray();
        socket.write(head);
        QByteArray answer;
        // The end of the answer is known by the connection closing, so the bytes are gathered
        // inside the wait itself.
        const bool closed = waitFor([&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        });
        answer += socket.readAll();
        // This text has no blank line in it, so an answer that never ended fails the caller's
        // search for the end of the head and is printed there.
        return closed ? answer : QByteArray("not closed");
    }

    const QByteArray video = clip();
    testservice::TestService service;
};

TEST_F(CookieRelayTest, TheRelayedVideoComesWithItsCookieAndItsRangesAndNothingElse) {
    CookieRelay relay(videoUrl(), "cdn=granted; edge=7");
    const QUrl url = relay.url();
    ASSERT_FALSE(url.isEmpty());
    EXPECT_EQ(url.host(), u"127.0.0.1"_qs);
    EXPECT_EQ(url.path().size(), 65) << "a slash and 32 random bytes in hex";
    EXPECT_FALSE(url.toString().contains(u"granted"_qs));
    // A second relay for the same video and cookie has another path, so the path cannot be worked
    // out from either of them.
    EXPECT_NE(CookieRelay(videoUrl(), "cdn=granted; edge=7").url().path(), url.path());
    const auto port = quint16(url.port());
    const QByteArray path = url.path().toLatin1();

    struct Case {
        const char* what;
        QByteArray request;
        QByteArray statusLine;
        QByteArray body; // checked when not null
        bool reachesHost;
    };
    // Byte ranges include both ends: 100-199 is 100 bytes, hence mid(100, 100). An empty literal
    // is not a null QByteArray, so the rows with "" do check that no body came.
    const std::vector<Case> cases{
        {"the whole video", "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK",
         video, true},
        {"a range", "GET " + path + " HTTP/1.1\r\nRange: bytes=100-199\r\n\r\n",
         "HTTP/1.1 206 Partial Content", video.mid(100, 100), true},
        {"the head", "HEAD " + path + " HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "", true},
        {"another path", "GET /videos/clip.mp4 HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "",
         false},
        {"another host's address", "GET http://example.com/ HTTP/1.1\r\n\r\n",
         "HTTP/1.1 404 Not Found", "", false},
        {"the path with more", "GET " + path + "?x=1 HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found",
         "", false},
        {"a post", "POST " + path + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed", "", false},
        {"no request line", "\r\n\r\n", "HTTP/1.1 400 Bad Request", "", false},
        {"a head without end", "GET " + path + " HTTP/1.1\r\nX: " + QByteArray(9000, 'a'),
         "HTTP/1.1 431 Request Header Fields Too Large", "", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Without this, the count below would include the requests of the rows before.
        service.clearRequests();
        const QByteArray answer = exchange(port, row.request);
        const qsizetype end = answer.indexOf("\r\n\r\n");
        ASSERT_GT(end, 0) << answer.left(200).toStdString();
        EXPECT_EQ(answer.left(answer.indexOf("\r\n")), row.statusLine);
        if (!row.body.isNull()) {
            EXPECT_EQ(answer.mid(end + 4), row.body);
        }
        const auto requests = service.requestsTo("GET", "/videos/clip.mp4");
        const auto heads = service.requestsTo("HEAD", "/videos/clip.mp4");
        // Both methods are added up, so the HEAD row passes whichever of them the relay uses
        // towards the host.
        EXPECT_EQ(requests.size() + heads.size(), row.reachesHost ? 1u : 0u);
        for (const auto& request : requests) {
            EXPECT_EQ(request.header("Cookie"), "cdn=granted; edge=7");
            EXPECT_EQ(request.header("Range"),
                      row.request.contains("Range") ? "bytes=100-199" : "");
            EXPECT_EQ(request.header("X"), "");
        }
    }
    // The rows look at the status line and the body; this looks at the headers. The number after
    // the slash is the size of the whole clip, not of the 100 bytes sent.
    const QByteArray ranged =
        exchange(port, "GET " + path + " HTTP/1.1\r\nRange: bytes=100-199\r\n\r\n");
    EXPECT_TRUE(ranged.contains("\r\nContent-Range: bytes 100-199/" +
                                QByteArray::number(video.size()) + "\r\n"));
    EXPECT_TRUE(ranged.contains("\r\nContent-Type: video/mp4\r\n"));
}

TEST_F(CookieRelayTest, TheHostsRefusalPassesAndAClosedRelayTakesNoConnection) {
    // Kept outside the block, so that the port can be tried again once the relay is destroyed at
    // the closing brace.
    quint16 port = 0;
    {
        CookieRelay relay(videoUrl(), "cdn=refused");
        port = quint16(relay.url().port());
        const QByteArray answer =
            exchange(port, "GET " + relay.url().path().toLatin1() + " HTTP/1.1\r\n\r\n");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 403 Forbidden\r\n")) << answer.toStdString();
    }
    // A relay still listening would answer even this unknown path with a 404, so an empty result
    // shows that nothing listens any more.
    EXPECT_TRUE(exchange(port, "GET / HTTP/1.1\r\n\r\n").isEmpty());

    // A host that is gone: the backend hears so from the relay.
    const QUrl gone = videoUrl();
    // The address was taken while the service still ran; the relay made next is given a host that
    // no longer answers.
    service.stop();
    CookieRelay relay(gone, "cdn=granted; edge=7");
    const QByteArray answer = exchange(
        quint16(relay.url().port()), "GET " + relay.url().path().toLatin1() + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 502 Bad Gateway\r\n")) << answer.toStdString();
}

} // namespace
