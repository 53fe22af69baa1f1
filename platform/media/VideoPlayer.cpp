#include "platform/media/VideoPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QVideoFrame>
#include <QVideoSink>

namespace media {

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

VideoPlayer::VideoPlayer(QObject* parent)
    : QObject(parent), player_(makeMediaPlayer(this)), audio_(new QAudioOutput(this)),
      sink_(new QVideoSink(this)) {
    player_->setAudioOutput(audio_);
    player_->setVideoSink(sink_);
    connect(sink_, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& frame) { frameArrived(frame); });
    // The backend reports from its own threads, so a report can come after its source was
    // dropped: with no source in the backend it speaks of nothing this player shows.
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (!player_->source().isEmpty())
                    statusChanged(status);
            });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& reason) {
                if (error != QMediaPlayer::NoError && !player_->source().isEmpty())
                    fail(reason);
            });
}

void VideoPlayer::statusChanged(int status) {
    switch (status) {
    case QMediaPlayer::EndOfMedia:
        setState(State::Ended);
        if (onEnded)
            onEnded();
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
        // Once per source, while it loads; a play that came first is under way already.
        if (readyReported_ || (state_ != State::Loading && state_ != State::Playing))
            return;
        readyReported_ = true;
        if (state_ == State::Loading)
            setState(State::Ready);
        if (onReady)
            onReady();
        return;
    case QMediaPlayer::InvalidMedia:
        fail(player_->errorString());
        return;
    default:
        return;
    }
}

VideoPlayer::~VideoPlayer() {
    // No callback reaches an owner that is going away with the player.
    onReady = nullptr;
    onEnded = nullptr;
    onFailed = nullptr;
    onFrame = nullptr;
    player_->stop();
    dropFetch();
}

void VideoPlayer::setSource(const QUrl& url, const QByteArray& cookieHeader) {
    dropFetch();
    source_ = url;
    frame_ = QImage();
    readyReported_ = false;
    if (url.isEmpty()) {
        player_->setSource(QUrl());
        setState(State::Empty);
        return;
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(url.isLocalFile() || scheme == u"http" || scheme == u"https")) {
        player_->setSource(QUrl());
        fail(QStringLiteral("unsupported video address"));
        return;
    }
    setState(State::Loading);
    if (!cookieHeader.isEmpty() && !url.isLocalFile()) {
        player_->setSource(QUrl());
        fetch(url, cookieHeader);
        return;
    }
    player_->setSource(url);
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
    player_->setSource(QUrl::fromLocalFile(fetchedFile_->fileName()));
    if (state_ == State::Playing)
        player_->play();
}

void VideoPlayer::dropFetch() {
    if (QNetworkReply* reply = fetching_) {
        fetching_ = nullptr;
        reply->abort();
    }
    // The backend lets go of the file before it goes.
    if (fetchedFile_) {
        player_->setSource(QUrl());
        fetchedFile_.reset();
    }
}

void VideoPlayer::play() {
    if (state_ == State::Empty || state_ == State::Failed)
        return;
    setState(State::Playing);
    player_->play();
}

void VideoPlayer::pause() {
    if (state_ != State::Playing)
        return;
    setState(State::Paused);
    player_->pause();
}

void VideoPlayer::setMuted(bool muted) {
    audio_->setMuted(muted);
}

void VideoPlayer::setState(State state) {
    state_ = state;
}

void VideoPlayer::frameArrived(const QVideoFrame& frame) {
    if (!frame.isValid() || player_->source().isEmpty())
        return;
    frame_ = frame.toImage();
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
