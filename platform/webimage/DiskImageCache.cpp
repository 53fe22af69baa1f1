/*
 * Turns each key into one file path and reads, writes or deletes that file. Each operation works
 * the path out afresh from the folder and the key, so copies of the object share no state but the
 * files themselves.
 */
#include "platform/webimage/DiskImageCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace webimage {

DiskImageCache::DiskImageCache(QString folder) : folder_(std::move(folder)) {}

QString DiskImageCache::pathFor(const QString& key) const {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder_).filePath(QString::fromLatin1(digest));
}

std::optional<QByteArray> DiskImageCache::data(const QString& key) const {
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool DiskImageCache::store(const QString& key, const QByteArray& data) const {
    if (!QDir().mkpath(folder_))
        return false;
    QSaveFile file(pathFor(key));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure too. Cancelling leaves an older file of the same key as it
    // was.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void DiskImageCache::remove(const QString& key) const {
    QFile::remove(pathFor(key));
}

} // namespace webimage
