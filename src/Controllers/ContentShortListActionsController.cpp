/*
 * Turns a tap in a short list into at most one navigation. The entry has to be a content item and
 * pass the publication check before it is marked viewed; its kind then picks one of three router
 * destinations. The constructor settles the clients and builds the tool-bar actions that later
 * taps hand to the general content screen.
 */
#include "Controllers/ContentShortListActionsController.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Controllers/ContentItemOpening.h"
#include "Controllers/ToolBarActionsDelegate.h"
#include "Lib/Storage.h"
#include "Models/ZRFeedMessageItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/ZRStatusAlertController.h"

namespace ferrolin {

ContentShortListActionsController::ContentShortListActionsController(
    std::shared_ptr<ApplicationRouterProtocol> router, Services services)
    : router_(std::move(router)), services_(std::move(services)) {
    const ScreenClients clients =
        ApplicationRouterProtocol::screenServicesOf(router_.get()).clients;
    // A client given by the caller stays and only an empty one is filled in. openItem uses
    // reactions, storage and alerts without a check, so it relies on all three being set here.
    if (!services_.reactions)
        services_.reactions = clients.reactions;
    if (!services_.storage)
        services_.storage = clients.storage;
    if (!services_.alerts)
        services_.alerts = &ZRStatusAlertController::shared();
    toolBarActionsController_ = ToolBarActions::make(
        router_, std::weak_ptr<ToolBarActionsDelegate>(), services_.toolBarActions);
}

void ContentShortListActionsController::openItem(const std::shared_ptr<ZRFeedItem>& object) {
    const auto item = std::dynamic_pointer_cast<ZRFeedContentItem>(object);
    if (!item || !ContentItemOpening::mayOpen(*item, *services_.alerts))
        return;
    // Comes before the router check, so an item that may open is handed to markViewed even when
    // there is no router to show it.
    ContentItemOpening::markViewed(*item, *services_.reactions, *services_.storage,
                                   services_.store);
    if (!router_)
        return;
    using Key = ApplicationRouterContextKey;
    // Messages travel as an id only, while the two destinations below receive the item object
    // itself.
    if (std::dynamic_pointer_cast<ZRFeedMessageItem>(item)) {
        router_->navigate(ApplicationRouterDestination::feedItem,
                          ApplicationRouterTypedContext{{Key::feedItemId, item->feedItemId}}, true);
        return;
    }
    // The desktop has no native apps for the networks' posts, so no item opens in one.
    if (const auto video = std::dynamic_pointer_cast<ZRFeedVideoItem>(item);
        video && video->isNativeVideo()) {
        router_->navigate(ApplicationRouterDestination::nativeVideo,
                          ApplicationRouterTypedContext{{Key::feedItem, item}}, true);
        return;
    }
    router_->navigate(ApplicationRouterDestination::contentItem,
                      ApplicationRouterTypedContext{
                          {Key::feedItem, item},
                          {Key::delegate, std::static_pointer_cast<ToolBarActionsController>(
                                              toolBarActionsController_)}},
                      true);
}

} // namespace ferrolin
