// A video file's length and first frame, read through the video export plugin. Lengths are
// remembered per file version (path, size and change time), since the library asks for them
// at every fetch. Safe on any thread; every call opens the file on the calling thread.
#pragma once

#include "platform/media/MediaAsset.h"
#include "platform/media/VideoFrameReader.h"

#include <QString>

namespace media {

class VideoStills {
public:
    VideoStills() = delete;

    /// The asset's length in seconds; negative when it is no video the plugin can open.
    static double duration(const MediaAsset& asset);
    /// The length and the first frame of the file at `path` (or the frame shown `atSeconds`
    /// into it), fitted to `maximumSide`.
    static VideoStill read(const QString& path, int maximumSide, double atSeconds = 0);
};

} // namespace media
