/*
 * Turns taps on feed cards into navigation, service requests and analytics events. make() fills in
 * the services the caller left out and hands out a shared object, which the request handlers rely
 * on when they take weak_from_this(). Those handlers follow one path: leave early if the button is
 * loading or the item does not fit, show the button as loading, send, and end the loading state in
 * the completion. The screen is reached through a weakly held delegate, locked at each use. Events
 * about an item or a channel build on itemProperties(), which asks that delegate for the item's
 * position.
 */
#include "Controllers/CardActions.h"

#include "API/ContentChannelsAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/ZROnboardingAPI.h"
#include "API/ZRReactionsAPIFactory.h"
#include "API/ZRResponsesAPI.h"
#include "Controllers/CardActionsDelegate.h"
#include "Controllers/Channel/ChannelFollowing.h"
#include "Controllers/ContentItemOpening.h"
#include "Extensions/BoundToContext.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/Channel.h"
#include "Models/FeedSource.h"
#include "Models/StringlyTypedId.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/CallToActionCard.h"
#include "Views/CarouselPromotedFeedCard.h"
#include "Views/QuestionAnswer.h"
#include "Views/ToolBarActionsController.h"
#include "Views/ZRButton.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRStatusAlertController.h"

#include <QPointer>

namespace ferrolin {

// A service the caller has set is kept and only the unset ones are filled, so one client can be
// replaced while the rest still come from the router. `store` is passed on exactly as given.
std::shared_ptr<CardActions> CardActions::make(std::shared_ptr<ApplicationRouterProtocol> router,
                                               std::weak_ptr<CardActionsDelegate> delegate,
                                               Services services) {
    // The clients are read while `router` still holds the pointer; it is moved into the new object
    // only at the end.
    const ScreenClients clients = ApplicationRouterProtocol::screenServicesOf(router.get()).clients;
    if (!services.reactions)
        services.reactions = clients.reactions;
    if (!services.responses)
        services.responses = clients.responses;
    if (!services.onboarding)
        services.onboarding = clients.onboarding;
    if (!services.channels)
        services.channels = clients.channels;
    if (!services.membership)
        services.membership = clients.membership;
    if (!services.storage)
        services.storage = clients.storage;
    if (!services.alerts)
        services.alerts = &ZRStatusAlertController::shared();
    if (!services.tracker)
        services.tracker = ZRAnalytics::shared();
    // The constructor is private, so std::make_shared cannot call it. Being owned by a shared_ptr
    // from the start is what lets weak_from_this() give the completions a usable pointer.
    return std::shared_ptr<CardActions>(
        new CardActions(std::move(router), std::move(delegate), std::move(services)));
}

// Takes the services as make() has completed them; the methods use the tracker, the alerts and the
// clients without testing them for null.
CardActions::CardActions(std::shared_ptr<ApplicationRouterProtocol> router,
                         std::weak_ptr<CardActionsDelegate> delegate, Services services)
    : router_(std::move(router)), delegate_(std::move(delegate)), services_(std::move(services)) {}

// The tap is tracked first, then the item is marked viewed, then the screen opens. An item that
// mayOpen() refuses is neither tracked nor marked, while a message item gets both and stops before
// the navigation.
void CardActions::contentCardTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item || !ContentItemOpening::mayOpen(*item, *services_.alerts))
        return;
    services_.tracker->track(u"ContentCard:tap"_qs, itemProperties(*item));
    ContentItemOpening::markViewed(*item, *services_.reactions, *services_.storage,
                                   services_.store);
    // Message cards open nothing; the desktop has no native apps for the networks' posts.
    if (item->type == ZRFeedItemType::content_message || !router_)
        return;
    // The delegate entry holds a null pointer when the tool-bar actions are already gone or were
    // not set.
    router_->navigate(ApplicationRouterDestination::contentItem,
                      ApplicationRouterTypedContext{
                          {ApplicationRouterContextKey::feedItem, item},
                          {ApplicationRouterContextKey::delegate, toolBarActionsController.lock()}},
                      true);
}

// An item without a submitter, or a missing router, ends the tap with no event at all. The event
// goes out after the navigation has been asked for and adds the submitter's id to the item's usual
// properties.
void CardActions::avatarTapped(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!item || !item->submitterID || !router_)
        return;
    const qint64 profileId = *item->submitterID;
    router_->navigate(
        ApplicationRouterDestination::profile,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::profileId, profileId}}, true);
    QJsonObject properties = itemProperties(*item);
    properties.insert(u"profile_id"_qs, profileId);
    services_.tracker->track(u"ContentCard:Avatar:tap"_qs, properties);
}

// Posts the answer held in the card's question. The completion tells three results apart: an error
// is shown on the card or as an alert, std::monostate only ends the loading state, and anything
// else reloads the feed without the program's data. The tap event does not depend on the service's
// answer, so refused answers are counted as taps too.
void CardActions::questionCardSaveTapped(ZRFeedQuestionCard& card, ZRButton& button) {
    if (button.loading())
        return;
    const auto item = std::dynamic_pointer_cast<ZRFeedQuestionItem>(card.item());
    if (!item || !item->question)
        return;
    button.setLoading(true);
    std::weak_ptr<CardActions> weakSelf = weak_from_this();
    // The card or the button may be deleted before the answer arrives. The QPointers then read as
    // null, as the weak pointer does for this object, and the completion tests each one
    // separately.
    QPointer<ZRFeedQuestionCard> cardGuard(&card);
    QPointer<ZRButton> buttonGuard(&button);
    services_.responses->postResponse(
        QuestionAnswer::body(*item->question),
        [weakSelf, cardGuard, buttonGuard](const ZRResponsesAPI::Result& result) {
            if (buttonGuard)
                buttonGuard->setLoading(false);
            if (const auto* error = std::get_if<ZRAPIError>(&result)) {
                // Code 1 with a text under `error` in the first detail is shown on the card
                // itself: details of [{error: "Too short"}] put "Too short" there. With an empty
                // list, or a number in place of the text, control falls through to the alert.
                if (error->code() == 1 && error->details() && !error->details()->empty()) {
                    const QVariant message = error->details()->front().value(u"error"_qs);
                    if (message.typeId() == QMetaType::QString) {
                        if (cardGuard)
                            cardGuard->showError(message.toString());
                        // Reached even when the card is gone: the message concerns that card alone
                        // and is not raised as an alert instead.
                        return;
                    }
                }
                // Any other refusal is shown, and the feed is not reloaded, so the member's
                // typed answer stays on the card for another try.
                if (auto self = weakSelf.lock())
                    self->services_.alerts->showError(*error);
                return;
            } else if (std::holds_alternative<std::monostate>(result)) {
                return;
            }
            if (auto self = weakSelf.lock()) {
                if (auto delegate = self->delegate_.lock())
                    delegate->reloadFeed(false);
            }
        });
    QJsonObject properties;
    const std::optional<QString> location =
        itemTrackingProperties ? itemTrackingProperties->location() : std::nullopt;
    // A default QString becomes an empty JSON string, so the event has its `location` key even
    // when no location is known.
    properties.insert(u"location"_qs, location.value_or(QString()));
    properties.insert(QLatin1String(Constants::questionIdKey), item->question->ID);
    services_.tracker->track(u"ContentCard:Question:tap"_qs, properties);
}

// Checks the whole card before sending, so either one request carries the answers or none goes
// out. With three questions of which the second is required and blank, the first and third are
// collected, the second shows its message, and the collected answers are dropped unsent.
void CardActions::onboardingCardSaveTapped(ZRFeedOnboardingCard& card, ZRButton& button) {
    const auto item = std::dynamic_pointer_cast<ZRFeedOnboardingItem>(card.item());
    if (button.loading() || !item)
        return;
    QList<QMap<QString, QString>> responses;
    bool missing = false;
    // Every question is visited, so that each missing answer shows its message.
    for (const std::shared_ptr<ZRQuestionModel>& question : item->questions) {
        // Trimming makes an answer of spaces count as blank. An optional question left blank takes
        // the other branch, so its body is still part of the request.
        if (question->required && question->userResponse.trimmed().isEmpty()) {
            card.showRequiredError(question->ID);
            missing = true;
        } else {
            responses << QuestionAnswer::body(*question);
        }
    }
    if (!missing) {
        button.setLoading(true);
        std::weak_ptr<CardActions> weakSelf = weak_from_this();
        QPointer<ZRFeedOnboardingCard> cardGuard(&card);
        QPointer<ZRButton> buttonGuard(&button);
        services_.onboarding->submitResponses(
            responses, [weakSelf, cardGuard, buttonGuard](const ZROnboardingAPI::Result& result) {
                if (buttonGuard)
                    buttonGuard->setLoading(false);
                // Both locks last until the completion ends, so the delegate cannot go away
                // between the reload and the layout call.
                const auto self = weakSelf.lock();
                const auto delegate = self ? self->delegate_.lock() : nullptr;
                if (const auto* error = std::get_if<ZRAPIError>(&result)) {
                    // Two codes are told apart: 0 fetches the newest page again without the
                    // program's data, and 1 hands the service's details to the card, each
                    // converted to a JSON object first.
                    if (error->code() == 0 && delegate)
                        delegate->reloadFeed(false);
                    else if (error->code() == 1 && error->details() && cardGuard) {
                        QList<QJsonObject> details;
                        for (const QVariantMap& detail : *error->details())
                            details << QJsonObject::fromVariantMap(detail);
                        cardGuard->showErrors(details);
                    }
                } else if (std::holds_alternative<QJsonObject>(result) && delegate) {
                    // Accepted answers refresh the program's data together with the feed, unlike
                    // the reload for code 0.
                    delegate->reloadFeed(true);
                }
                // Showing errors can change the card's height, so the rows are laid out again
                // whatever the result was.
                if (delegate)
                    delegate->updateRowLayout();
            });
        const std::optional<QString> location =
            itemTrackingProperties ? itemTrackingProperties->location() : std::nullopt;
        services_.tracker->track(u"ContentCard:Onboard:tap"_qs,
                                 QJsonObject{{u"location"_qs, location.value_or(QString())}});
    }
    // When a required answer is missing no completion will run, so the messages shown in the loop
    // get their space from this call.
    updateRowLayout();
}

// The card goes only after the service has accepted the request; a failure shows an alert and
// leaves the card in place, ready for another press.
void CardActions::welcomeVideoDismissTapped(const std::shared_ptr<ZRFeedItem>& item,
                                            ZRButton& button) {
    if (!item || item->type != ZRFeedItemType::welcome_video || button.loading())
        return;
    button.setLoading(true);
    std::weak_ptr<CardActions> weakSelf = weak_from_this();
    QPointer<ZRButton> buttonGuard(&button);
    // The completion shares ownership of `item`, so the object handed to removeItem() still exists
    // when the answer comes.
    services_.membership->setWelcomeVideoWatched(
        [weakSelf, buttonGuard, item](const std::optional<ZRAPIError>& error) {
            if (const auto self = weakSelf.lock()) {
                if (error) {
                    self->services_.alerts->showError(*error);
                } else if (const auto delegate = self->delegate_.lock()) {
                    delegate->removeItem(item);
                    delegate->reloadFeed(false);
                }
            }
            // Last, so that a press during the removal still finds the request under way.
            if (buttonGuard)
                buttonGuard->setLoading(false);
        });
}

// Takes the same path as a tap in the carousel; only the event name differs, which keeps the two
// sources apart in analytics.
void CardActions::channelCardTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    openChannel(item, u"ChannelCard:Channel:tap"_qs);
}

void CardActions::channelCarouselItemTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) {
    openChannel(item, u"ChannelCarousel:Channel:tap"_qs);
}

// Resolves the card's subject to a stored channel step by step: the subtype, the numeric id, then
// the lookup. A step that fails ends the tap without navigation or event, since the event needs
// the channel's name and id.
void CardActions::openChannel(const std::shared_ptr<ZRFeedCallToActionItem>& item,
                              const QString& event) {
    if (!item || item->subType != ZRFeedCallToActionItem::Subtype::channel_follow || !router_)
        return;
    bool isNumber = false;
    // The flag is needed because a failed conversion returns 0: "42" gives 42, while "news" gives
    // 0 with `isNumber` false, and without the test 0 would be looked up as an id.
    const qint64 channelId = item->subjectId.toLongLong(&isNumber);
    if (!isNumber)
        return;
    const std::optional<Channel> channel = Channel::channel(channelId);
    if (!channel)
        return;
    router_->navigate(
        ApplicationRouterDestination::channel,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::feedSource,
                                       FeedSource(FeedType::channel, channel, std::nullopt,
                                                  SessionCache::sharedInstance().program())}},
        true);
    services_.tracker->track(event, channelProperties(*item, *channel));
}

// The card supplies the item the event describes, while the channel to change comes from the
// button's own action.
void CardActions::callToActionButtonTapped(CallToActionCard& card, ZRButton& button, bool follow) {
    setFollowing(card.item(), button, follow,
                 follow ? ZRAnalytics::ChannelCardFollow : ZRAnalytics::ChannelCardUnfollow);
}

void CardActions::carouselCallToActionButtonTapped(CarouselPromotedFeedCard& card, ZRButton& button,
                                                   bool follow) {
    setFollowing(card.item(), button, follow,
                 follow ? ZRAnalytics::ChannelCarouselFollow
                        : ZRAnalytics::ChannelCarouselUnfollow);
}

// `cardItem` serves only the event's properties. The request depends on the button, which must
// carry a channel action and a submission model and must not be loading.
void CardActions::setFollowing(const std::shared_ptr<ZRFeedItem>& cardItem, ZRButton& button,
                               bool follow, const char* event) {
    const std::shared_ptr<ZRFeedCallToActionItem> action = button.action();
    if (button.loading() || !action ||
        action->subType != ZRFeedCallToActionItem::Subtype::channel_follow || !button.model() ||
        button.model()->type != ZRButtonModel::ButtonType::submission || !cardItem)
        return;
    // The subject goes into the request's path: only a plain decimal id is sent.
    const std::optional<qint64> channelId = StringlyTypedId::parse(action->subjectId);
    const std::optional<Channel> channel = channelId ? Channel::channel(*channelId) : std::nullopt;
    if (!channel)
        return;
    // Built before the request and captured by value, so the position is the one at the time of
    // the tap and the event needs neither the card nor this object later.
    const ChannelFollowing::Event tracked{QString::fromLatin1(event),
                                          channelProperties(*cardItem, *channel)};
    button.setLoading(true);
    // The client writes the stored channel on success; the cards redraw from it. A failure
    // only ends the loading look, which then shows the stored state again.
    ChannelFollowing(services_.channels, services_.tracker)
        .setFollowing(
            action->subjectId, follow, [tracked] { return tracked; },
            boundTo(&button, [button = &button](const std::optional<ZRAPIError>&) {
                button->setLoading(false);
            }));
}

// Inserting replaces a value already under the same key, so the channel's name and id win over
// whatever the item's properties brought.
QJsonObject CardActions::channelProperties(const ZRFeedItem& item, const Channel& channel) const {
    QJsonObject properties = itemProperties(item);
    properties.insert(u"content_channel_name"_qs, channel.name);
    properties.insert(u"content_channel_id"_qs, channel.id);
    return properties;
}

// The open or closed state is kept by the screen, not here; without a delegate the call has no
// effect.
void CardActions::setItemExpanded(const std::shared_ptr<ZRFeedContentItem>& item, bool expanded) {
    if (auto delegate = delegate_.lock())
        delegate->setItemExpanded(item, expanded);
}

void CardActions::updateRowLayout() {
    if (auto delegate = delegate_.lock())
        delegate->updateRowLayout();
}

// Gives nullopt for a null item or a screen that is gone. Both pointers are tested before the item
// is dereferenced.
std::optional<int> CardActions::position(const std::shared_ptr<ZRFeedItem>& item) const {
    const auto delegate = delegate_.lock();
    return delegate && item ? delegate->position(*item) : std::nullopt;
}

// Without tracking properties the result is an empty object, so events still go out with just the
// keys their callers add. The position is asked for anew on each call, because rows move as the
// feed changes, and stays unset without a delegate.
QJsonObject CardActions::itemProperties(const ZRFeedItem& item) const {
    if (!itemTrackingProperties)
        return QJsonObject();
    std::optional<int> position;
    if (auto delegate = delegate_.lock())
        position = delegate->position(item);
    return itemTrackingProperties->properties(item, position);
}

} // namespace ferrolin
