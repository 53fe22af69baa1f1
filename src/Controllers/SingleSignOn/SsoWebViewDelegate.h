// What the single-sign-on web view reports to its screen.
#pragma once

#include "platform/net/HTTPCookie.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class SsoWebViewDelegate {
public:
    virtual ~SsoWebViewDelegate() = default;
    /// A page failed to load: the engine's error code and text, and the page's address.
    virtual void didFailLoading(int code, const QString& description,
                                const std::optional<QUrl>& url) = 0;
    virtual void didStartLoading() = 0;
    virtual void didFinishLoading() = 0;
    /// The sign-in reached the service's onboarding page with the service's session cookie.
    virtual void didObtainSession(const QString& sessionId,
                                  const QList<net::HTTPCookie>& cookies) = 0;
};

} // namespace ferrolin
