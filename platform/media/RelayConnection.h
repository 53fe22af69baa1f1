// One connection to a cookie relay (CookieRelay.h), on the relay's thread: it reads the media
// backend's request, asks the video's host for the same bytes with the video's Cookie header,
// and hands the answer back as it arrives, never holding more than a small buffer of it. Only a
// GET or HEAD of the relay's own path is forwarded, with its Range header if it has one; every
// other request is refused. One request a connection: it closes after its answer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;

namespace media {

/// What a relay forwards: the video's address and Cookie header, and the one path it serves
/// them under.
struct RelayedAsset {
    QUrl url;
    QByteArray cookieHeader;
    QByteArray path;
};

class RelayConnection : public QObject {
public:
    /// Takes `socket`; the connection deletes itself once the socket closes.
    RelayConnection(QTcpSocket* socket, const RelayedAsset& asset, QNetworkAccessManager& network,
                    QObject* parent);
    ~RelayConnection() override;

private:
    void readRequest();
    void forward(bool head, const QByteArray& range);
    /// Moves what the host sent on to the backend while the backend keeps up.
    void pump();
    void writeHead();
    void upstreamFinished();
    void refuse(int status, const QByteArray& reason);

    QTcpSocket* socket_;
    const RelayedAsset asset_;
    QNetworkAccessManager& network_;
    QByteArray head_;
    QPointer<QNetworkReply> reply_;
    bool answering_ = false;
    bool headWritten_ = false;
    bool upstreamDone_ = false;
};

} // namespace media
