#include "platform/storage/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace storage {

QString AtomicFile::write(const QString& path, const QByteArray& contents,
                          QFileDevice::Permissions permissions) {
    // QSaveFile flushes the contents to the disk before the rename, so a power loss leaves the
    // old file or the new one, never an empty one. The permissions are set on the open
    // temporary file, so the file never has a name with wider ones; an existing target's wider
    // permissions are not carried over.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(permissions) ||
        file.write(contents) != contents.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

bool AtomicFile::ensureFolder(const QString& path, QFileDevice::Permissions permissions) {
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    // The umask can only remove bits; an owner-only folder stays owner-only. Another process
    // may create the folder at the same moment, so the result is what exists afterwards.
    QDir().mkdir(path, permissions);
    return QFileInfo(path).isDir();
}

} // namespace storage
