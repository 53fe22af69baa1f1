/*
 * Forwards cookie lookups and updates to a storage held by reference, bypassing the base class's
 * own list; the storage must outlive this jar.
 */
#include "platform/net/SessionCookieJar.h"

namespace net {

SessionCookieJar::SessionCookieJar(HTTPCookieStorage& storage, QObject* parent)
    : QNetworkCookieJar(parent), storage_(storage) {}

QList<QNetworkCookie> SessionCookieJar::cookiesForUrl(const QUrl& url) const {
    return storage_.networkCookiesForUrl(url);
}

bool SessionCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) {
    return storage_.setNetworkCookiesFromUrl(cookies, url);
}

} // namespace net
