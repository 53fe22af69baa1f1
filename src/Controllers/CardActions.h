// Carries out the taps on a feed card that are not tool-bar buttons: opening a content item
// (marking it viewed, in the store at once and on the service), opening a submitter's profile
// or a recommended channel, following or unfollowing a recommended channel (the stored channel
// changes only with the service's answer), sending the answers of question and onboarding
// cards, recording the welcome video as watched (its card then leaves the feed), and handing
// layout requests to the screen.
//
// One per feed screen, with the screen as delegate. Results reach the screen through the
// delegate (reload, layout, removal) and through the store, whose changes redraw the cards.
// Completions hold the card and button they act on, never this object: one that runs after it is
// gone still ends the button's loading state but reaches no delegate. Main thread only.
#pragma once

#include "Lib/StorageProtocol.h"
#include "Views/CardActionsController.h"

#include <QJsonObject>
#include <functional>
#include <memory>

namespace ferrolin {

class ApplicationRouterProtocol;
class CardActionsDelegate;
struct Channel;
class ContentChannelsAPI;
class FeedItemTrackingProperties;
class ProgramMembershipAPIProtocol;
class ToolBarActionsController;
class Tracker;
class ZRFeedItem;
class ZRReactionsAPIFactory;
class ZROnboardingAPI;
class ZRResponsesAPI;
class ZRStatusAlertController;

/// What the card actions reach; by default the router's store and clients
/// and the app's UI services.
struct CardActionsServices {
    ZRReactionsAPIFactory* reactions = nullptr;
    ZRResponsesAPI* responses = nullptr;
    ZROnboardingAPI* onboarding = nullptr;
    ContentChannelsAPI* channels = nullptr;
    /// By default a client of its own on the shared v2 client and the shared session.
    std::shared_ptr<ProgramMembershipAPIProtocol> membership;
    StorageProtocol* storage = nullptr;
    StorageProtocol::Store store;
    ZRStatusAlertController* alerts = nullptr;
    std::shared_ptr<Tracker> tracker;
};

class CardActions : public CardActionsController, public std::enable_shared_from_this<CardActions> {
public:
    using Services = CardActionsServices;

    struct Constants {
        static constexpr const char* questionIdKey = "Question_ID";
    };

    static std::shared_ptr<CardActions> make(std::shared_ptr<ApplicationRouterProtocol> router,
                                             std::weak_ptr<CardActionsDelegate> delegate,
                                             Services services = {});

    /// What the screen's analytics events say of an item.
    std::shared_ptr<FeedItemTrackingProperties> itemTrackingProperties;
    /// The screen's tool-bar actions, which the content screens it opens receive.
    std::weak_ptr<ToolBarActionsController> toolBarActionsController;

    void contentCardTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void avatarTapped(const std::shared_ptr<ZRFeedContentItem>& item) override;
    void questionCardSaveTapped(ZRFeedQuestionCard& card, ZRButton& button) override;
    void setItemExpanded(const std::shared_ptr<ZRFeedContentItem>& item, bool expanded) override;
    void updateRowLayout() override;
    void onboardingCardSaveTapped(ZRFeedOnboardingCard& card, ZRButton& button) override;
    void welcomeVideoDismissTapped(const std::shared_ptr<ZRFeedItem>& item,
                                   ZRButton& button) override;
    void channelCardTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) override;
    void channelCarouselItemTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) override;
    void callToActionButtonTapped(CallToActionCard& card, ZRButton& button, bool follow) override;
    void carouselCallToActionButtonTapped(CarouselPromotedFeedCard& card, ZRButton& button,
                                          bool follow) override;
    std::shared_ptr<const FeedItemTrackingProperties> trackingProperties() const override {
        return itemTrackingProperties;
    }
    std::optional<int> position(const std::shared_ptr<ZRFeedItem>& item) const override;

private:
    CardActions(std::shared_ptr<ApplicationRouterProtocol> router,
                std::weak_ptr<CardActionsDelegate> delegate, Services services);

    void openChannel(const std::shared_ptr<ZRFeedCallToActionItem>& item, const QString& event);
    /// Follows (or unfollows) the channel of `button`'s item while the button shows the
    /// request; nothing while it does already, for a button that sends no request, or for a
    /// channel that is not stored.
    void setFollowing(const std::shared_ptr<ZRFeedItem>& cardItem, ZRButton& button, bool follow,
                      const char* event);
    QJsonObject channelProperties(const ZRFeedItem& item, const Channel& channel) const;
    QJsonObject itemProperties(const ZRFeedItem& item) const;

    std::shared_ptr<ApplicationRouterProtocol> router_;
    std::weak_ptr<CardActionsDelegate> delegate_;
    Services services_;
};

} // namespace ferrolin
