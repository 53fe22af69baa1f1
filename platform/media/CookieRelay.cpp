/*
 * Sets up and tears down the relay's server and network manager on the relay's thread, through
 * blocking calls to home_, an object that lives there. When the constructor returns the port is
 * known, and url_ has stayed empty if listening failed. From then on each loopback socket goes to
 * a RelayConnection without the owner's thread taking part.
 */
#include "platform/media/CookieRelay.h"

#include "platform/media/RelayConnection.h"

#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace media {

namespace {

/// A path nobody can guess: another program on the machine may reach the port, not the video.
QByteArray unguessablePath() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return '/' + bytes.toHex();
}

} // namespace

CookieRelay::CookieRelay(const QUrl& video, const QByteArray& cookieHeader) : home_(new QObject) {
    thread_.setObjectName(QStringLiteral("video relay"));
    home_->moveToThread(&thread_);
    thread_.start();
    const RelayedAsset asset{video, cookieHeader, unguessablePath()};
    quint16 port = 0;
    // The server and the manager are made inside this call because a QObject must be created on
    // its parent's thread. The call blocks, so the lambda may use asset and port by reference; the
    // newConnection lambda outlives the constructor and copies asset.
    QMetaObject::invokeMethod(
        home_,
        [this, &asset, &port] {
            server_ = new QTcpServer(home_);
            network_ = new QNetworkAccessManager(home_);
            if (!server_->listen(QHostAddress::LocalHost, 0))
                return;
            port = server_->serverPort();
            QObject::connect(server_, &QTcpServer::newConnection, server_,
                             [server = server_, network = network_, asset] {
                                 while (QTcpSocket* socket = server->nextPendingConnection()) {
                                     if (socket->peerAddress().isLoopback())
                                         new RelayConnection(socket, asset, *network, server);
                                     else
                                         delete socket;
                                 }
                             });
        },
        Qt::BlockingQueuedConnection);
    if (port != 0)
        url_ =
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromLatin1(asset.path));
}

CookieRelay::~CookieRelay() {
    // The connections go first: each stops its request to the host.
    QMetaObject::invokeMethod(
        home_,
        [this] {
            delete server_;
            delete network_;
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    // An object of another thread can be deleted from here once that thread has ended.
    delete home_;
}

} // namespace media
