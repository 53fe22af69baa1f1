#include "platform/mediaengine/QtVideoPlaybackEngine.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace mediaengine {

namespace {

/// The FFmpeg backend unless the environment names another: it decodes in process and needs
/// no desktop media services, so it behaves the same on a desktop, offscreen and in CI.
/// Qt reads the choice when the first player is made.
QMediaPlayer* makeMediaPlayer(QObject* parent) {
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        return true;
    }();
    (void)chosen;
    return new QMediaPlayer(parent);
}

} // namespace

QtVideoPlaybackEngine::QtVideoPlaybackEngine(media::VideoPlaybackClient& client)
    : client_(client), owner_(std::make_unique<QObject>()), player_(makeMediaPlayer(owner_.get())),
      audio_(new QAudioOutput(owner_.get())), sink_(new QVideoSink(owner_.get())) {
    player_->setAudioOutput(audio_);
    player_->setVideoSink(sink_);
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, owner_.get(),
                     [this](const QVideoFrame& frame) {
                         if (frame.isValid())
                             client_.frameDecoded(frame.toImage());
                     });
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, owner_.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia)
                             client_.mediaEnded();
                         else if (status == QMediaPlayer::LoadedMedia)
                             client_.mediaLoaded();
                         else if (status == QMediaPlayer::InvalidMedia)
                             client_.mediaFailed(player_->errorString());
                     });
    QObject::connect(
        player_, &QMediaPlayer::errorOccurred, owner_.get(),
        [this](QMediaPlayer::Error, const QString& reason) { client_.mediaFailed(reason); });
}

QtVideoPlaybackEngine::~QtVideoPlaybackEngine() {
    player_->stop();
}

void QtVideoPlaybackEngine::setSource(const QUrl& url) {
    player_->setSource(url);
}

void QtVideoPlaybackEngine::play() {
    player_->play();
}

void QtVideoPlaybackEngine::pause() {
    player_->pause();
}

void QtVideoPlaybackEngine::stop() {
    player_->stop();
}

void QtVideoPlaybackEngine::setMuted(bool muted) {
    audio_->setMuted(muted);
}

} // namespace mediaengine
