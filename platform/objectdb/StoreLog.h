// Whether a store's write-ahead log still waits to be copied whole (internal to the object
// database).
//
// One per store in the process, shared by its instances on every thread. A long write's log is
// copied into the store on a later turn of the writer's thread, or as its instance closes; a
// reader that still reads an older state keeps that copy from finishing, and a log not copied
// whole cannot start again, so the next long write would be added to its end. The log is then
// marked here, and any instance of the store copies and truncates it at its next chance once no
// reader needs it: at the end of a read (its own, very often the one that held the copy back),
// after a commit, as it closes, and at the poll of an instance that has observers.
#pragma once

#include <QString>

#include <atomic>
#include <memory>

namespace objectdb {

class StoreLog {
public:
    /// The process's record of the store `storeKey`.
    static std::shared_ptr<StoreLog> of(const QString& storeKey);

    /// A copy of the log ended before its end: a reader needed what it left.
    void markUncopied() { mark_.fetch_add(1); }
    /// What markCopied is given: nonzero while the log waits for its copy.
    quint64 uncopiedMark() const { return mark_.load(); }
    bool isUncopied() const { return uncopiedMark() != 0; }
    /// The log was copied whole and truncated by an attempt that began when the mark was
    /// `seen`; a copy that ended short since then stays marked.
    void markCopied(quint64 seen) { mark_.compare_exchange_strong(seen, 0); }

private:
    std::atomic<quint64> mark_{0};
};

} // namespace objectdb
