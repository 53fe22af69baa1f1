#include "platform/media/VideoPlayer.h"

#include "platform/foundation/PluginLibrary.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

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
    dropFetch();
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
    dropFetch();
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
        engine->setSource(QUrl());
        fetch(url, cookieHeader);
        return;
    }
    engine->setSource(url);
}

void VideoPlayer::fetch(const QUrl& url, const QByteArray& cookieHeader) {
    fetchedFile_ = std::make_unique<QTemporaryFile>();
    if (!fetchedFile_->open()) {
        fetchedFile_.reset();
        fail(QStringLiteral("no room for the video"));
        return;
    }
    if (!network_)
        network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setRawHeader("Cookie", cookieHeader);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    fetching_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == fetching_ && fetchedFile_->write(reply->readAll()) < 0) {
            dropFetch();
            fail(QStringLiteral("no room for the video"));
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply == fetching_)
            fetched();
    });
}

void VideoPlayer::fetched() {
    QNetworkReply* reply = fetching_;
    fetching_ = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        const QString reason = reply->errorString();
        fetchedFile_.reset();
        fail(reason);
        return;
    }
    fetchedFile_->write(reply->readAll());
    fetchedFile_->flush();
    playback_->setSource(QUrl::fromLocalFile(fetchedFile_->fileName()));
    if (state_ == State::Playing)
        playback_->play();
}

void VideoPlayer::dropFetch() {
    if (QNetworkReply* reply = fetching_) {
        fetching_ = nullptr;
        reply->abort();
    }
    // The backend lets go of the file before it goes.
    if (fetchedFile_) {
        if (playback_)
            playback_->setSource(QUrl());
        fetchedFile_.reset();
    }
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
    const QUrl playable = fetchedFile_ ? QUrl::fromLocalFile(fetchedFile_->fileName()) : source_;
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
