/*
 * Logs an error, adds it to a bounded list and passes it to the next reporter, if there is one.
 */
#include "Lib/NonFatalErrorLog.h"

#include "Extensions/AppLog.h"
#include "platform/sdk/LocalCrashReporter.h"

#include <QMutexLocker>

namespace ferrolin {

const std::shared_ptr<NonFatalErrorLog>& NonFatalErrorLog::shared() {
    static const std::shared_ptr<NonFatalErrorLog> log =
        std::make_shared<NonFatalErrorLog>(&sdk::LocalCrashReporter::shared());
    return log;
}

NonFatalErrorLog::NonFatalErrorLog(sdk::CrashReporter* next) : next_(next) {}

void NonFatalErrorLog::start() {
    if (next_)
        next_->start();
}

void NonFatalErrorLog::recordError(const QString& domain, int code, const QString& description) {
    // The description may quote the server's response, so only the domain and code are logged.
    qCWarning(appLog, "Non-fatal error %s (%d) recorded", qUtf8Printable(domain), code);
    {
        // The lock ends with this block, before the error is forwarded: the next reporter may then
        // call back into this log without deadlocking on the non-recursive mutex.
        QMutexLocker lock(&mutex_);
        // With 100 entries kept, the 101st first pushes out the oldest.
        if (entries_.size() == capacity)
            entries_.erase(entries_.begin());
        entries_.push_back(Entry{domain, code, description});
    }
    if (next_)
        next_->recordError(domain, code, description);
}

std::vector<NonFatalErrorLog::Entry> NonFatalErrorLog::entries() const {
    QMutexLocker lock(&mutex_);
    return entries_;
}

} // namespace ferrolin
