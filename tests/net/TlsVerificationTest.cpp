// TLS peers are verified: a server whose certificate the system does not trust gets no request.
#include "platform/foundation/RunLoop.h"
#include "platform/net/SessionManager.h"
#include "tests/support/UntrustedCertificate.h"

#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <gtest/gtest.h>

using namespace net;

using testsupport::untrustedCertificate;
using testsupport::untrustedKey;

TEST(TlsVerificationTest, AnUntrustedCertificateFailsTheRequestBeforeItIsSent) {
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    QSslServer server;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(untrustedCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(untrustedKey), QSsl::Rsa));
    server.setSslConfiguration(tls);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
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
    std::optional<TaskResult> received;
    manager.dataTask(request, [&](const TaskResult& result) { received = result; });
    ASSERT_TRUE(foundation::RunLoop::runUntil([&] { return received.has_value(); }, 10000));
    ASSERT_TRUE(received->error);
    EXPECT_EQ(received->error->code, NetworkError::serverCertificateUntrusted);
    EXPECT_FALSE(requestReceived);
}
