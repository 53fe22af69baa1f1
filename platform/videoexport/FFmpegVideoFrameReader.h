// Reads a video's length and a frame with the FFmpeg libraries: the container's duration
// (else the video track's), and the decoded picture shown at the asked moment (the first one by
// default) turned by the track's display matrix, so a portrait recording gives an upright frame.
#pragma once

#include "platform/media/VideoFrameReader.h"

namespace videoexport {

class FFmpegVideoFrameReader : public media::VideoFrameReader {
public:
    media::VideoStill read(const QString& path, int maximumSide, double atSeconds) override;
};

} // namespace videoexport
