/*
 * Lets one process per key run as the main instance and has later starts pass their arguments to
 * it over a local socket. A lock file beside the socket decides who runs: start() first claims the
 * lock, then listens, while a process that finds the lock taken sends its arguments and waits for
 * a one-byte answer. Arguments arriving at the listener end up in handle(), which turns them into
 * signals. The claim and the handover block the calling thread and share one deadline.
 */
#include "platform/net/SingleInstance.h"

#include "platform/net/InstanceListener.h"
#include "platform/net/InstanceRequest.h"
#include "platform/net/NetLog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <sys/un.h>

namespace net {

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent), key_(key) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString& key) {
    // Hashing gives the file name a fixed length and plain characters whatever the key holds: 24
    // hex digits after the 10 characters of "/ferrolin-", so 34 in all.
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    // Qt creates the runtime folder when it is missing and insists that it is owner-only.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/ferrolin-") + QString::fromLatin1(hash);
}

SingleInstance::Outcome SingleInstance::start(const QStringList& arguments) {
    const Outcome claimed = claim(arguments);
    return claimed == Outcome::running ? listen() : claimed;
}

SingleInstance::Outcome SingleInstance::claim(const QStringList& arguments) {
    const QString path = socketPath(key_);
    // Equality is refused too, because sun_path must also hold the terminating zero byte.
    if (path.toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return fail(QStringLiteral("the runtime folder's path is too long for a local socket: ") +
                    path);
    lock_ = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0); // stale only when its process is gone
    // The running instance may hold the lock but not listen yet, or be ending: ask again for
    // the lock and the socket until one answers or the deadline passes.
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (true) {
        if (lock_->tryLock(0))
            return Outcome::running;
        // Only a lock held by another process is worth waiting for; other errors end the claim at
        // once.
        if (lock_->error() != QLockFile::LockFailedError)
            return fail(QStringLiteral("cannot create the lock file ") + path +
                        QStringLiteral(".lock"));
        QLocalSocket socket;
        socket.connectToServer(path);
        // The 500 ms cap brings the loop back to the lock regularly; with 300 ms left it waits
        // just 300.
        if (socket.waitForConnected(int(std::min<qint64>(deadline.remainingTime(), 500))))
            return handOver(socket, arguments, deadline);
        if (deadline.hasExpired())
            return fail(QStringLiteral("the running instance does not answer: ") +
                        socket.errorString());
        QThread::msleep(50);
    }
}

SingleInstance::Outcome SingleInstance::listen() {
    if (!lock_ || !lock_->isLocked())
        return fail(QStringLiteral("listening without the lock of the running instance"));
    const QString path = socketPath(key_);
    // Holding the lock, any socket there is left by an instance that died.
    QLocalServer::removeServer(path);
    // The listener is connected before it listens, so no request goes unheard, and is kept only on
    // success. A failure here leaves the lock held.
    auto listener = std::make_unique<InstanceListener>(path);
    connect(listener.get(), &InstanceListener::received, this, &SingleInstance::handle);
    QString error;
    if (!listener->listen(&error))
        return fail(QStringLiteral("cannot listen on ") + path + QStringLiteral(": ") + error);
    listener_ = std::move(listener);
    return Outcome::running;
}

SingleInstance::Outcome SingleInstance::handOver(QLocalSocket& socket, const QStringList& arguments,
                                                 const QDeadlineTimer& deadline) {
    // This process will not be the running instance, so it gives up its lock object; a later
    // listen() then fails.
    lock_.reset();
    const std::optional<QByteArray> frame = InstanceRequest::encode(arguments);
    if (!frame)
        return fail(QStringLiteral("the arguments are too long to hand to the running instance"));
    socket.write(*frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return fail(QStringLiteral("cannot send to the running instance: ") +
                        socket.errorString());
    }
    // The answer may already have been buffered while the frame was being written, and waiting for
    // new data would then run into the deadline.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(deadline.remainingTime())))
        return fail(QStringLiteral("the running instance did not confirm: ") +
                    socket.errorString());
    char answer = 0;
    if (!socket.getChar(&answer) || answer != InstanceRequest::accepted)
        return fail(QStringLiteral("the running instance refused the arguments"));
    return Outcome::handedOver;
}

SingleInstance::Outcome SingleInstance::fail(const QString& reason) {
    errorString_ = reason;
    return Outcome::failed;
}

void SingleInstance::handle(const QStringList& arguments) {
    qsizetype droppedURLs = 0;
    const QList<QUrl> urls = InstanceRequest::urls(arguments, &droppedURLs);
    const QList<std::pair<QString, QString>> options = InstanceRequest::options(arguments);
    // Each URL, dropped URL and option counts as one argument: of 5 arguments with 2 URLs, 1
    // dropped and 1 option, 1 is ignored.
    const qsizetype ignored = arguments.size() - urls.size() - droppedURLs - options.size();
    if (ignored > 0)
        qCWarning(netLog,
                  "%lld arguments of a second start are neither URLs nor options and are ignored",
                  static_cast<long long>(ignored));
    // The URLs go out together in one signal, before the options, which follow one signal each.
    if (!urls.isEmpty())
        Q_EMIT urlsOpened(urls);
    for (const auto& [name, value] : options)
        Q_EMIT optionReceived(name, value);
}

} // namespace net
