// The running instance's end of its local socket, on a thread of its own: it takes each later
// start's connection, checks that the peer is the same user, reads its request
// (InstanceRequest), confirms the receipt at once and hands the arguments on (`received`,
// queued to the receiver's thread, in the order they came). A second start is thus answered
// as soon as its request is whole, however long the app's main thread is busy with its screens;
// what the arguments ask is done once that thread gets to them.
//
// A message that is not a well-formed request is refused and logged without its contents; a
// sender that stalls is cut off. The socket is owner-only.
#pragma once

#include <QByteArray>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace net {

class InstanceListener : public QThread {
    Q_OBJECT
public:
    /// How long a sender may take to deliver its request.
    static constexpr int timeoutMilliseconds = 5000;

    explicit InstanceListener(const QString& path);
    /// Stops listening and ends the thread.
    ~InstanceListener() override;

    /// Starts the thread and listens on the socket's path; false, with `error` set, when it
    /// cannot. Returns once the socket takes connections, or has failed.
    bool listen(QString* error);

Q_SIGNALS:
    /// The arguments of a well-formed request whose receipt was confirmed.
    void received(const QStringList& arguments);

protected:
    void run() override;

private:
    void accept(QLocalServer& server);
    void receive(QLocalSocket* socket, const std::shared_ptr<QByteArray>& buffer);
    static void drop(QLocalSocket* socket, const QString& reason);

    const QString path_;
    // Written by the thread before it releases `listening_`, read by listen() after.
    QSemaphore listening_;
    bool listens_ = false;
    QString error_;
};

} // namespace net
