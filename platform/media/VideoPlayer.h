// Plays one video (a local file or an http(s) address) with its sound, on Qt Multimedia. The
// frames go to the views that show this player (`VideoPlayerView`). Its owner hears when the
// video is ready, when it ends and when it fails; a source that is not a file or http(s)
// address fails at once, without reaching the media backend.
//
// The backend is a plugin (VideoPlaybackEngine.h), loaded when the first video is loaded.
// Should it be missing, loading fails with the reason.
#pragma once

#include "platform/media/VideoPlaybackEngine.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace media {

class VideoPlayer : public QObject, private VideoPlaybackClient {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Ready, Playing, Paused, Ended, Failed };

    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    /// Loads `url` without playing it; an empty URL unloads. Anything but a local file or an
    /// http(s) address fails.
    void setSource(const QUrl& url);
    QUrl source() const { return source_; }
    void play();
    void pause();
    State state() const { return state_; }
    /// The last frame decoded; null before the first.
    const QImage& currentFrame() const { return frame_; }
    void setMuted(bool muted);

    std::function<void()> onEnded;
    /// With the backend's description of what went wrong.
    std::function<void(const QString& reason)> onFailed;
    /// Each new frame (the views repaint on it).
    std::function<void()> onFrame;

private:
    void mediaLoaded() override;
    void mediaEnded() override;
    void mediaFailed(const QString& reason) override;
    void frameDecoded(const QImage& frame) override;
    void setState(State state);
    void fail(const QString& reason);
    /// The backend, made on first use; null when it cannot be loaded.
    VideoPlaybackEngine* playback();

    std::unique_ptr<VideoPlaybackEngine> playback_;
    bool muted_ = false;
    QUrl source_;
    QImage frame_;
    State state_ = State::Empty;
};

} // namespace media
