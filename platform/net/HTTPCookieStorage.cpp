/*
 * Keeps one Qt cookie jar behind a mutex and converts to and from HTTPCookie at its edge. Each
 * call locks for itself, so a sequence of calls is not atomic. The mutex is not recursive: a
 * method that holds it must not call another that locks.
 */
#include "platform/net/HTTPCookieStorage.h"

#include <QMutexLocker>

namespace net {

/// Qt's jar does the matching of domains, paths and expiry; this gives access to its list.
class HTTPCookieStorage::Store : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::allCookies;
    using QNetworkCookieJar::setAllCookies;
};

HTTPCookieStorage& HTTPCookieStorage::shared() {
    // Never destroyed, so code that still runs while the process exits can go on using the jar.
    static HTTPCookieStorage& storage = *new HTTPCookieStorage();
    return storage;
}

HTTPCookieStorage::HTTPCookieStorage() : store_(std::make_unique<Store>()) {}

// Defined here because unique_ptr needs the complete Store to delete it.
HTTPCookieStorage::~HTTPCookieStorage() = default;

QList<HTTPCookie> HTTPCookieStorage::cookies() const {
    QMutexLocker lock(&mutex_);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<HTTPCookie> result;
    for (const QNetworkCookie& cookie : store_->allCookies()) {
        if (cookie.isSessionCookie() || cookie.expirationDate() > now)
            result.append(HTTPCookie::fromNetworkCookie(cookie));
    }
    return result;
}

QList<HTTPCookie> HTTPCookieStorage::cookies(const QUrl& url) const {
    QList<HTTPCookie> result;
    // No lock is taken here, since networkCookiesForUrl() takes it.
    for (const QNetworkCookie& cookie : networkCookiesForUrl(url))
        result.append(HTTPCookie::fromNetworkCookie(cookie));
    return result;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    QMutexLocker lock(&mutex_);
    const QNetworkCookie networkCookie = cookie.toNetworkCookie();
    // Both steps run under one lock, so no other thread sees the jar between them. A cookie that
    // has already expired only removes its predecessor, as insertCookie() does not store it.
    store_->deleteCookie(networkCookie);
    store_->insertCookie(networkCookie);
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    QMutexLocker lock(&mutex_);
    store_->deleteCookie(cookie.toNetworkCookie());
}

void HTTPCookieStorage::deleteAllCookies() {
    QMutexLocker lock(&mutex_);
    store_->setAllCookies({});
}

QList<QNetworkCookie> HTTPCookieStorage::networkCookiesForUrl(const QUrl& url) const {
    QMutexLocker lock(&mutex_);
    return store_->cookiesForUrl(url);
}

bool HTTPCookieStorage::setNetworkCookiesFromUrl(const QList<QNetworkCookie>& cookies,
                                                 const QUrl& url) {
    QMutexLocker lock(&mutex_);
    return store_->setCookiesFromUrl(cookies, url);
}

} // namespace net
