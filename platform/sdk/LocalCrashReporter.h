// The crash reporter of this desktop build: once started, it appends each recorded error as
// one JSON line (time, domain, code, description) to a file in the caches folder, where a
// developer can read it. It sends nothing.
#pragma once

#include "platform/sdk/CrashReporter.h"

#include <QMutex>

namespace sdk {

class LocalCrashReporter : public CrashReporter {
public:
    /// The process's reporter.
    static LocalCrashReporter& shared();

    /// Records to `filePath`; empty means "crash-reports/errors.jsonl" in the caches folder.
    explicit LocalCrashReporter(QString filePath = QString());

    void start() override;
    bool isStarted() const;
    /// Errors recorded before start() are dropped, as nothing is set up to keep them yet.
    void recordError(const QString& domain, int code, const QString& description) override;
    QString filePath() const;

private:
    mutable QMutex mutex_;
    QString filePath_;
    bool started_ = false;
};

} // namespace sdk
