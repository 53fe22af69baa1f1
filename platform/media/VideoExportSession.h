// One export of a video file into a network-friendly MPEG-4 file with a fixed preset, as the
// platform's asset export session does it: configured, started once, cancellable, and told
// when it has ended. The work runs on a worker thread through the encoder plugin
// (VideoTranscoder); the completion runs on the main thread.
#pragma once

#include "platform/media/VideoTranscoder.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace media {

class VideoExportSession : public std::enable_shared_from_this<VideoExportSession> {
public:
    enum class Status { waiting, exporting, completed, failed, cancelled };

    /// The 1280 x 720 preset, the only one there is.
    static constexpr const char* preset1280x720 = "AVAssetExportPreset1280x720";
    /// The MPEG-4 file type, the only output type there is.
    static constexpr const char* fileTypeMPEG4 = "public.mpeg-4";

    /// An export of the video at `sourcePath` with `presetName`; none for an unknown preset or
    /// when the encoder cannot be loaded (`error` then says why, when given).
    static std::shared_ptr<VideoExportSession>
    make(const QString& sourcePath, const QString& presetName, QString* error = nullptr);

    void setOutputPath(const QString& path) { outputPath_ = path; }
    const QString& outputPath() const { return outputPath_; }
    /// Accepts only `fileTypeMPEG4`.
    void setOutputFileType(const QString& fileType) { outputFileType_ = fileType; }
    void setShouldOptimizeForNetworkUse(bool optimize) { settings_.fastStart = optimize; }
    /// Keeps only the part from `startSeconds` to `endSeconds` (negative: to the end).
    void setTimeRange(double startSeconds, double endSeconds) {
        settings_.startSeconds = startSeconds;
        settings_.endSeconds = endSeconds;
    }

    /// Starts the export; `completion` runs once on the main thread when it has ended. A second
    /// call does nothing.
    void exportAsynchronously(std::function<void()> completion);
    /// Stops the export; it then ends as cancelled, unless it has ended already.
    void cancelExport();

    Status status() const;
    /// Why the export failed; none unless it failed.
    std::optional<QString> error() const;

private:
    VideoExportSession(QString sourcePath, std::unique_ptr<VideoTranscoder> transcoder);
    void finish(const VideoTranscodeResult& result);

    const QString sourcePath_;
    QString outputPath_;
    QString outputFileType_ = QString::fromLatin1(fileTypeMPEG4);
    VideoTranscodeSettings settings_;
    std::unique_ptr<VideoTranscoder> transcoder_;
    std::atomic_bool cancelled_ = false;
    mutable std::mutex mutex_;
    Status status_ = Status::waiting;
    std::optional<QString> error_;
};

} // namespace media
