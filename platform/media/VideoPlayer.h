// Plays one video (a local file or an http(s) address) with its sound, on Qt Multimedia. The
// frames go to the views that show this player (`VideoPlayerView`). Its owner hears when the
// video is ready, when it ends and when it fails; a source that is not a file or http(s)
// address fails at once, without reaching the media backend. Its controls
// (`VideoPlayerControls`) follow its state, position and sound through its signals.
//
// The backend is a plugin (VideoPlaybackEngine.h), loaded when the first video is loaded.
// Should it be missing, loading fails with the reason.
//
// Qt Multimedia's backend sends no request headers of its own. A video whose host wants access
// cookies is read through a loopback relay (CookieRelay) that adds its one "Cookie" header and
// lives as long as the source: it plays as it arrives, as any other address does.
#pragma once

#include "platform/media/VideoPlaybackEngine.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace media {

class CookieRelay;

class VideoPlayer : public QObject, private VideoPlaybackClient {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Ready, Playing, Paused, Ended, Failed };

    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    /// Loads `url` without playing it; an empty URL unloads. Anything but a local file or an
    /// http(s) address fails. A non-empty `cookieHeader` goes with the request of an http(s)
    /// address (see the top of this file).
    void setSource(const QUrl& url, const QByteArray& cookieHeader = QByteArray());
    QUrl source() const { return source_; }
    void play();
    void pause();
    State state() const { return state_; }
    /// Whether there is a video to play, pause or seek in (it is ready, playing, paused or at
    /// its end).
    bool hasMedia() const;
    /// The last frame decoded; null before the first.
    const QImage& currentFrame() const { return frame_; }
    /// Where playback is and how long the video lasts, in milliseconds (0 while unknown).
    qint64 position() const { return position_; }
    qint64 duration() const { return duration_; }
    /// Moves playback to `milliseconds` (kept within the video), playing on or paused as it
    /// was, and shows the frame there; a video that does not play, moved to its very end, is
    /// at its end (`Ended`, without `onEnded`), and an ended video moved back is paused there.
    /// Nothing without media.
    void seek(qint64 milliseconds);
    bool isMuted() const { return muted_; }
    void setMuted(bool muted);
    /// From 0 (silent) to 1 (full, the start); kept within them.
    float volume() const { return volume_; }
    void setVolume(float volume);

    /// The video can play (it starts at once when `play` came first).
    std::function<void()> onReady;
    /// The video played to its end (a paused video moved to its end does not end it).
    std::function<void()> onEnded;
    /// With the backend's description of what went wrong.
    std::function<void(const QString& reason)> onFailed;
    /// Each new frame (the views repaint on it).
    std::function<void()> onFrame;

Q_SIGNALS:
    void stateChanged();
    /// The position or the duration changed.
    void progressChanged();
    /// Muted or the volume changed.
    void audioChanged();

private:
    void mediaLoaded() override;
    void mediaEnded() override;
    void mediaFailed(const QString& reason) override;
    void frameDecoded(const QImage& frame) override;
    void positionReported(qint64 milliseconds) override;
    void durationReported(qint64 milliseconds) override;
    void setState(State state);
    /// Loads the video again and moves to `at` once it has loaded: from its end, the backend's
    /// own way back does not always take (it may end again at once, or start from the start).
    void startAfresh(qint64 at);
    void fail(const QString& reason);
    /// The backend, made on first use; null when it cannot be loaded.
    VideoPlaybackEngine* playback();
    /// Closes the relay of the source, if any, and unloads the backend.
    void dropRelay();

    std::unique_ptr<VideoPlaybackEngine> playback_;
    bool muted_ = false;
    float volume_ = 1;
    qint64 position_ = 0;
    qint64 duration_ = 0;
    std::optional<qint64> pendingSeek_;
    std::unique_ptr<CookieRelay> relay_;
    QUrl source_;
    QImage frame_;
    State state_ = State::Empty;
    bool readyReported_ = false;
};

} // namespace media
