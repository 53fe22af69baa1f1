// Reads a video's length and first frame with the FFmpeg libraries: the container's duration
// (else the video track's), and the first decoded picture turned by the track's display
// matrix, so a portrait recording gives an upright frame.
#pragma once

#include "platform/media/VideoFrameReader.h"

namespace videoexport {

class FFmpegVideoFrameReader : public media::VideoFrameReader {
public:
    media::VideoStill read(const QString& path, int maximumSide) override;
};

} // namespace videoexport
