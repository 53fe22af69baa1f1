/*
 * Builds the Qt Multimedia objects, calling quietFFmpeg before each is constructed; the caller
 * owns the result, which keeps a reference to the client, so the client must outlive it.
 */
#include "platform/mediaengine/MediaEnginePlugin.h"

#include "platform/media/QuietFFmpeg.h"
#include "platform/mediaengine/QtCameraCapture.h"
#include "platform/mediaengine/QtVideoPlaybackEngine.h"

namespace mediaengine {

std::unique_ptr<media::VideoPlaybackEngine>
MediaEnginePlugin::makePlayback(media::VideoPlaybackClient& client) {
    media::quietFFmpeg();
    return std::make_unique<QtVideoPlaybackEngine>(client);
}

std::unique_ptr<media::CameraCapture>
MediaEnginePlugin::makeCapture(media::CameraCaptureClient& client) {
    media::quietFFmpeg();
    return std::make_unique<QtCameraCapture>(client);
}

} // namespace mediaengine
