/*
 * Runs a local server in the event loop of its own thread. Each connection gets a buffer that
 * grows until InstanceRequest::read() finds the request complete or malformed; then one answer
 * byte goes out and the socket is closed. The socket's "done" property marks it as answered, so
 * that later data and the timeout leave it alone.
 */
#include "platform/net/InstanceListener.h"

#include "platform/net/InstanceRequest.h"
#include "platform/net/NetLog.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

// Whether the process at the other end of `socket` runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // The kernel supplies these credentials, not the peer's message. A failed query counts as
    // another user.
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace

InstanceListener::InstanceListener(const QString& path) : path_(path) {}

InstanceListener::~InstanceListener() {
    quit();
    // The thread uses this object's members, so they must outlive run().
    wait();
}

bool InstanceListener::listen(QString* error) {
    start();
    // Waits for the single release in run(), which comes whether or not the server could listen;
    // after it, the results can be read here.
    listening_.acquire();
    if (!listens_ && error)
        *error = error_;
    return listens_;
}

void InstanceListener::run() {
    // The server, its connections and their timers all live and end on this thread.
    QLocalServer server;
    // Takes effect only when set before listen().
    server.setSocketOptions(QLocalServer::UserAccessOption);
    listens_ = server.listen(path_);
    if (!listens_)
        error_ = server.errorString();
    listening_.release();
    if (!listens_)
        return;
    // With the server as context, accept() runs on this thread and not on the one that owns this
    // object. Connections made since listen() are not missed, as they are announced only once
    // exec() runs.
    connect(&server, &QLocalServer::newConnection, &server, [this, &server] { accept(server); });
    exec();
}

void InstanceListener::accept(QLocalServer& server) {
    while (QLocalSocket* socket = server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            drop(socket, QStringLiteral("the peer is another user"));
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket,
                [this, socket, buffer] { receive(socket, buffer); });
        // The socket is the timer's context, so a socket deleted earlier takes its timeout with
        // it.
        QTimer::singleShot(timeoutMilliseconds, socket, [socket] {
            if (socket->state() == QLocalSocket::ConnectedState &&
                !socket->property("done").toBool())
                drop(socket, QStringLiteral("the request did not arrive in time"));
        });
        // Bytes may have arrived before readyRead was connected; with none, the request simply
        // stays incomplete.
        receive(socket, buffer);
    }
}

void InstanceListener::receive(QLocalSocket* socket, const std::shared_ptr<QByteArray>& buffer) {
    if (socket->property("done").toBool())
        return;
    // Reads at most one byte past the largest request, 4 + 65536 + 1 = 65541 in all, which bounds
    // the buffer and still lets an overrun show.
    buffer->append(socket->read(InstanceRequest::headerSize + InstanceRequest::maximumPayloadSize +
                                1 - buffer->size()));
    if (socket->bytesAvailable() > 0)
        return drop(socket, QStringLiteral("more bytes than announced"));
    const InstanceRequest::Reading reading = InstanceRequest::read(*buffer);
    if (reading.state == InstanceRequest::Reading::State::incomplete)
        return;
    if (reading.state == InstanceRequest::Reading::State::malformed)
        return drop(socket, reading.error);
    socket->setProperty("done", true);
    // The receipt is confirmed before the arguments are handed on: the sender may end now.
    socket->putChar(InstanceRequest::accepted);
    // Closes only after the pending answer byte has been written.
    socket->disconnectFromServer();
    Q_EMIT received(reading.arguments);
}

void InstanceListener::drop(QLocalSocket* socket, const QString& reason) {
    qCWarning(netLog, "Dropped a message to the running instance: %s", qPrintable(reason));
    socket->setProperty("done", true);
    socket->putChar(InstanceRequest::refused);
    socket->disconnectFromServer();
}

} // namespace net
