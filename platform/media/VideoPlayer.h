// Plays one video (a local file or an http(s) address) with its sound, on Qt Multimedia. The
// frames go to the views that show this player (`VideoPlayerView`). Its owner hears when the
// video is ready, when it ends and when it fails; a source that is not a file or http(s)
// address fails at once, without reaching the media backend.
//
// The backend is a plugin (VideoPlaybackEngine.h), loaded when the first video is loaded.
// Should it be missing, loading fails with the reason.
//
// Qt Multimedia's backend sends no request headers of its own and, in Qt 6.4, opens a stream
// device only once its bytes are all there. A video whose host wants access cookies is
// therefore fetched first, with its one "Cookie" header, into an owner-only temporary file
// that lives as long as the source; it plays from there. Redirects are followed only on the
// same origin, so the cookies never reach another host.
#pragma once

#include "platform/media/VideoPlaybackEngine.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace media {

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
    /// The last frame decoded; null before the first.
    const QImage& currentFrame() const { return frame_; }
    void setMuted(bool muted);

    /// The video can play (it starts at once when `play` came first).
    std::function<void()> onReady;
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
    void fetch(const QUrl& url, const QByteArray& cookieHeader);
    void fetched();
    void dropFetch();

    std::unique_ptr<VideoPlaybackEngine> playback_;
    bool muted_ = false;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> fetching_;
    std::unique_ptr<QTemporaryFile> fetchedFile_;
    QUrl source_;
    QImage frame_;
    State state_ = State::Empty;
    bool readyReported_ = false;
};

} // namespace media
