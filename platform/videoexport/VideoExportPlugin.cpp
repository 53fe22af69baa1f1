#include "platform/videoexport/VideoExportPlugin.h"

#include "platform/videoexport/FFmpegVideoTranscoder.h"

namespace videoexport {

std::unique_ptr<media::VideoTranscoder> VideoExportPlugin::makeTranscoder() {
    return std::make_unique<FFmpegVideoTranscoder>();
}

} // namespace videoexport
