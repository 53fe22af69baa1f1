#include "platform/mediaengine/MediaEnginePlugin.h"

#include "platform/mediaengine/QtVideoPlaybackEngine.h"

namespace mediaengine {

std::unique_ptr<media::VideoPlaybackEngine>
MediaEnginePlugin::makePlayback(media::VideoPlaybackClient& client) {
    return std::make_unique<QtVideoPlaybackEngine>(client);
}

} // namespace mediaengine
