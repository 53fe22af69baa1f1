// Re-encodes a video with the FFmpeg libraries: the first video track is decoded, scaled down
// to fit the settings' box and encoded as H.264 (MPEG-4 Part 2 where no H.264 encoder is
// built in), keeping the turn with which the pictures are to be shown; the first audio track
// is copied when MPEG-4 can carry it as it is, and encoded as AAC otherwise. The file is written
// through a temporary name and renamed when complete, so a failed or cancelled transcode leaves
// nothing behind.
#pragma once

#include "platform/media/VideoTranscoder.h"

namespace videoexport {

class FFmpegVideoTranscoder : public media::VideoTranscoder {
public:
    media::VideoTranscodeResult transcode(const QString& sourcePath, const QString& destinationPath,
                                          const media::VideoTranscodeSettings& settings,
                                          const std::atomic_bool& cancelled) override;
};

} // namespace videoexport
