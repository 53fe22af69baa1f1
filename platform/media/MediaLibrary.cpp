#include "platform/media/MediaLibrary.h"

#include "platform/media/VideoStills.h"

#include <QDirIterator>
#include <QImageReader>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace media {

namespace {

/// A burst of changes (a copy of many files) is reported once it has settled.
constexpr int changeSettleMilliseconds = 150;

const QSet<QString>& videoSuffixes() {
    static const QSet<QString> suffixes{
        QStringLiteral("mp4"), QStringLiteral("m4v"),  QStringLiteral("mov"),
        QStringLiteral("mkv"), QStringLiteral("webm"), QStringLiteral("avi"),
        QStringLiteral("3gp"), QStringLiteral("mpg"),  QStringLiteral("mpeg")};
    return suffixes;
}

const QSet<QString>& imageSuffixes() {
    static const QSet<QString> suffixes = [] {
        QSet<QString> readable;
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            readable.insert(QString::fromLatin1(format).toLower());
        // Formats that hold more than pictures, or none a member would post.
        for (const char* left : {"pdf", "svg", "svgz", "ico", "cur", "xbm", "xpm", "pbm", "pgm",
                                 "ppm", "icns", "tga", "wbmp"})
            readable.remove(QString::fromLatin1(left));
        return readable;
    }();
    return suffixes;
}

QStringList desktopFolders() {
    QStringList folders;
    for (const auto location : {QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // An unset folder is the home folder itself, which is no media library.
        if (!folder.isEmpty() && QDir(folder) != QDir::home() && !folders.contains(folder))
            folders << QDir(folder).absolutePath();
    }
    return folders;
}

bool isListable(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

MediaLibrary& MediaLibrary::shared() {
    static MediaLibrary* library = new MediaLibrary();
    return *library;
}

MediaLibrary::MediaLibrary(QStringList folders) : fixedFolders_(std::move(folders)) {
    settle_.setSingleShot(true);
    settle_.setInterval(changeSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        watchFolders();
        Q_EMIT libraryDidChange();
    });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &MediaLibrary::folderChanged);
}

QStringList MediaLibrary::folders() const {
    return fixedFolders_.isEmpty() ? desktopFolders() : fixedFolders_;
}

bool MediaLibrary::canRead() const {
    const QStringList all = folders();
    return std::all_of(all.begin(), all.end(), [](const QString& folder) {
        return !QFileInfo::exists(folder) || isListable(folder);
    });
}

MediaType MediaLibrary::mediaTypeOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (videoSuffixes().contains(suffix))
        return MediaType::video;
    if (imageSuffixes().contains(suffix))
        return MediaType::image;
    return MediaType::unknown;
}

std::vector<MediaAsset> MediaLibrary::fetchAssets(MediaType type) const {
    std::vector<MediaAsset> assets;
    QSet<QString> seen;
    for (const QString& folder : folders()) {
        if (!isListable(folder))
            continue;
        QDirIterator files(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QFileInfo info = files.fileInfo();
            if (mediaTypeOf(path) != type || seen.contains(info.absoluteFilePath()))
                continue;
            seen.insert(info.absoluteFilePath());
            MediaAsset asset;
            asset.localIdentifier = info.absoluteFilePath();
            asset.mediaType = type;
            asset.creationDate = info.lastModified();
            asset.fileSize = info.size();
            if (type == MediaType::video) {
                asset.duration = VideoStills::duration(asset);
                // A file no decoder opens is no video the member can post.
                if (asset.duration < 0)
                    continue;
            }
            assets.push_back(std::move(asset));
        }
    }
    std::sort(assets.begin(), assets.end(), [](const MediaAsset& a, const MediaAsset& b) {
        if (a.creationDate != b.creationDate)
            return a.creationDate > b.creationDate;
        return a.localIdentifier < b.localIdentifier;
    });
    return assets;
}

void MediaLibrary::registerChangeObserver() {
    if (observers_++ == 0)
        watchFolders();
}

void MediaLibrary::unregisterChangeObserver() {
    if (observers_ == 0 || --observers_ > 0)
        return;
    settle_.stop();
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
}

void MediaLibrary::watchFolders() {
    if (observers_ == 0)
        return;
    QStringList wanted;
    for (const QString& folder : folders()) {
        if (!isListable(folder))
            continue;
        wanted << folder;
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
        while (subfolders.hasNext())
            wanted << subfolders.next();
    }
    const QStringList watched = watcher_.directories();
    for (const QString& gone : watched)
        if (!wanted.contains(gone))
            watcher_.removePath(gone);
    for (const QString& added : wanted)
        if (!watched.contains(added))
            watcher_.addPath(added);
}

void MediaLibrary::folderChanged() {
    settle_.start();
}

} // namespace media
