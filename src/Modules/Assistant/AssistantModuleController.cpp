#include "Modules/Assistant/AssistantModuleController.h"

#include "Routing/DeeplinkDetector.h"
#include "Routing/DeeplinkHandling.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLComponents.h"

namespace ferrolin {

void AssistantModuleController::openDeeplink(const std::optional<QUrl>& url) {
    if (!url)
        return;
    const std::optional<DeeplinkType> type = url->scheme() == u"zr"_qs
                                                 ? DeeplinkDetector::parseCustomSchemeLink(*url)
                                                 : DeeplinkDetector::parseUniversalLink(*url);
    if (!type)
        return;
    if (const std::shared_ptr<DeeplinkHandling>& handler = DeeplinkHandling::installed())
        handler->openLink(*url, std::nullopt, true);
}

std::optional<QString> AssistantModuleController::resultsFeedTitle(const QString& endpoint) {
    const QString encoded =
        foundation::PercentEncoding::adding(endpoint, foundation::URLCharacterSet::urlQueryAllowed)
            .value_or(QString());
    const std::optional<foundation::URLComponents> components =
        foundation::URLComponents::fromString(encoded);
    if (!components || !components->percentEncodedQuery())
        return std::nullopt;
    for (const QString& piece : components->percentEncodedQuery()->split(u'&')) {
        if (!piece.contains(u"query"_qs))
            continue;
        const QStringList parts = piece.split(u'=', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            return std::nullopt;
        return foundation::PercentEncoding::removing(parts[1]);
    }
    return std::nullopt;
}

} // namespace ferrolin
