/*
 * Turns each tap on a card's tool bar into its effect: a reaction request, another screen, the
 * share flow, the drawer or an alert. Like, likes list, comment and share ask
 * passesMembershipGate() before acting, while bookmark and the drawer do not. Like and bookmark
 * meet in toggleReaction(), which sends the request and flips the flag in the model and the store,
 * with a completion that restores it on refusal. Events get their item properties from
 * eventItemProperties(), which yields an empty object until trackingProperties is set.
 */
#include "Controllers/ToolBarActions.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Controllers/ContentViewController.h"
#include "Controllers/Share/ShareBuilder.h"
#include "Controllers/ToolBarActionsDelegate.h"
#include "Controllers/ZRFeedCardDrawerViewController.h"
#include "Extensions/Localizable.h"
#include "Extensions/V331.h"
#include "Extensions/V350.h"
#include "Extensions/ZRAnimations.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace ferrolin {

// Fills in only the services the caller left empty, so a supplied one is kept. The share builder
// and the drawer take copies of the router, which is why it is moved into the object only after
// both exist.
std::shared_ptr<ToolBarActions>
ToolBarActions::make(std::shared_ptr<ApplicationRouterProtocol> router,
                     std::weak_ptr<ToolBarActionsDelegate> delegate, Services services) {
    const ScreenClients clients = ApplicationRouterProtocol::screenServicesOf(router.get()).clients;
    if (!services.reactions)
        services.reactions = clients.reactions;
    if (!services.storage)
        services.storage = clients.storage;
    if (!services.session)
        services.session = &SessionCache::sharedInstance();
    if (!services.alerts)
        services.alerts = &ZRStatusAlertController::shared();
    if (!services.tracker)
        services.tracker = ZRAnalytics::shared();
    if (!services.isReachable)
        services.isReachable = [] { return net::Reachability::isReachable(); };
    if (!services.shareBuilder)
        services.shareBuilder = ShareBuilder::make(router);
    if (!services.drawer)
        services.drawer = std::make_shared<ZRFeedCardDrawerViewController>(router);
    std::shared_ptr<ToolBarActions> actions(
        new ToolBarActions(std::move(router), std::move(delegate), std::move(services)));
    // The delegate is a shared pointer to the finished object, which the constructor could not
    // provide, so it is set here. A share builder passed in by the caller gets this delegate too.
    actions->services_.shareBuilder->setDelegate(
        std::static_pointer_cast<ShareBuilderDelegate>(actions));
    return actions;
}

ToolBarActions::ToolBarActions(std::shared_ptr<ApplicationRouterProtocol> router,
                               std::weak_ptr<ToolBarActionsDelegate> delegate, Services services)
    : router_(std::move(router)), delegate_(std::move(delegate)), services_(std::move(services)) {}

// Any status other than active or guest gets the "registering" wording. No text means no refusal:
// passesMembershipGate() lets the action through on an empty result, so a new action needs its own
// case here to be held back.
std::optional<QString> ToolBarActions::statusAlertText(ActiveStatusAction action,
                                                       UserStatus status) {
    if (status == UserStatus::active)
        return std::nullopt;
    const bool guest = status == UserStatus::guest;
    switch (action) {
    case ActiveStatusAction::like:
        return guest ? V331::guestUserLikeBlockText() : V331::registeringUserLikeBlockText();
    case ActiveStatusAction::share:
        return guest ? V331::guestUserShareBlockText() : V331::registeringUserShareBlockText();
    case ActiveStatusAction::comment:
        return guest ? V350::guestUserCommentBlockText() : V350::registeringUserCommentBlockText();
    case ActiveStatusAction::likesList:
        return guest ? V331::feedArticleCardGuestLikesLabel()
                     : V331::feedArticleCardRegisteringLikesLabel();
    }
    return std::nullopt;
}

// With no membership stored there is no status to judge, and the action passes. A refusal has
// already shown its alert when this returns false, so callers just return.
bool ToolBarActions::passesMembershipGate(ActiveStatusAction action) {
    const std::optional<ProgramMembership>& membership = services_.session->programMembership();
    if (!membership)
        return true;
    const std::optional<QString> text = statusAlertText(action, membership->status);
    if (!text)
        return true;
    services_.alerts->showFloatingAlert(*text, 4.0);
    return false;
}

void ToolBarActions::likeTapped(ui::Button& button,
                                const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item || !passesMembershipGate(ActiveStatusAction::like))
        return;
    // Read before toggleReaction() flips item->liked; afterwards the flag would name the opposite
    // action. A first like has wasLiked false and is tracked as "like", the next tap as "unlike".
    const bool wasLiked = item->liked;
    // The button's image pulses when it has one, otherwise the whole button. The cast gives both
    // branches the common type ui::View*.
    ZRAnimations::pulse(button.imageView() ? static_cast<ui::View*>(button.imageView()) : &button,
                        0.15, 1.6, 0.15);
    toggleReaction(ZRReactionType::like, item, wasLiked);

    QJsonObject properties = eventItemProperties(*item);
    properties.insert(QLatin1String(Constants::reactionTypeKey),
                      wasLiked ? u"unlike"_qs : u"like"_qs);
    // The count is read after the toggle, so it is what the item reports with its new flag. Both
    // inserts also work on the empty object that comes back without tracking properties.
    properties.insert(QLatin1String(Constants::reactionCountKey), item->likesCount());
    track(u"Reaction:tap"_qs, properties);
}

void ToolBarActions::bookmarkTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item)
        return;
    const bool wasBookmarked = item->isBookmarked;
    // Tracked before the toggle, so the properties describe the item as it was when tapped;
    // likeTapped() gathers its own after the toggle.
    track(wasBookmarked ? u"UnBookmark:tap"_qs : u"Bookmark:tap"_qs, eventItemProperties(*item));
    toggleReaction(ZRReactionType::bookmark, item, wasBookmarked);
}

void ToolBarActions::toggleReaction(ZRReactionType type,
                                    const std::shared_ptr<ZRFeedContentItem>& item, bool wasOn) {
    // The model and the store follow at once, so a second tap before the store's notification
    // has redrawn the card reads the new state and undoes the reaction instead of repeating it.
    // A refusal sets both back; the completion holds the item, not this object.
    const auto setFlag = [type](ZRFeedContentItem& model, StorageProtocol* storage,
                                const StorageProtocol::Store& store, bool on) {
        // Every type but like is treated as a bookmark, so callers may pass only those two.
        // Switching a like on sets model.liked to true and hands the store true for liked and
        // nothing for bookmarked.
        const bool like = type == ZRReactionType::like;
        (like ? model.liked : model.isBookmarked) = on;
        storeFlags(storage, store, model.Id, like ? std::optional<bool>(on) : std::nullopt,
                   like ? std::nullopt : std::optional<bool>(on));
    };
    StorageProtocol* storage = services_.storage;
    StorageProtocol::Store store = services_.store;
    // Writes the remembered value instead of flipping the current one: with wasOn false, a refused
    // like goes back to false whatever the flag holds by then. An accepted request changes nothing
    // further.
    auto completion = [setFlag, storage, store, item, wasOn](bool accepted) {
        if (!accepted)
            setFlag(*item, storage, store, wasOn);
    };
    if (wasOn)
        services_.reactions->removeReaction(type, item->Id, completion);
    else
        services_.reactions->addReaction(type, item->Id, completion);
    setFlag(*item, storage, store, !wasOn);
}

void ToolBarActions::likesListTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item || !passesMembershipGate(ActiveStatusAction::likesList))
        return;
    if (router_)
        router_->navigate(
            ApplicationRouterDestination::likesList,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::feedItem, item}}, true);
}

// The event at the end is sent even when the item yields no comments address or there is no
// router; only the membership gate or a missing item prevents it.
void ToolBarActions::commentTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item || !passesMembershipGate(ActiveStatusAction::comment))
        return;
    if (const std::optional<QUrl> url = item->commentsURL(SessionCache::sharedInstance().program());
        url && router_) {
        // Location and feed source stay empty optionals when there are no tracking properties or
        // the delegate is gone, but their keys are put in the context all the same.
        std::optional<QString> location;
        if (trackingProperties)
            location = trackingProperties->location();
        std::optional<FeedSource> feedSource;
        if (const auto delegate = delegate_.lock())
            feedSource = delegate->shownFeedSource();
        router_->navigate(
            ApplicationRouterDestination::comments,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::commentsUrl, *url},
                                          {ApplicationRouterContextKey::location, location},
                                          {ApplicationRouterContextKey::feedSource, feedSource}},
            true);
    }
    track(u"Comment:tap"_qs, eventItemProperties(*item));
}

void ToolBarActions::shareTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    // An item that cannot be shared is dropped silently, before the gate could show an alert.
    // Membership is checked ahead of the network, so an offline guest reads the membership text
    // and only that one.
    if (!item || !item->canShare)
        return;
    if (!passesMembershipGate(ActiveStatusAction::share))
        return;
    if (!services_.isReachable()) {
        services_.alerts->showFloatingAlert(Localizable::apiErrorNoNetworkMessage(), 4.0);
        return;
    }
    services_.shareBuilder->share(item);
}

void ToolBarActions::menuTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    // While the drawer is open a further tap is ignored, so the item it shows is not swapped
    // underneath the member.
    if (!item || services_.drawer->isPresented())
        return;
    // The item is set before presenting, so the drawer has its content when it appears. With no
    // visible controller nothing is presented, though the tap is still tracked.
    services_.drawer->setFeedItem(item);
    if (ui::ViewController* top = router_ ? router_->topMostVisibleViewController() : nullptr)
        services_.drawer->present(top);
    track(u"ContentCard:Menu:tap"_qs, eventItemProperties(*item));
}

// Goes straight to itemProperties(), so a share keeps the item's feed position even while a
// content screen is on top, unlike the tap events.
QJsonObject ToolBarActions::shareTrackingProperties(const ZRFeedContentItem& item) {
    return itemProperties(item);
}

QJsonObject ToolBarActions::itemProperties(const ZRFeedItem& item) const {
    if (!trackingProperties)
        return QJsonObject();
    // The position stays empty when the actions were made without a delegate, when the delegate is
    // gone, or when it does not find the item among its rows.
    std::optional<int> position;
    if (const auto delegate = delegate_.lock())
        position = delegate->position(item);
    return trackingProperties->properties(item, position);
}

QJsonObject ToolBarActions::eventItemProperties(const ZRFeedItem& item) const {
    if (!trackingProperties)
        return QJsonObject();
    // Without a router, top is null and the cast below fails, so the properties then come from
    // itemProperties() with the position included.
    ui::ViewController* top = router_ ? router_->topMostVisibleViewController() : nullptr;
    if (dynamic_cast<ContentViewController*>(top))
        return trackingProperties->properties(item, std::nullopt);
    return itemProperties(item);
}

void ToolBarActions::track(const QString& event, const QJsonObject& properties) {
    services_.tracker->track(event, properties);
}

// Static, so the completion made in toggleReaction() can call it after this object is gone.
// Standard exceptions end here and neither the tap nor the completion is interrupted; anything not
// derived from std::exception passes through.
void ToolBarActions::storeFlags(StorageProtocol* storage, const StorageProtocol::Store& store,
                                qint64 itemId, std::optional<bool> liked,
                                std::optional<bool> bookmarked) {
    try {
        storage->updateFeedItem(itemId, std::nullopt, liked, bookmarked, std::nullopt, store);
    } catch (const std::exception&) {
        // Not in the local store: the request alone carries the change.
    }
}

} // namespace ferrolin
