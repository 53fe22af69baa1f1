#include "platform/media/VideoPlayer.h"

#include "platform/foundation/PluginLibrary.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

namespace media {

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent) {}

VideoPlayer::~VideoPlayer() {
    // No callback reaches an owner that is going away with the player.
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
    }
    return playback_.get();
}

void VideoPlayer::setSource(const QUrl& url, const QByteArray& cookieHeader) {
    dropFetch();
    source_ = url;
    frame_ = QImage();
    readyReported_ = false;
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
