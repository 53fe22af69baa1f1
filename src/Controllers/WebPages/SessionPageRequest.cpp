/*
 * Builds page requests that carry the session only to the service's own origins, and filters
 * cookies by the hosts of those origins. Callers pass the list from serviceOrigins() into make(),
 * so that list decides where the session id may go.
 */
#include "Controllers/WebPages/SessionPageRequest.h"

#include "API/ZRAPIClient.h"
#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"

#include <algorithm>

namespace ferrolin {

net::URLRequest SessionPageRequest::make(const QUrl& url, const std::optional<QString>& sessionId,
                                         const QList<QUrl>& serviceOrigins) {
    net::URLRequest request;
    request.url = url;
    // One matching origin is enough, and the break stops the search there. With no match, or an
    // empty list, the request leaves with its address alone.
    for (const QUrl& origin : serviceOrigins) {
        if (!ZRAPIClient::isSameOrigin(url, origin))
            continue;
        request.setValue("_zra_session_id=" + sessionId.value_or(QString()).toUtf8(), "Cookie");
        const QStringList localizations = foundation::Bundle::main().preferredLocalizations();
        const QString locale = localizations.isEmpty() ? u"en_US"_qs : localizations.first();
        request.setValue(locale.toUtf8(), "X-ZR-Locale");
        break;
    }
    return request;
}

QList<QUrl> SessionPageRequest::serviceOrigins() {
    return serviceOriginsFor(SessionCache::sharedInstance().program());
}

QList<QUrl> SessionPageRequest::serviceOriginsFor(const std::optional<Program>& program) {
    QList<QUrl> origins;
    // Either part may be missing: without a program or its root address only the base is listed,
    // and without both the list is empty.
    if (const std::optional<QUrl> base = Environment::sharedInstance().baseUrl())
        origins << *base;
    if (program && program->tameruneRootUrl)
        origins << *program->tameruneRootUrl;
    return origins;
}

QList<net::HTTPCookie> SessionPageRequest::serviceCookies(const QList<net::HTTPCookie>& cookies,
                                                          const QList<QUrl>& serviceOrigins) {
    QList<net::HTTPCookie> own;
    for (const net::HTTPCookie& cookie : cookies) {
        // Only the origin's host is compared here, so scheme and port play no part. A cookie that
        // matches two origins is still added once.
        if (std::any_of(
                serviceOrigins.begin(), serviceOrigins.end(),
                [&cookie](const QUrl& origin) { return cookie.matchesHost(origin.host()); }))
            own << cookie;
    }
    return own;
}

} // namespace ferrolin
