/*
 * Turns an item id into an open screen in two steps, an asynchronous fetch and a choice of
 * destination. openFeedItem() takes the program from the session cache, shows the shared spinner
 * and asks the feed factory for the item. The answer moves to the main queue, where open() takes
 * the spinner down and then reports a failure or navigates through the router. No request is
 * recorded in the controller, so the id, location and campaign token travel inside the callbacks.
 */
#include "Application/DeepLinkFeedItemController.h"

#include "Controllers/ToolBarActions.h"
#include "Extensions/Localizable.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/SingleItemFeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

DeepLinkFeedItemController::DeepLinkFeedItemController(
    std::shared_ptr<ApplicationRouterProtocol> router,
    std::shared_ptr<ZRFeedAPIFactory> feedFactory)
    : router_(std::move(router)), feedFactory_(std::move(feedFactory)),
      alerts_(&ZRStatusAlertController::shared()) {}

void DeepLinkFeedItemController::openFeedItem(qint64 itemId, bool isContent,
                                              const QString& location,
                                              const std::optional<QString>& campaignToken) {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (!program)
        return;
    auto source = std::make_shared<SingleItemFeedSource>(program->programId, itemId, std::nullopt,
                                                         std::nullopt, isContent, program);
    ZRSpinner::sharedInstance().show();
    // A factory given to the constructor wins; the shared one is looked up per call and not
    // stored.
    const std::shared_ptr<ZRFeedAPIFactory> factory =
        feedFactory_ ? feedFactory_ : ZRFeedAPIFactory::shared();
    // Both callbacks capture by value, since the caller's `location`, `campaignToken` and the
    // factory's `result` are references that may be gone when the main queue gets to the block.
    factory->fetch(source, 1, 0, 0,
                   [weakSelf = weak_from_this(), itemId, isContent, location,
                    campaignToken](bool success, const ZRFeedAPIFactory::Result& result) {
                       foundation::DispatchQueue::main().async([=] {
                           if (auto self = weakSelf.lock())
                               self->open(result, success, itemId, isContent, location,
                                          campaignToken);
                       });
                   });
}

void DeepLinkFeedItemController::open(const ZRFeedAPIFactory::Result& result, bool success,
                                      qint64 itemId, bool isContent, const QString& location,
                                      const std::optional<QString>& campaignToken) {
    // Comes before every branch, so that none of the early returns below leaves the spinner up.
    ZRSpinner::sharedInstance().dismiss();
    using Key = ApplicationRouterContextKey;
    if (!success) {
        // A failure without an error object ends silently, as there is no message to show.
        if (!result.error)
            return;
        if (result.error->notFound())
            alerts_->showFloatingAlert(Localizable::singleFeedItemFetchFail(),
                                       Constants::notFoundToastDuration);
        else
            alerts_->showError(result.error);
        return;
    }
    if (!result.body || !result.body->isObject())
        return;
    const std::vector<std::shared_ptr<ZRFeedItem>> items =
        ZRFeedItem::items(result.body->toObject());
    if (items.empty())
        return;
    const std::shared_ptr<ZRFeedItem>& item = items.front();
    // Null for an item that is not a video, hence the test before isNativeVideo(). A video that is
    // not native falls through to the content cast below.
    const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item.get());
    if (item->type == ZRFeedItemType::content_image ||
        item->type == ZRFeedItemType::content_message || (video && video->isNativeVideo())) {
        // Only the id and its kind are handed over, not the fetched item, which served here to
        // pick the screen. This path returns before the read event.
        router_->navigate(ApplicationRouterDestination::feedItem,
                          ApplicationRouterTypedContext{
                              {Key::feedItemId, itemId},
                              {Key::isContentId, isContent},
                              {Key::location, location},
                              {Key::campaignToken, campaignToken},
                          },
                          false);
        return;
    }
    // Only content items open in the content screen; the other kinds open nothing.
    const auto content = std::dynamic_pointer_cast<ZRFeedContentItem>(item);
    if (!content)
        return;
    auto tracking = std::make_shared<FeedItemTrackingProperties>();
    tracking->customLocation = location;
    tracking->deeplinkCampaignToken = campaignToken;
    const std::shared_ptr<ToolBarActions> actions =
        ToolBarActions::make(router_, std::weak_ptr<ToolBarActionsDelegate>());
    // The toolbar actions and the read event below share this one object, so both report the same
    // location and campaign token. It is set before navigating because the actions go along in the
    // context.
    actions->trackingProperties = tracking;
    const bool opened = router_->navigate(
        ApplicationRouterDestination::contentItem,
        ApplicationRouterTypedContext{{Key::feedItem, content}, {Key::delegate, actions}}, true);
    if (opened)
        ZRAnalytics::shared()->track(QString::fromLatin1(Constants::contentCardReadEvent),
                                     tracking->properties(*item));
}

} // namespace ferrolin
