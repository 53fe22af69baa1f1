#include "platform/media/RelayConnection.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include <algorithm>
#include <array>

namespace media {

namespace {

/// A request head longer than this is refused: the backend's are a few hundred bytes.
constexpr qsizetype maxHeadBytes = 8 * 1024;
/// How much of the answer waits in each direction before the relay stops reading.
constexpr qint64 bufferBytes = 256 * 1024;
constexpr qint64 chunkBytes = 64 * 1024;

/// The headers of the host's answer that the backend needs to read a video and to seek in it.
constexpr std::array<const char*, 4> relayedAnswerHeaders{"Content-Type", "Content-Length",
                                                          "Content-Range", "Accept-Ranges"};

/// A byte range as a media reader asks for it ("bytes=0-", "bytes=100-199"); anything else is
/// left out, so the host answers the whole video.
bool isByteRange(const QByteArray& value) {
    if (!value.startsWith("bytes=") || value.size() > 200)
        return false;
    return std::all_of(value.begin() + 6, value.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == ',' || c == ' ';
    });
}

} // namespace

RelayConnection::RelayConnection(QTcpSocket* socket, const RelayedAsset& asset,
                                 QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), socket_(socket), asset_(asset), network_(network) {
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { readRequest(); });
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] { pump(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
    readRequest();
}

RelayConnection::~RelayConnection() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        delete reply_;
    }
    socket_->disconnect(this);
    socket_->abort();
}

void RelayConnection::readRequest() {
    const QByteArray read = socket_->readAll();
    if (answering_)
        return; // one request a connection
    head_ += read;
    const qsizetype end = head_.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head_.size() > maxHeadBytes)
            refuse(431, "Request Header Fields Too Large");
        return;
    }
    answering_ = true;
    const QList<QByteArray> lines = head_.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        refuse(400, "Bad Request");
        return;
    }
    const QByteArray& method = requestLine[0];
    if (method != "GET" && method != "HEAD") {
        refuse(405, "Method Not Allowed");
        return;
    }
    // Only the relayed video: no other path, no query, no other host.
    if (requestLine[1] != asset_.path) {
        refuse(404, "Not Found");
        return;
    }
    QByteArray range;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "range")
            range = line.mid(colon + 1).trimmed();
    }
    forward(method == "HEAD", isByteRange(range) ? range : QByteArray());
}

void RelayConnection::forward(bool head, const QByteArray& range) {
    QNetworkRequest request(asset_.url);
    request.setRawHeader("Cookie", asset_.cookieHeader);
    // The bytes as stored, so that the lengths and ranges of the answer speak of what is relayed.
    request.setRawHeader("Accept-Encoding", "identity");
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    // The cookie goes to the video's own origin only, and nothing the host sets is kept.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    reply_ = head ? network_.head(request) : network_.get(request);
    reply_->setReadBufferSize(bufferBytes);
    connect(reply_, &QNetworkReply::readyRead, this, [this] { pump(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { upstreamFinished(); });
}

void RelayConnection::writeHead() {
    headWritten_ = true;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' +
                      reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray() +
                      "\r\n";
    for (const char* name : relayedAnswerHeaders)
        if (reply_->hasRawHeader(name))
            head += QByteArray(name) + ": " + reply_->rawHeader(name) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket_->write(head);
}

void RelayConnection::pump() {
    if (!reply_)
        return;
    if (!headWritten_) {
        // Nothing to say until the host has answered (a redirect on the way says nothing).
        if (!reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return;
        writeHead();
    }
    while (socket_->bytesToWrite() < bufferBytes && reply_->bytesAvailable() > 0)
        socket_->write(reply_->read(chunkBytes));
    if (upstreamDone_ && reply_->bytesAvailable() == 0) {
        reply_->deleteLater();
        reply_ = nullptr;
        socket_->disconnectFromHost();
    }
}

void RelayConnection::upstreamFinished() {
    const QNetworkReply::NetworkError error = reply_->error();
    if (!reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        refuse(502, "Bad Gateway");
        return;
    }
    // The host's connection broke off mid-answer: so does the backend's, so that it does not
    // take the part it has for the whole.
    if (error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError) {
        socket_->abort();
        return;
    }
    upstreamDone_ = true;
    pump();
}

void RelayConnection::refuse(int status, const QByteArray& reason) {
    answering_ = true;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    socket_->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket_->disconnectFromHost();
}

} // namespace media
