// The root object of the media plugin: makes the playbacks of video players and the captures of
// the camera on Qt Multimedia.
#pragma once

#include "platform/media/CameraCapture.h"
#include "platform/media/VideoPlaybackEngine.h"

#include <QObject>

namespace mediaengine {

class MediaEnginePlugin : public QObject,
                          public media::VideoPlaybackEngineFactory,
                          public media::CameraCaptureFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FerrolinVideoPlaybackEngineFactory_iid)
    Q_INTERFACES(media::VideoPlaybackEngineFactory media::CameraCaptureFactory)
public:
    std::unique_ptr<media::VideoPlaybackEngine>
    makePlayback(media::VideoPlaybackClient& client) override;
    std::unique_ptr<media::CameraCapture> makeCapture(media::CameraCaptureClient& client) override;
};

} // namespace mediaengine
