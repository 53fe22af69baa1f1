// The media work of posts that runs away from the main thread: a picture as JPEG, a video
// re-encoded into a network-friendly MPEG-4 file, and the folder where compressed videos wait
// for their upload. Every operation that takes time answers with a promise; failures are
// `MediaUtilitiesError` values (or the export's own `VideoExportFailure`) inside it.
#pragma once

#include "platform/async/Promise.h"
#include "platform/media/VideoExportSession.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace ferrolin {

enum class VideoCompressionPreset { preset720p };

/// The preset's name as the export takes it.
QString rawValue(VideoCompressionPreset preset);
/// The preset of `raw`; none for any other text.
std::optional<VideoCompressionPreset> videoCompressionPreset(const QString& raw);

/// Positions from 0 are the errors' codes.
enum class MediaUtilitiesError {
    jpegRepresentationCallFailed = 0,
    fileNotFound = 1,
    fileIsNotReadable = 2,
    cantCreateExportSession = 3,
    compressingFailed = 4,
    isNotVideoAsset = 5,
    cantGetAsset = 6,
};

/// An export that ended with an error of its own, in the encoder's words.
struct VideoExportFailure {
    QString reason;
};

/// An export that was cancelled; promise chains treat it as a cancellation.
struct VideoExportCancelled : async::CancellableError {
    bool isCancelled() const override { return true; }
};

class MediaUtilities {
public:
    struct Constants {
        static constexpr const char* compressedVideoPathComponent = "compressed-videos";
        /// How the app's own copies of videos in the temporary folder begin: a trimmed video,
        /// a camera recording, and a library video the picker could not open in place.
        static constexpr const char* trimmedVideoPrefix = "trimmed-";
        static constexpr const char* recordedVideoPrefix = "capture-";
        static constexpr const char* exportedVideoPrefix = "exported-";
    };
    static constexpr VideoCompressionPreset defaultPreset = VideoCompressionPreset::preset720p;
    /// JPEG quality on Qt's scale of 0 to 100 (0.99 on the platform's scale of 0 to 1).
    static constexpr int jpegQuality = 99;

    /// `image` as JPEG, encoded on a background thread.
    static async::Promise<QByteArray> getImageData(const QImage& image);
    /// The size in bytes of the file at `path`; 0 when it cannot be read.
    static qint64 getFileSize(const QUrl& path);
    /// Re-encodes `source` into `output` (a fresh name in an existing folder) with `preset`.
    /// `running`, when given, receives the export so its owner can cancel it.
    static async::Promise<QUrl>
    compressVideo(const QUrl& source, const QUrl& output, VideoCompressionPreset preset,
                  std::shared_ptr<media::VideoExportSession>* running = nullptr);
    /// "compressed-videos" in the documents folder (not created here); none when there is no
    /// documents folder.
    static std::optional<QUrl> compressedVideoDirectory();
    /// Removes the compressed-videos folder with the videos of uploads that never finished.
    /// Uploads do not outlive the app, so at a start every such video is left over.
    static void removeCompressedVideos();

    /// A fresh path in the temporary folder for a video copy whose name begins with `prefix`
    /// and ends with `suffix` (".mp4", say).
    static QString newVideoCopyPath(const char* prefix, const QString& suffix);
    /// Removes `video` when it is one of the app's own copies in the temporary folder (a
    /// member's own file is never touched): once its post is sent or dropped, nothing needs it.
    static void removeVideoCopy(const std::optional<QUrl>& video);
    /// Removes the video copies that a run which ended without cleaning up left behind; no
    /// post outlives the app, so at a start none of them is needed.
    static void removeLeftVideoCopies();
};

} // namespace ferrolin
