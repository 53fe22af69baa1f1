// The root object of the media plugin: makes the playbacks of video players and the captures of
// the camera on Qt Multimedia.
//
// The backend describes its doings on the terminal in lines of no category of their own: the
// codecs it lists, the sound server it did not reach, the hardware decoders it probes. Its rules
// keep Qt's uncategorised notes and warnings off the terminal once it is loaded (the app's own
// lines have categories of their own); QT_LOGGING_RULES still shows them.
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
    Q_CLASSINFO("loggingRules", "default.debug=false\ndefault.info=false\ndefault.warning=false")
public:
    std::unique_ptr<media::VideoPlaybackEngine>
    makePlayback(media::VideoPlaybackClient& client) override;
    std::unique_ptr<media::CameraCapture> makeCapture(media::CameraCaptureClient& client) override;
};

} // namespace mediaengine
