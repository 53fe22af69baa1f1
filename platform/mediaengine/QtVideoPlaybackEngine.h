// A video's playback on Qt Multimedia, its frames handed to the client as images.
#pragma once

#include "platform/media/VideoPlaybackEngine.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace mediaengine {

class QtVideoPlaybackEngine : public media::VideoPlaybackEngine {
public:
    explicit QtVideoPlaybackEngine(media::VideoPlaybackClient& client);
    ~QtVideoPlaybackEngine() override;

    void setSource(const QUrl& url) override;
    void play() override;
    void pause() override;
    void stop() override;
    void setMuted(bool muted) override;
    void setVolume(float volume) override;
    void seek(qint64 milliseconds) override;

private:
    bool hasSource() const;
    /// A `QMediaPlayer::MediaStatus` of the current source.
    void statusChanged(int status);

    media::VideoPlaybackClient& client_;
    // Owns the player, its audio output and its sink (their parent), so they go together.
    std::unique_ptr<QObject> owner_;
    QMediaPlayer* player_;
    QAudioOutput* audio_; // none on a machine without an audio output
    QVideoSink* sink_;
};

} // namespace mediaengine
