// TLS peers are verified: a server whose certificate the system does not trust gets no request.
#include "platform/foundation/RunLoop.h"
#include "platform/net/SessionManager.h"
#include "tests/support/UntrustedCertificate.h"
#include "tests/support/WaitFor.h"

#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace net;

using testsupport::untrustedCertificate;
using testsupport::untrustedKey;

// The server presents a certificate that is missing from the default trust list, and is ready to
// answer with a valid 200. If verification were skipped, the task would succeed and the flag would
// be set, so the test fails on both counts.
TEST(TlsVerificationTest, AnUntrustedCertificateFailsTheRequestBeforeItIsSent) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QSslServer server;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(untrustedCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(untrustedKey), QSsl::Rsa));
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // Set only when decrypted bytes arrive. A handshake, even a completed one, does not count as a
    // request.
    bool requestReceived = false;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&requestReceived, socket] {
            requestReceived = true;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 2\r\n\r\n{}");
        });
    });

    SessionManager manager(
        QUrl(QStringLiteral("https://127.0.0.1:%1/api").arg(server.serverPort())));
    URLRequest request;
    request.url = *manager.resolvedURL(QStringLiteral("feed"));
    // Stays empty until the completion runs, which separates "no result yet" from a result without
    // an error.
    std::optional<TaskResult> received;
    manager.dataTask(request, [&](const TaskResult& result) { received = result; });
    // The server lives on this thread, so it can accept and answer only while this wait runs the
    // loop.
    ASSERT_TRUE(waitFor([&] { return received.has_value(); }));
    ASSERT_TRUE(received->error);
    EXPECT_EQ(received->error->code, NetworkError::serverCertificateUntrusted);
    EXPECT_FALSE(requestReceived);
}

// A trusted TLS server redirects to a plain server on the same host. The task must end with an
// error, and the plain server must not even see a connection.
TEST(TlsVerificationTest, ARedirectFromHttpsDownToHttpIsNotFollowed) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    // This test's certificate is trusted for the length of the test only.
    const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
    const QSslCertificate certificate{QByteArray(untrustedCertificate)};
    QSslConfiguration trusting = systemDefault;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // Puts the process-wide default back on each way out, including a failed ASSERT, so that later
    // tests do not trust this certificate. Being declared before the servers and the manager, it
    // is destroyed after them.
    struct Restore {
        QSslConfiguration configuration;
        ~Restore() { QSslConfiguration::setDefaultConfiguration(configuration); }
    } restore{systemDefault};

    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    bool plainRequestReceived = false;
    // Counts a bare connection as a violation; the plain server need not receive any request
    // bytes.
    QObject::connect(&plain, &QTcpServer::newConnection,
                     [&] { plainRequestReceived = plain.nextPendingConnection() != nullptr; });

    QSslServer server;
    QSslConfiguration tls = trusting;
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(QSslKey(QByteArray(untrustedKey), QSsl::Rsa));
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int secureRequests = 0;
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
            ++secureRequests;
            socket->readAll();
            // The target keeps the host and differs in scheme and port, so a check of the host
            // alone would let it through. The plain server has to be listening already, as its
            // port goes into this header.
            socket->write(
                QStringLiteral("HTTP/1.1 302 Found\r\nLocation: "
                               "http://127.0.0.1:%1/api/feed\r\nContent-Length: 0\r\n\r\n")
                    .arg(plain.serverPort())
                    .toLatin1());
        });
    });

    SessionManager manager(
        QUrl(QStringLiteral("https://127.0.0.1:%1/api").arg(server.serverPort())));
    URLRequest request;
    request.url = *manager.resolvedURL(QStringLiteral("feed"));
    // A followed redirect could carry this header over an unencrypted connection.
    request.setValue("Token token=\"s-1\"", "Authorization");
    std::optional<TaskResult> received;
    manager.dataTask(request, [&](const TaskResult& result) { received = result; });
    ASSERT_TRUE(waitFor([&] { return received.has_value(); }));
    EXPECT_EQ(secureRequests, 1) << "the TLS peer was trusted and asked";
    ASSERT_TRUE(received->error);
    // A refused downgrade is reported with the redirect error code, although only one redirect
    // took place.
    EXPECT_EQ(received->error->code, NetworkError::httpTooManyRedirects);
    // The redirect was judged before the task completed: it was never followed.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_FALSE(plainRequestReceived);
}
