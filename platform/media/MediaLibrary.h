// The member's media library on the desktop: the pictures and videos under the XDG Pictures
// and Videos folders, subfolders included (hidden ones left out). It fetches one media type at
// a time, newest first, reads a video's length once per file version (through the video
// export plugin), tells whether it can read its folders, and reports changes to the folders
// while something observes it.
#pragma once

#include "platform/media/MediaAsset.h"

#include <QFileSystemWatcher>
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
