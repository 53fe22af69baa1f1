#include "Controllers/WebPages/SessionPageRequest.h"

#include "API/ZRAPIClient.h"
#include "Lib/Environment.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/Bundle.h"

namespace ferrolin {

net::URLRequest SessionPageRequest::make(const QUrl& url, const std::optional<QString>& sessionId,
                                         const QList<QUrl>& serviceOrigins) {
    net::URLRequest request;
    request.url = url;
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
    QList<QUrl> origins;
    if (const std::optional<QUrl> base = Environment::sharedInstance().baseUrl())
        origins << *base;
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (program && program->tameruneRootUrl)
        origins << *program->tameruneRootUrl;
    return origins;
}

} // namespace ferrolin
