/*
 * Hands out a new transcoder or frame reader on each call, owned by the caller. Both factory
 * methods call media::quietFFmpeg() before constructing anything, so neither relies on the other
 * having run first.
 */
#include "platform/videoexport/VideoExportPlugin.h"

#include "platform/media/QuietFFmpeg.h"
#include "platform/videoexport/FFmpegVideoFrameReader.h"
#include "platform/videoexport/FFmpegVideoTranscoder.h"

namespace videoexport {

std::unique_ptr<media::VideoTranscoder> VideoExportPlugin::makeTranscoder() {
    media::quietFFmpeg();
    return std::make_unique<FFmpegVideoTranscoder>();
}

} // namespace videoexport

namespace videoexport {

std::unique_ptr<media::VideoFrameReader> VideoExportPlugin::makeFrameReader() {
    media::quietFFmpeg();
    return std::make_unique<FFmpegVideoFrameReader>();
}

} // namespace videoexport
