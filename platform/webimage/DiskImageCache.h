// The downloaded image files kept on disk, one file per key, in one folder.
//
// A file's name is the SHA-256 of its key in hex, so any URL makes a safe name. Files are
// written whole or not at all (a temporary file renamed into place), so a reader never sees
// half a file. A DiskImageCache is a cheap value holding only its folder; its operations may
// run on any thread, and the image cache runs them on its own serial queue.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace webimage {

class DiskImageCache {
public:
    /// A cache in `folder` (made when the first file is stored).
    explicit DiskImageCache(QString folder);

    const QString& folder() const { return folder_; }
    /// Where the file of `key` is (or would be).
    QString pathFor(const QString& key) const;

    /// The bytes kept for `key`; nothing when there is no file or it cannot be read.
    std::optional<QByteArray> data(const QString& key) const;
    /// Keeps `data` for `key`, replacing an older file; false when it could not be written.
    bool store(const QString& key, const QByteArray& data) const;
    void remove(const QString& key) const;

private:
    QString folder_;
};

} // namespace webimage
