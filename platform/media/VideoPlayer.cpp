#include "platform/media/VideoPlayer.h"

#include "platform/foundation/PluginLibrary.h"

namespace media {

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent) {}

VideoPlayer::~VideoPlayer() {
    // No callback reaches an owner that is going away with the player.
    onEnded = nullptr;
    onFailed = nullptr;
    onFrame = nullptr;
    if (playback_)
        playback_->stop();
    playback_.reset();
}

VideoPlaybackEngine* VideoPlayer::playback() {
    if (!playback_) {
        QString error;
        auto* factory = foundation::PluginLibrary::load<VideoPlaybackEngineFactory>(
            QString::fromLatin1(VideoPlaybackEngineFactory::pluginName), &error);
        if (!factory) {
            fail(error);
            return nullptr;
        }
        playback_ = factory->makePlayback(*this);
        playback_->setMuted(muted_);
    }
    return playback_.get();
}

void VideoPlayer::setSource(const QUrl& url) {
    source_ = url;
    frame_ = QImage();
    if (url.isEmpty()) {
        if (playback_)
            playback_->setSource(QUrl());
        setState(State::Empty);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(url.isLocalFile() || scheme == u"http" || scheme == u"https")) {
        if (playback_)
            playback_->setSource(QUrl());
        fail(QStringLiteral("unsupported video address"));
        return;
    }
    setState(State::Loading);
    if (VideoPlaybackEngine* engine = playback())
        engine->setSource(url);
}

void VideoPlayer::play() {
    if (state_ == State::Empty || state_ == State::Failed)
        return;
    setState(State::Playing);
    if (playback_)
        playback_->play();
}

void VideoPlayer::pause() {
    if (state_ != State::Playing)
        return;
    setState(State::Paused);
    if (playback_)
        playback_->pause();
}

void VideoPlayer::setMuted(bool muted) {
    muted_ = muted;
    if (playback_)
        playback_->setMuted(muted);
}

void VideoPlayer::setState(State state) {
    state_ = state;
}

void VideoPlayer::mediaLoaded() {
    if (state_ == State::Loading)
        setState(State::Ready);
}

void VideoPlayer::mediaEnded() {
    setState(State::Ended);
    if (onEnded)
        onEnded();
}

void VideoPlayer::mediaFailed(const QString& reason) {
    fail(reason);
}

void VideoPlayer::frameDecoded(const QImage& frame) {
    frame_ = frame;
    if (onFrame)
        onFrame();
}

void VideoPlayer::fail(const QString& reason) {
    if (state_ == State::Failed)
        return;
    setState(State::Failed);
    if (onFailed)
        onFailed(reason);
}

} // namespace media
