// Reads what a picture grid and a trim editor need of a video file without playing it: how
// long it runs and its first frame (or the frame shown at a moment of it), the right way up. Built
// in the video export plugin (FFmpeg), behind this interface, like the transcoder.
#pragma once

#include <QImage>
#include <QString>

namespace media {

/// A video's length and first frame; `duration` is negative when the file is no video the
/// reader can open, and `frame` is null when no frame could be decoded.
struct VideoStill {
    double duration = -1;
    QImage frame;
};

class VideoFrameReader {
public:
    virtual ~VideoFrameReader() = default;
    /// Opens `path` and reads its length and, when `maximumSide` is above 0, the frame shown
    /// `atSeconds` into it (its first frame at 0 or less, its last past its end) scaled down to
    /// fit a square of that side (never up); 0 reads the length alone.
    virtual VideoStill read(const QString& path, int maximumSide, double atSeconds) = 0;
};

} // namespace media
