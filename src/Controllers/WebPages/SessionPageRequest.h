// The request of a page of the service's web app that the member sees signed in: the session
// cookie and the locale header, on the service's own hosts only (a page of another site gets
// the plain request). Only this first request carries them; the page's later navigations carry
// what the web view's own store holds.
#pragma once

#include "Models/Program.h"
#include "platform/net/HTTPCookie.h"
#include "platform/net/URLRequest.h"

#include <QList>
#include <QUrl>
#include <optional>

namespace ferrolin {

class SessionPageRequest {
public:
    SessionPageRequest() = delete;

    /// "Cookie: _zra_session_id=<session id>" (empty without one) and "X-ZR-Locale" (the first
    /// preferred localization, else "en_US") when `url` lies on one of `serviceOrigins`.
    static net::URLRequest make(const QUrl& url, const std::optional<QString>& sessionId,
                                const QList<QUrl>& serviceOrigins);
    /// The service's own origins: its base and the current program's web root.
    static QList<QUrl> serviceOrigins();
    /// The service's base and the web root of `program`.
    static QList<QUrl> serviceOriginsFor(const std::optional<Program>& program);
    /// Those of `cookies` that the hosts of `serviceOrigins` receive: what a page leaves for
    /// later web screens, without the cookies other sites set on it.
    static QList<net::HTTPCookie> serviceCookies(const QList<net::HTTPCookie>& cookies,
                                                 const QList<QUrl>& serviceOrigins);
};

} // namespace ferrolin
