/*
 * Pushes the assistant's screens onto one navigation stack and passes recognised links to the
 * app's link handler. The search and notifications screens each get a controller with its own API
 * object, the shared store and a weak pointer back to this coordinator. The navigation controller
 * can disappear at any time, so each push first checks that it is still there and otherwise does
 * nothing.
 */
#include "Modules/Assistant/AssistantModuleController.h"

#include "API/APIClientUnversioned.h"
#include "API/AssistantAPI.h"
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Modules/Assistant/AssistantNotificationsViewController.h"
#include "Modules/Assistant/AssistantSearchResultsFeedViewController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "Routing/DeeplinkDetector.h"
#include "Routing/DeeplinkHandling.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLComponents.h"

namespace ferrolin {

namespace {

std::shared_ptr<AssistantAPI> assistantScreenAPI() {
    return std::make_shared<AssistantAPI>(APIClientUnversioned::shared(),
                                          SessionCache::sharedInstance());
}

} // namespace

AssistantModuleController::AssistantModuleController(
    ui::NavigationController* navigationController, std::weak_ptr<ApplicationRouterProtocol> router)
    : navigationController_(navigationController), router_(std::move(router)) {}

// A visible search stays as it is, even if searchType differs from the one it was opened with. A
// visible notifications list is popped without animation, so the member sees one movement, the
// push.
void AssistantModuleController::showSearch(AssistantSearchType searchType) {
    ui::NavigationController* navigation = navigationController_;
    if (!navigation ||
        dynamic_cast<AssistantSearchViewController*>(navigation->visibleViewController()))
        return;
    if (dynamic_cast<AssistantNotificationsViewController*>(navigation->visibleViewController()))
        navigation->popViewController(false);
    auto controller = std::make_unique<AssistantSearchController>(
        searchType, assistantScreenAPI(), AssistantStore::shared(), SessionCache::sharedInstance());
    // The weak pointer keeps the screen from holding the coordinator alive; it is empty unless a
    // shared_ptr owns this object.
    controller->setModuleController(weak_from_this());
    navigation->pushViewController(
        std::make_shared<AssistantSearchViewController>(std::move(controller)), true);
}

void AssistantModuleController::showNotifications() {
    ui::NavigationController* navigation = navigationController_;
    if (!navigation ||
        dynamic_cast<AssistantNotificationsViewController*>(navigation->visibleViewController()))
        return;
    if (dynamic_cast<AssistantSearchViewController*>(navigation->visibleViewController()))
        navigation->popViewController(false);
    auto controller = std::make_unique<AssistantNotificationsController>(assistantScreenAPI(),
                                                                         AssistantStore::shared());
    controller->setModuleController(weak_from_this());
    navigation->pushViewController(
        std::make_shared<AssistantNotificationsViewController>(std::move(controller)), true);
}

// Unlike the two methods above, it does not look at what is on top, so a second call pushes a
// second list.
void AssistantModuleController::showResultsFeed(const QString& endpoint) {
    ui::NavigationController* navigation = navigationController_;
    const std::shared_ptr<ApplicationRouterProtocol> router = router_.lock();
    if (!navigation || !router || endpoint.isEmpty())
        return;
    auto results = std::make_shared<AssistantSearchResultsFeedViewController>(
        resultsFeedTitle(endpoint), endpoint);
    results->setApplicationRouter(router);
    navigation->pushViewController(results, true);
}

void AssistantModuleController::openDeeplink(const std::optional<QUrl>& url) {
    if (!url)
        return;
    // The parsed type serves only as a gate: the handler gets the whole address, and with no
    // handler installed nothing opens.
    const std::optional<DeeplinkType> type = url->scheme() == u"zr"_qs
                                                 ? DeeplinkDetector::parseCustomSchemeLink(*url)
                                                 : DeeplinkDetector::parseUniversalLink(*url);
    if (!type)
        return;
    if (const std::shared_ptr<DeeplinkHandling>& handler = DeeplinkHandling::installed())
        handler->openLink(*url, std::nullopt, true);
}

// For "/find?kind=a&query=red shoes" the escaped query is "kind=a&query=red%20shoes"; the first
// piece is passed over, the second splits into two parts, and the title is "red shoes".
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
        // The first piece holding "query" decides, and later ones are not tried. "query=" leaves
        // one part, since empty parts are skipped, and "query=a=b" leaves three, so both give no
        // title.
        if (parts.size() != 2)
            return std::nullopt;
        return foundation::PercentEncoding::removing(parts[1]);
    }
    return std::nullopt;
}

} // namespace ferrolin
