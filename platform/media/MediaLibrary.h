// The member's media library on the desktop: the pictures and videos under the XDG Pictures
// and Videos folders, subfolders included (hidden ones left out). It fetches one media type at
// a time, newest first, reads a video's length once per file version (through the video
// export plugin), tells whether it can read its folders, reports changes to the folders while
// something observes it, and keeps the camera's photos and movies (Pictures and Videos).
#pragma once

#include "platform/media/MediaAsset.h"

#include <QFileSystemWatcher>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <vector>

namespace media {

class MediaLibrary : public QObject {
    Q_OBJECT
public:
    /// The library of the desktop's own folders, made on first use on the main thread.
    static MediaLibrary& shared();

    /// A library of the given folders (tests); the shared one reads the desktop's.
    explicit MediaLibrary(QStringList folders = {});

    /// The Pictures and Videos folders, as the desktop names them now.
    QStringList folders() const;
    /// Whether every folder that exists is a folder the program can list; a library that
    /// cannot be read is one the member has denied.
    bool canRead() const;
    /// The assets of `type`, newest first (ties by path, so the order is stable).
    std::vector<MediaAsset> fetchAssets(MediaType type) const;
    /// The type a file is taken as, by its extension.
    static MediaType mediaTypeOf(const QString& path);

    /// The folder a capture of `type` is kept in: Pictures for a photo, Videos for a movie;
    /// empty when the desktop names none.
    QString captureFolder(MediaType type) const;
    /// Saves `photo` as a JPEG file named after the time it was taken; the new file's path, or
    /// empty with the reason in `error`.
    QString savePhoto(const QImage& photo, QString* error = nullptr) const;
    /// Whether the library takes the movie at `path` (a file of a video format it lists).
    static bool isCompatibleVideo(const QString& path);
    /// Copies the movie at `path` into the Videos folder; the new file's path, or empty with
    /// the reason in `error`. The copy shows in the library only once it is whole.
    QString saveVideo(const QString& path, QString* error = nullptr) const;
    /// Starts and stops watching the folders; `libraryDidChange` comes while watching.
    void registerChangeObserver();
    void unregisterChangeObserver();

Q_SIGNALS:
    /// Something in the folders changed: a file or subfolder came, went or was replaced.
    void libraryDidChange();

private:
    void watchFolders();
    void folderChanged();

    QStringList fixedFolders_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    int observers_ = 0;
};

} // namespace media
