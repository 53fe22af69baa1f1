// The process's cookie jar, shared by every session manager (and read and filled by the
// web-content screens): cookies the service sets are sent back with later requests that
// match their domain and path. Safe to use from any thread.
#pragma once

#include "platform/net/HTTPCookie.h"

#include <QMutex>
#include <QNetworkCookieJar>
#include <QUrl>
#include <memory>

namespace net {

class HTTPCookieStorage {
public:
    /// The process's jar.
    static HTTPCookieStorage& shared();

    HTTPCookieStorage();
    ~HTTPCookieStorage();
    HTTPCookieStorage(const HTTPCookieStorage&) = delete;
    HTTPCookieStorage& operator=(const HTTPCookieStorage&) = delete;

    /// Every cookie that has not expired.
    QList<HTTPCookie> cookies() const;
    /// The cookies a request to `url` carries.
    QList<HTTPCookie> cookies(const QUrl& url) const;
    /// Stores `cookie`, replacing one with the same name, domain and path.
    void setCookie(const HTTPCookie& cookie);
    void deleteCookie(const HTTPCookie& cookie);
    void deleteAllCookies();

    /// For the session managers: the cookies for a request, and the cookies of a response
    /// from `url` (checked against it as a browser checks them).
    QList<QNetworkCookie> networkCookiesForUrl(const QUrl& url) const;
    bool setNetworkCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url);

private:
    class Store;
    mutable QMutex mutex_;
    std::unique_ptr<Store> store_;
};

} // namespace net
