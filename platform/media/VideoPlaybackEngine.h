// The media backend's side of a video player, behind an interface: the backend is built as a
// plugin (platform/mediaengine) and loaded when the first video is loaded, so a start that
// plays nothing maps and initialises nothing of it. Only Qt's own types cross this boundary.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace media {

/// What the backend tells the player it serves; every call comes on the main thread and
/// speaks of the source the backend has now: none comes while it has none.
class VideoPlaybackClient {
public:
    virtual ~VideoPlaybackClient() = default;
    /// The source can play; it may come again as the backend buffers.
    virtual void mediaLoaded() = 0;
    virtual void mediaEnded() = 0;
    /// The source cannot be played, or playing it failed; in the backend's words.
    virtual void mediaFailed(const QString& reason) = 0;
    virtual void frameDecoded(const QImage& frame) = 0;
    /// Where playback is, in milliseconds from the start.
    virtual void positionReported(qint64 milliseconds) = 0;
    /// How long the source lasts, in milliseconds; 0 while unknown.
    virtual void durationReported(qint64 milliseconds) = 0;
};

/// One playback with its sound.
class VideoPlaybackEngine {
public:
    virtual ~VideoPlaybackEngine() = default;
    /// An empty URL unloads.
    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setMuted(bool muted) = 0;
    /// From 0 (silent) to 1 (full).
    virtual void setVolume(float volume) = 0;
    /// Moves playback to `milliseconds` from the start, playing on or paused as it was.
    virtual void seek(qint64 milliseconds) = 0;
};

/// The plugin's root object.
class VideoPlaybackEngineFactory {
public:
    /// The plugin's file name without "lib" and ".so".
    static constexpr const char* pluginName = "ferrolin_mediaengine";

    virtual ~VideoPlaybackEngineFactory() = default;
    /// A playback telling `client` (which outlives it).
    virtual std::unique_ptr<VideoPlaybackEngine> makePlayback(VideoPlaybackClient& client) = 0;
};

} // namespace media

#define FerrolinVideoPlaybackEngineFactory_iid "ferrolin.media.VideoPlaybackEngineFactory/2"
Q_DECLARE_INTERFACE(media::VideoPlaybackEngineFactory, FerrolinVideoPlaybackEngineFactory_iid)
