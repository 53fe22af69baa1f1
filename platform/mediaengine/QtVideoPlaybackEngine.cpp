#include "platform/mediaengine/QtVideoPlaybackEngine.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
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

// Sound goes to the machine's audio output; a machine with none (a server, a test run) plays the
// picture alone, since the backend's audio renderer has nothing to write to there and has been
// seen to write to a device it already released.
QAudioOutput* audioOutputFor(QObject* owner) {
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    return new QAudioOutput(owner);
}

} // namespace

QtVideoPlaybackEngine::QtVideoPlaybackEngine(media::VideoPlaybackClient& client)
    : client_(client), owner_(std::make_unique<QObject>()), player_(makeMediaPlayer(owner_.get())),
      audio_(audioOutputFor(owner_.get())), sink_(new QVideoSink(owner_.get())) {
    if (audio_)
        player_->setAudioOutput(audio_);
    player_->setVideoSink(sink_);
    // The backend reports from its own threads, so a report can come after its source was
    // dropped: with no source in the backend it speaks of nothing the client shows.
    QObject::connect(sink_, &QVideoSink::videoFrameChanged, owner_.get(),
                     [this](const QVideoFrame& frame) {
                         if (frame.isValid() && hasSource())
                             client_.frameDecoded(frame.toImage());
                     });
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, owner_.get(),
                     [this](QMediaPlayer::MediaStatus status) {
                         if (hasSource())
                             statusChanged(status);
                     });
    QObject::connect(player_, &QMediaPlayer::positionChanged, owner_.get(),
                     [this](qint64 position) {
                         if (hasSource())
                             client_.positionReported(position);
                     });
    QObject::connect(player_, &QMediaPlayer::durationChanged, owner_.get(),
                     [this](qint64 duration) {
                         if (hasSource())
                             client_.durationReported(duration);
                     });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, owner_.get(),
                     [this](QMediaPlayer::Error error, const QString& reason) {
                         if (error != QMediaPlayer::NoError && hasSource())
                             client_.mediaFailed(reason);
                     });
}

QtVideoPlaybackEngine::~QtVideoPlaybackEngine() {
    player_->stop();
}

bool QtVideoPlaybackEngine::hasSource() const {
    return !player_->source().isEmpty();
}

void QtVideoPlaybackEngine::statusChanged(int status) {
    switch (status) {
    case QMediaPlayer::EndOfMedia:
        client_.mediaEnded();
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        client_.mediaLoaded();
        return;
    case QMediaPlayer::InvalidMedia:
        client_.mediaFailed(player_->errorString());
        return;
    default:
        return;
    }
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
    if (audio_)
        audio_->setMuted(muted);
}

void QtVideoPlaybackEngine::setVolume(float volume) {
    if (audio_)
        audio_->setVolume(volume);
}

void QtVideoPlaybackEngine::seek(qint64 milliseconds) {
    player_->setPosition(milliseconds);
}

} // namespace mediaengine
