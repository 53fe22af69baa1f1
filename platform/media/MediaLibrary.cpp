/*
 * Scans the library's folders for pictures or videos, saves captures into them and tells observers
 * when the folders change. No list is kept: fetchAssets() walks the folders anew at each call, and
 * a saved capture turns up in the same walk. News of a change runs from the watcher to
 * folderChanged(), which restarts the settle_ timer, and from its timeout to libraryDidChange.
 * Folders are watched while observers_ is above zero, so registering and unregistering must come
 * in pairs.
 */
#include "platform/media/MediaLibrary.h"

#include "platform/media/VideoStills.h"

#include <QDateTime>
#include <QDirIterator>
#include <QImageReader>
#include <QSaveFile>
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
    // Built once, at the first use, from the formats that the installed Qt image plugins can read.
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

/// A name in `folder` for a capture taken now: "<kind> <date> <time>.<suffix>", numbered when
/// one of that name exists.
QString freeCaptureName(const QString& folder, const QString& kind, const QString& suffix) {
    const QString stem =
        kind + QLatin1Char(' ') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QDir dir(folder);
    QString name = stem + QLatin1Char('.') + suffix;
    // Captures of the same second share a stem, so the second becomes "<stem> (2).jpg" and the
    // third "<stem> (3).jpg".
    for (int number = 2; dir.exists(name); ++number)
        name = QStringLiteral("%1 (%2).%3").arg(stem).arg(number).arg(suffix);
    return dir.filePath(name);
}

// The result is false whatever the reason, so that a caller can report and fail in one statement;
// with a null error the reason is dropped.
bool captureFailure(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

/// The capture folder, made when it does not exist yet.
bool ensureCaptureFolder(const QString& folder, QString* error) {
    if (folder.isEmpty())
        return captureFailure(error, QStringLiteral("The desktop names no folder for it"));
    if (!QDir().mkpath(folder))
        return captureFailure(error, QStringLiteral("%1 cannot be made").arg(folder));
    return true;
}

bool isListable(const QString& folder) {
    const QFileInfo info(folder);
    // Listing a folder needs read permission, and reaching the files in it needs execute
    // permission.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

MediaLibrary& MediaLibrary::shared() {
    // Made at the first call and never deleted, so that no destructor runs for it while the
    // program exits.
    static MediaLibrary* library = new MediaLibrary();
    return *library;
}

MediaLibrary::MediaLibrary(QStringList folders) : fixedFolders_(std::move(folders)) {
    settle_.setSingleShot(true);
    settle_.setInterval(changeSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Subfolders made during the burst come under watch before observers hear of the change,
        // so that what happens in them while observers fetch again is noticed too.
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
    // A folder that does not exist does not count as refused access; with no folders at all the
    // answer is true.
    return std::all_of(all.begin(), all.end(), [](const QString& folder) {
        return !QFileInfo::exists(folder) || isListable(folder);
    });
}

QString MediaLibrary::captureFolder(MediaType type) const {
    // With fixed folders the first takes photos and the second videos; a single folder takes both.
    if (!fixedFolders_.isEmpty())
        return type == MediaType::video ? fixedFolders_.value(1, fixedFolders_.front())
                                        : fixedFolders_.front();
    const QString folder = QStandardPaths::writableLocation(type == MediaType::video
                                                                ? QStandardPaths::MoviesLocation
                                                                : QStandardPaths::PicturesLocation);
    // An empty result means that there is no folder to save into, which ensureCaptureFolder()
    // turns into an error.
    return folder.isEmpty() || QDir(folder) == QDir::home() ? QString()
                                                            : QDir(folder).absolutePath();
}

QString MediaLibrary::savePhoto(const QImage& photo, QString* error) const {
    const QString folder = captureFolder(MediaType::image);
    if (photo.isNull()) {
        captureFailure(error, QStringLiteral("There is no picture"));
        return {};
    }
    if (!ensureCaptureFolder(folder, error))
        return {};
    const QString path = freeCaptureName(folder, QStringLiteral("Photo"), QStringLiteral("jpg"));
    // Written beside its name and renamed when whole, so the grid never shows half a picture.
    QSaveFile file(path);
    // The order matters: commit() is reached only after a complete save, and without it QSaveFile
    // discards what was written and no file appears at the path.
    if (!file.open(QIODevice::WriteOnly) || !photo.save(&file, "JPEG", 90) || !file.commit()) {
        captureFailure(error, file.errorString());
        return {};
    }
    return path;
}

bool MediaLibrary::isCompatibleVideo(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile() && mediaTypeOf(path) == MediaType::video;
}

QString MediaLibrary::saveVideo(const QString& path, QString* error) const {
    const QString folder = captureFolder(MediaType::video);
    if (!ensureCaptureFolder(folder, error))
        return {};
    const QString target =
        freeCaptureName(folder, QStringLiteral("Video"), QFileInfo(path).suffix().toLower());
    // A hidden name while copying: the library lists no hidden files.
    const QString partial = QDir(folder).filePath(QLatin1Char('.') + QFileInfo(target).fileName() +
                                                  QStringLiteral(".part"));
    // QFile::copy() does not overwrite, so a leftover of an interrupted copy would make this one
    // fail.
    QFile::remove(partial);
    QFile source(path);
    if (!source.copy(partial)) {
        captureFailure(error, source.errorString());
        QFile::remove(partial);
        return {};
    }
    QFile copy(partial);
    // Both names lie in the same folder, so the finished copy gets its listed name without being
    // copied again; rename() refuses a target that exists.
    if (!copy.rename(target)) {
        captureFailure(error, copy.errorString());
        QFile::remove(partial);
        return {};
    }
    return target;
}

MediaType MediaLibrary::mediaTypeOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix alone decides, whatever the file contains. Videos are asked first, so a suffix
    // found in both sets counts as video.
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
            // One folder may lie inside another, say the videos folder under Pictures, and the
            // walks would then meet the same file twice.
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
    // Newest first. Files of the same date go by path, so that repeated fetches give the same
    // order, which std::sort does not promise for equal elements.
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
    // A call too many is ignored and does not take the count below zero; the watch ends when the
    // last observer leaves.
    if (observers_ == 0 || --observers_ > 0)
        return;
    // A change still settling would otherwise be announced after the watch has ended.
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
        // QFileSystemWatcher does not look into subfolders, so each one is added by itself.
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
        while (subfolders.hasNext())
            wanted << subfolders.next();
    }
    // Only the differences are applied, so folders that stay wanted are watched without a gap.
    const QStringList watched = watcher_.directories();
    for (const QString& gone : watched)
        if (!wanted.contains(gone))
            watcher_.removePath(gone);
    for (const QString& added : wanted)
        if (!watched.contains(added))
            watcher_.addPath(added);
}

void MediaLibrary::folderChanged() {
    // Each start() begins the 150 ms anew: changes at 0, 100 and 200 ms give one signal at about
    // 350 ms.
    settle_.start();
}

} // namespace media
