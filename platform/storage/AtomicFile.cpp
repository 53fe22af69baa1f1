#include "platform/storage/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace storage {

namespace {

QString failure(const char* step, const QString& path) {
    return QStringLiteral("%1 %2: %3")
        .arg(QLatin1String(step), path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QString AtomicFile::write(const QString& path, const QByteArray& contents, mode_t mode) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // The contents are flushed before the rename, so a power loss leaves the old file or the
    // new one, never an empty one. The folder is not flushed: that would only make the rename
    // itself survive a power loss sooner, at the price of a second flush on every write.
    // mkstemp creates the file with mode 0600, so no other user can open it at any moment.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure("cannot create a temporary file for", path);
    const auto discard = [&](const char* step) {
        const QString error = failure(step, path);
        ::close(fd);
        ::unlink(temporary.constData());
        return error;
    };
    if (::fchmod(fd, mode) != 0)
        return discard("cannot set the mode of");
    if (!writeAll(fd, contents))
        return discard("cannot write");
    if (::fsync(fd) != 0)
        return discard("cannot flush");
    if (::close(fd) != 0) {
        const QString error = failure("cannot close", path);
        ::unlink(temporary.constData());
        return error;
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const QString error = failure("cannot replace", path);
        ::unlink(temporary.constData());
        return error;
    }
    return {};
}

bool AtomicFile::ensureFolder(const QString& path, mode_t mode) {
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    // mkdir applies the umask, which can only remove bits; an owner-only mode stays owner-only.
    if (::mkdir(QFile::encodeName(path).constData(), mode) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(path).isDir();
}

} // namespace storage
