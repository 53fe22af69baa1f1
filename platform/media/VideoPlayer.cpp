#include "platform/media/VideoPlayer.h"

#include "platform/foundation/PluginLibrary.h"

#include "platform/media/CookieRelay.h"

#include <algorithm>
#include <cmath>

namespace media {

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent) {}

VideoPlayer::~VideoPlayer() {
    // No callback or signal reaches an owner that is going away with the player.
    blockSignals(true);
    onReady = nullptr;
    onEnded = nullptr;
    onFailed = nullptr;
    onFrame = nullptr;
    if (playback_)
        playback_->stop();
    dropRelay();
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
        playback_->setVolume(volume_);
    }
    return playback_.get();
}

void VideoPlayer::setSource(const QUrl& url, const QByteArray& cookieHeader) {
    dropRelay();
    source_ = url;
    frame_ = QImage();
    readyReported_ = false;
    pendingSeek_.reset();
    if (position_ != 0 || duration_ != 0) {
        position_ = 0;
        duration_ = 0;
        Q_EMIT progressChanged();
    }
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
    VideoPlaybackEngine* engine = playback();
    if (!engine)
        return;
    if (!cookieHeader.isEmpty() && !url.isLocalFile()) {
        relay_ = std::make_unique<CookieRelay>(url, cookieHeader);
        if (relay_->url().isEmpty()) {
            relay_.reset();
            engine->setSource(QUrl());
            fail(QStringLiteral("no loopback port for the video"));
            return;
        }
        engine->setSource(relay_->url());
        return;
    }
    engine->setSource(url);
}

void VideoPlayer::dropRelay() {
    if (!relay_)
        return;
    // Closed first, the relay ends a read of the backend that waits for the host.
    relay_.reset();
    if (playback_)
        playback_->setSource(QUrl());
}

void VideoPlayer::play() {
    if (state_ == State::Empty || state_ == State::Failed)
        return;
    if (state_ == State::Ended && playback_) {
        position_ = 0;
        startAfresh(0);
        Q_EMIT progressChanged();
    }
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

bool VideoPlayer::hasMedia() const {
    return state_ == State::Ready || state_ == State::Playing || state_ == State::Paused ||
           state_ == State::Ended;
}

void VideoPlayer::seek(qint64 milliseconds) {
    if (!hasMedia() || !playback_)
        return;
    position_ = std::clamp<qint64>(milliseconds, 0, std::max<qint64>(duration_, 0));
    // Away from its end the video plays again from there when asked.
    if (state_ == State::Ended && position_ < duration_) {
        startAfresh(position_);
        setState(State::Paused);
    } else if (pendingSeek_) {
        pendingSeek_ = position_;
    } else {
        playback_->seek(position_);
        // Moved to its very end while it does not play, the video stands at its end: the
        // backend reports that end only now and then.
        if (state_ != State::Playing && duration_ > 0 && position_ == duration_)
            setState(State::Ended);
    }
    Q_EMIT progressChanged();
}

void VideoPlayer::setMuted(bool muted) {
    if (muted == muted_)
        return;
    muted_ = muted;
    if (playback_)
        playback_->setMuted(muted);
    Q_EMIT audioChanged();
}

void VideoPlayer::setVolume(float volume) {
    volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (volume == volume_)
        return;
    volume_ = volume;
    if (playback_)
        playback_->setVolume(volume);
    Q_EMIT audioChanged();
}

void VideoPlayer::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
    Q_EMIT stateChanged();
}

void VideoPlayer::startAfresh(qint64 at) {
    const QUrl playable = relay_ ? relay_->url() : source_;
    playback_->setSource(QUrl());
    playback_->setSource(playable);
    pendingSeek_ = at;
}

void VideoPlayer::mediaLoaded() {
    if (pendingSeek_) {
        playback_->seek(*pendingSeek_);
        pendingSeek_.reset();
        // Loaded afresh, the backend shows no frame until it plays; paused, it shows the
        // frame where it stands.
        if (state_ == State::Paused)
            playback_->pause();
    }
    // Once per source, while it loads; a play that came first is under way already.
    if (readyReported_ || (state_ != State::Loading && state_ != State::Playing))
        return;
    readyReported_ = true;
    if (state_ == State::Loading)
        setState(State::Ready);
    if (onReady)
        onReady();
}

void VideoPlayer::mediaEnded() {
    // The end of the load that a fresh start replaces.
    if (pendingSeek_)
        return;
    // The backend's last position report can come a frame short of the end, or after it.
    if (duration_ > 0 && position_ != duration_) {
        position_ = duration_;
        Q_EMIT progressChanged();
    }
    // A move to the end of a paused video stands there; only playing reaches the end.
    const bool played = state_ == State::Playing;
    setState(State::Ended);
    if (played && onEnded)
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

void VideoPlayer::positionReported(qint64 milliseconds) {
    // Reloading from the start, it is where it was asked to go already; at its end it stays there.
    if (milliseconds == position_ || pendingSeek_ || state_ == State::Ended)
        return;
    position_ = milliseconds;
    Q_EMIT progressChanged();
}

void VideoPlayer::durationReported(qint64 milliseconds) {
    if (milliseconds == duration_)
        return;
    duration_ = std::max<qint64>(milliseconds, 0);
    Q_EMIT progressChanged();
}

void VideoPlayer::fail(const QString& reason) {
    if (state_ == State::Failed)
        return;
    setState(State::Failed);
    if (onFailed)
        onFailed(reason);
}

} // namespace media
