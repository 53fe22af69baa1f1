// A TLS server on 127.0.0.1 with the tests' self-signed certificate, which no system trusts: a
// client that judges the peer never sends it a request.
#pragma once

#include "tests/support/UntrustedCertificate.h"

#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QUrl>

namespace testsupport {

class UntrustedTlsServer {
public:
    UntrustedTlsServer() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(QByteArray(untrustedCertificate)));
        tls.setPrivateKey(QSslKey(QByteArray(untrustedKey), QSsl::Rsa));
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QSslServer::pendingConnectionAvailable, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                requestReceived_ = true;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                              "Content-Length: 6\r\n\r\nsecret");
            });
        });
    }
    bool listen() { return server_.listen(QHostAddress::LocalHost); }
    QUrl url() const {
        return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(server_.serverPort()));
    }
    /// Whether any client got as far as sending a request.
    bool requestReceived() const { return requestReceived_; }

private:
    QSslServer server_;
    bool requestReceived_ = false;
};

} // namespace testsupport
