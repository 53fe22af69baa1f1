// The crash reporter that features record their non-fatal errors with: it logs each error,
// keeps the latest ones in memory (where tests and a diagnostics screen can read them) and
// hands it on to the process's local crash reporter.
#pragma once

#include "platform/sdk/CrashReporter.h"

#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

namespace ferrolin {

class NonFatalErrorLog : public sdk::CrashReporter {
public:
    struct Entry {
        QString domain;
        int code = 0;
        QString description;
    };

    /// How many entries are kept; older ones are dropped first.
    static constexpr size_t capacity = 100;

    /// The process's log, forwarding to the local crash reporter.
    static const std::shared_ptr<NonFatalErrorLog>& shared();

    /// A log that forwards to `next` (none: it only logs and keeps).
    explicit NonFatalErrorLog(sdk::CrashReporter* next = nullptr);

    void start() override;
    void recordError(const QString& domain, int code, const QString& description) override;

    /// The kept entries, oldest first.
    std::vector<Entry> entries() const;

private:
    sdk::CrashReporter* next_;
    mutable QMutex mutex_;
    std::vector<Entry> entries_;
};

} // namespace ferrolin
