// One running instance per user and container: a second start hands its command-line
// arguments to the running instance and ends, which is how the desktop opens a URL in the app.
//
// The instance that holds the lock file listens on a local socket; both live in the user's
// runtime folder ($XDG_RUNTIME_DIR), named by a hash of the key (the app's container folder),
// so instances with separate containers never meet. The socket is owner-only and the running
// instance also checks that each peer is the same user. A lock left by an instance that died is
// taken over, and its stale socket replaced. The socket is served on a thread of its own
// (InstanceListener), which confirms each request as soon as it is whole, however busy the
// app's main thread is; the arguments are then handled on this object's thread, in order. A
// message that is not a well-formed request (InstanceRequest) is dropped and logged without its
// contents; a sender that stalls is cut off.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QDeadlineTimer;
class QLockFile;
class QLocalSocket;

namespace net {

class InstanceListener;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        running,    ///< this process is the running instance and listens
        handedOver, ///< the running instance accepted the arguments: this process should end
        failed,     ///< neither; errorString() says why
    };

    /// How long a second start may take to hand over.
    static constexpr int timeoutMilliseconds = 5000;

    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    /// The socket's path for `key` in the runtime folder; its lock file adds ".lock".
    static QString socketPath(const QString& key);

    /// Becomes the running instance, or hands `arguments` to the one that runs (blocking, at
    /// most `timeoutMilliseconds`): claim() and, when this process is to run, listen().
    Outcome start(const QStringList& arguments);
    /// The first half of start(), for which a QCoreApplication is enough: takes the lock
    /// (`running`: this process is to be the running instance, and listen() must follow once the
    /// application object exists), or hands `arguments` to the instance that runs. A start that
    /// only hands its arguments over thus ends before it sets up anything else. Until listen(), a
    /// second start waits for this one, at most `timeoutMilliseconds`.
    Outcome claim(const QStringList& arguments);
    /// The second half of start(): listens for later starts; `running` when it does.
    Outcome listen();
    QString errorString() const { return errorString_; }

Q_SIGNALS:
    /// The URLs among the arguments of a second start, in their order, at most
    /// InstanceRequest::maximumURLs of them (the rest are dropped and counted in the log); not
    /// sent when none.
    void urlsOpened(const QList<QUrl>& urls);
    /// Each argument "--name=value" of a second start, after its URLs, in order.
    void optionReceived(const QString& name, const QString& value);

private:
    Outcome handOver(QLocalSocket& socket, const QStringList& arguments,
                     const QDeadlineTimer& deadline);
    Outcome fail(const QString& reason);
    /// The arguments of a later start, whose receipt the listener confirmed.
    void handle(const QStringList& arguments);

    QString key_;
    QString errorString_;
    std::unique_ptr<QLockFile> lock_;
    // Last: it stops, and hands nothing more over, before the lock goes.
    std::unique_ptr<InstanceListener> listener_;
};

} // namespace net
