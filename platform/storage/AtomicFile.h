// Whole-file replacement that a reader never sees half done.
//
// The new contents go to a fresh temporary file next to the target (created owner-only by
// mkstemp, then given the requested mode), are flushed to the disk, and are renamed over the
// target. A reader that opens the path sees either the old file or the new one, and a crash
// leaves the old file in place. The caller serializes writers; this type takes no lock.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace storage {

class AtomicFile {
public:
    /// Replaces the file at `path` with `contents` and mode `mode`. Returns an empty string on
    /// success, else a description of what failed (it names the path, never the contents).
    static QString write(const QString& path, const QByteArray& contents, mode_t mode);

    /// Creates `path` (and missing parents) as a folder with mode `mode` when it does not exist.
    /// An existing folder keeps its mode. Returns whether the folder exists afterwards.
    static bool ensureFolder(const QString& path, mode_t mode);
};

} // namespace storage
