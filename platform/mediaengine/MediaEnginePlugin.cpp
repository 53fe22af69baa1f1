#include "platform/mediaengine/MediaEnginePlugin.h"

#include "platform/mediaengine/QtCameraCapture.h"
#include "platform/mediaengine/QtVideoPlaybackEngine.h"

extern "C" {
#include <libavutil/log.h>
}

namespace mediaengine {

namespace {

// FFmpeg, under the backend, writes its own lines straight to the standard error: the streams
// it opens, and a broken connection with the address it was reading. None is for the member.
void quietFFmpeg() {
    av_log_set_level(AV_LOG_QUIET);
}

} // namespace

std::unique_ptr<media::VideoPlaybackEngine>
MediaEnginePlugin::makePlayback(media::VideoPlaybackClient& client) {
    quietFFmpeg();
    return std::make_unique<QtVideoPlaybackEngine>(client);
}

std::unique_ptr<media::CameraCapture>
MediaEnginePlugin::makeCapture(media::CameraCaptureClient& client) {
    quietFFmpeg();
    return std::make_unique<QtCameraCapture>(client);
}

} // namespace mediaengine
