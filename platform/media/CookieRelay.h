// A relay on the loopback through which the media backend, which sends no request headers of its
// own, reads one video whose host wants a Cookie header, as it arrives (seeking included).
//
// It listens on 127.0.0.1 only, on a port of its own, and serves one path made of 32 random
// bytes: only that path is answered, and only with the bytes of the one video it was made for,
// asked of that video's own address with its Cookie header; a redirect is followed only on the
// same origin. Nothing of a request but its Range header reaches the host, and nothing of the
// host's answer but its status, its length, type and range headers and its bytes reaches the
// backend. The relay logs nothing.
//
// It runs on a thread of its own, since Qt 6.4's backend opens a video on the thread that sets
// it, and its owner's thread must not be the one that has to answer. Destroyed, it closes every
// connection and its thread has ended.
#pragma once

#include <QByteArray>
#include <QThread>
#include <QUrl>

class QNetworkAccessManager;
class QTcpServer;

namespace media {

class CookieRelay {
public:
    CookieRelay(const QUrl& video, const QByteArray& cookieHeader);
    ~CookieRelay();
    CookieRelay(const CookieRelay&) = delete;
    CookieRelay& operator=(const CookieRelay&) = delete;

    /// The address the backend reads the video from; empty when the relay could not listen.
    const QUrl& url() const { return url_; }

private:
    QThread thread_;
    QObject* home_; // on the relay's thread, like everything below
    QTcpServer* server_ = nullptr;
    QNetworkAccessManager* network_ = nullptr;
    QUrl url_;
};

} // namespace media
