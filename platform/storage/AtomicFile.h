// Whole-file replacement that a reader never sees half done, on QSaveFile.
//
// The new contents go to a temporary file next to the target, which is given the requested
// mode before anything is written, flushed to the disk and renamed over the target. A reader
// that opens the path sees either the old file or the new one, and a crash leaves the old file
// in place. On Linux the temporary file has no name until it is complete, so no other process
// can open it meanwhile; where the file system cannot make nameless files, an owner-only folder
// (see ensureFolder) is what keeps other users out for that moment. The caller serializes
// writers; this type takes no lock.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace storage {

class AtomicFile {
public:
    /// Replaces the file at `path` with `contents` and the permissions `permissions`. Returns an
    /// empty string on success, else a description of what failed (it names the path, never the
    /// contents).
    [[nodiscard]] static QString write(const QString& path, const QByteArray& contents,
                                       QFileDevice::Permissions permissions);

    /// Creates `path` (and missing parents) as a folder with `permissions` when it does not
    /// exist. An existing folder keeps its permissions. Returns whether the folder exists
    /// afterwards.
    [[nodiscard]] static bool ensureFolder(const QString& path,
                                           QFileDevice::Permissions permissions);

    /// Read and write for the owner alone.
    static constexpr QFileDevice::Permissions ownerOnlyFile =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    /// Read, write and enter for the owner alone.
    static constexpr QFileDevice::Permissions ownerOnlyFolder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
};

} // namespace storage
