// What the process logs while one of these lives, for tests of what a log line names, and of
// what it must never quote. Messages from every thread are kept, in their order.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

class LogCapture {
public:
    LogCapture() {
        QMutexLocker lock(&mutex());
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::collect);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const {
        QMutexLocker lock(&mutex());
        return lines();
    }
    /// The messages that hold `part`.
    QStringList containing(const QString& part) const { return messages().filter(part); }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        QMutexLocker lock(&mutex());
        lines().append(message);
    }
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }
    static QMutex& mutex() {
        static QMutex lock;
        return lock;
    }

    QtMessageHandler previous_ = nullptr;
};
