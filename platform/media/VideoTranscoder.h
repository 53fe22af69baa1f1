// The encoder's side of a video export, behind an interface: it is built as a plugin
// (platform/videoexport, on the FFmpeg libraries) and loaded when the first video is exported,
// so a start that exports nothing maps none of the codec libraries. Only Qt's own types and
// the standard library cross this boundary.
#pragma once

#include "platform/media/VideoFrameReader.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace media {

/// How a video is re-encoded: the picture is scaled down, keeping its shape, to fit a box of
/// `maximumWidth` x `maximumHeight` (turned upright for a portrait video; never scaled up),
/// written as H.264 in an MPEG-4 file, with the index at the front when `fastStart` is set,
/// keeping only the time range given.
struct VideoTranscodeSettings {
    int maximumWidth = 1280;
    int maximumHeight = 720;
    bool fastStart = true;
    /// The part of the source to keep, in seconds from its start; the whole when unset. The
    /// output starts at 0.
    double startSeconds = 0;
    double endSeconds = -1;
};

/// How one transcode ended; `error` says why it failed, in the encoder's words.
struct VideoTranscodeResult {
    enum class Status { completed, failed, cancelled };
    Status status = Status::failed;
    QString error;
};

/// Re-encodes one file at a time, on the calling thread.
class VideoTranscoder {
public:
    virtual ~VideoTranscoder() = default;
    /// Reads `sourcePath` and writes `destinationPath`, checking `cancelled` between packets;
    /// a cancelled or failed transcode leaves no file at `destinationPath`.
    virtual VideoTranscodeResult transcode(const QString& sourcePath,
                                           const QString& destinationPath,
                                           const VideoTranscodeSettings& settings,
                                           const std::atomic_bool& cancelled) = 0;
};

/// The plugin's root object.
class VideoTranscoderFactory {
public:
    /// The plugin's file name without "lib" and ".so".
    static constexpr const char* pluginName = "ferrolin_videoexport";

    virtual ~VideoTranscoderFactory() = default;
    virtual std::unique_ptr<VideoTranscoder> makeTranscoder() = 0;
    virtual std::unique_ptr<VideoFrameReader> makeFrameReader() = 0;
};

} // namespace media

#define FerrolinVideoTranscoderFactory_iid "ferrolin.media.VideoTranscoderFactory/2"
Q_DECLARE_INTERFACE(media::VideoTranscoderFactory, FerrolinVideoTranscoderFactory_iid)
