// The cookie jar a session manager's QNetworkAccessManager uses: it keeps nothing itself and
// reads and writes the given storage, so every manager shares the process's cookies.
#pragma once

#include "platform/net/HTTPCookieStorage.h"

#include <QNetworkCookieJar>

namespace net {

class SessionCookieJar : public QNetworkCookieJar {
public:
    explicit SessionCookieJar(HTTPCookieStorage& storage, QObject* parent = nullptr);
    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override;

private:
    HTTPCookieStorage& storage_;
};

} // namespace net
