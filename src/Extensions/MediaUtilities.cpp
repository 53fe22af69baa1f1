/*
 * Encodes pictures and videos for posts and manages the video files this leaves on disk. The two
 * encoders return a promise at once and settle it later from a callback. Compressed videos have a
 * folder of their own that is removed as a whole. Other video copies lie among unrelated files in
 * the temporary folder and are known only by their name's prefix, which newVideoCopyPath puts
 * there and both removers of copies test against one list.
 */
#include "Extensions/MediaUtilities.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileLocations.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QUuid>

#include <algorithm>
#include <iterator>

namespace ferrolin {

// Ignores its argument, which holds only while the enum has a single value: a second preset needs
// its own name here and its own comparison in videoCompressionPreset.
QString rawValue(VideoCompressionPreset) {
    return QString::fromLatin1(media::VideoExportSession::preset1280x720);
}

std::optional<VideoCompressionPreset> videoCompressionPreset(const QString& raw) {
    if (raw == rawValue(VideoCompressionPreset::preset720p))
        return VideoCompressionPreset::preset720p;
    return std::nullopt;
}

async::Promise<QByteArray> MediaUtilities::getImageData(const QImage& image) {
    auto [promise, resolver] = async::Promise<QByteArray>::pending();
    // The task holds its own QImage, which shares pixels until one side changes them, so the
    // caller may alter or drop its image meanwhile.
    foundation::DispatchQueue::global().async([image, resolver = resolver]() mutable {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(jpegQuality);
        // A null image, a failed write and an empty result all end in the same rejection, so the
        // promise is settled either way.
        if (!image.isNull() && writer.write(image) && !data.isEmpty())
            resolver.fulfill(data);
        else
            resolver.reject(MediaUtilitiesError::jpegRepresentationCallFailed);
    });
    return promise;
}

// A URL that is not a local file gives an empty path and so 0, as does a folder. An empty file
// gives 0 too.
qint64 MediaUtilities::getFileSize(const QUrl& path) {
    const QFileInfo file(path.toLocalFile());
    return file.isFile() ? file.size() : 0;
}

async::Promise<QUrl>
MediaUtilities::compressVideo(const QUrl& source, const QUrl& output, VideoCompressionPreset preset,
                              std::shared_ptr<media::VideoExportSession>* running) {
    std::shared_ptr<media::VideoExportSession> session =
        media::VideoExportSession::make(source.toLocalFile(), rawValue(preset));
    // On this early return `running` is not written, so the caller's pointer keeps its earlier
    // value.
    if (!session)
        return async::Promise<QUrl>::rejected(MediaUtilitiesError::cantCreateExportSession);
    session->setOutputPath(output.toLocalFile());
    session->setOutputFileType(QString::fromLatin1(media::VideoExportSession::fileTypeMPEG4));
    session->setShouldOptimizeForNetworkUse(true);
    // Handed over before the export starts, so that the owner can cancel it from the first moment.
    if (running)
        *running = session;
    auto [promise, resolver] = async::Promise<QUrl>::pending();
    // The callback's copy of the session keeps it alive until its status is read, even when the
    // caller took no `running`.
    session->exportAsynchronously([session, output, resolver = resolver]() mutable {
        switch (session->status()) {
        case media::VideoExportSession::Status::completed:
            resolver.fulfill(output);
            return;
        case media::VideoExportSession::Status::cancelled:
            resolver.reject(VideoExportCancelled());
            return;
        default:
            // The session's own reason comes first; the general error stands in only when it gives
            // none.
            if (const std::optional<QString> reason = session->error())
                resolver.reject(VideoExportFailure{*reason});
            else
                resolver.reject(MediaUtilitiesError::compressingFailed);
        }
    });
    return promise;
}

std::optional<QUrl> MediaUtilities::compressedVideoDirectory() {
    const QString documents = foundation::FileLocations::documents();
    if (documents.isEmpty())
        return std::nullopt;
    // The closing slash marks the URL as a folder: a file name resolved against it is appended
    // instead of replacing the last component.
    return QUrl::fromLocalFile(QDir(documents).filePath(
        QString::fromLatin1(Constants::compressedVideoPathComponent) + QLatin1Char('/')));
}

void MediaUtilities::removeCompressedVideos() {
    if (const std::optional<QUrl> folder = compressedVideoDirectory())
        QDir(folder->toLocalFile()).removeRecursively();
}

namespace {

// A new kind of copy needs its prefix in this list, or neither remover will recognise its files.
const char* const videoCopyPrefixes[] = {MediaUtilities::Constants::trimmedVideoPrefix,
                                         MediaUtilities::Constants::recordedVideoPrefix,
                                         MediaUtilities::Constants::exportedVideoPrefix};

bool isVideoCopyName(const QString& name) {
    return std::any_of(
        std::begin(videoCopyPrefixes), std::end(videoCopyPrefixes),
        [&name](const char* prefix) { return name.startsWith(QLatin1String(prefix)); });
}

} // namespace

// Only composes the path and creates no file; the UUID keeps two copies with the same prefix
// apart.
QString MediaUtilities::newVideoCopyPath(const char* prefix, const QString& suffix) {
    return QDir(foundation::FileLocations::temporary())
        .filePath(QLatin1String(prefix) + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                  suffix);
}

void MediaUtilities::removeVideoCopy(const std::optional<QUrl>& video) {
    if (!video || !video->isLocalFile())
        return;
    const QFileInfo file(video->toLocalFile());
    // Both tests are needed: the folder test spares files elsewhere that happen to begin with
    // "capture-", the name test spares other temporary files.
    if (file.absoluteDir() == QDir(foundation::FileLocations::temporary()) &&
        isVideoCopyName(file.fileName()))
        QFile::remove(file.absoluteFilePath());
}

void MediaUtilities::removeLeftVideoCopies() {
    QDir folder(foundation::FileLocations::temporary());
    // The names are listed in full before the loop starts, so removing files inside it does not
    // disturb the iteration.
    for (const QString& name : folder.entryList(QDir::Files))
        if (isVideoCopyName(name))
            folder.remove(name);
}

} // namespace ferrolin
