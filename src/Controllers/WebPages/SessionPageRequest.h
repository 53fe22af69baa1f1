// The request of a page of the service's web app that the member sees signed in: the session
// cookie and the locale header, on the service's own hosts only (a page of another site gets
// the plain request). Only this first request carries them; the page's later navigations carry
// what the web view's own store holds.
#pragma once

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
};

} // namespace ferrolin
