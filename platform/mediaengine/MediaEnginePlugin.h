// The root object of the media plugin: makes the playbacks of video players on Qt Multimedia.
#pragma once

#include "platform/media/VideoPlaybackEngine.h"

#include <QObject>

namespace mediaengine {

class MediaEnginePlugin : public QObject, public media::VideoPlaybackEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FerrolinVideoPlaybackEngineFactory_iid)
    Q_INTERFACES(media::VideoPlaybackEngineFactory)
public:
    std::unique_ptr<media::VideoPlaybackEngine>
    makePlayback(media::VideoPlaybackClient& client) override;
};

} // namespace mediaengine
