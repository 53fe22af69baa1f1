// What the cards of a feed report to their screen when the member taps a card itself (open
// it, open or close its text, save answers, follow a channel, dismiss the welcome). One per feed
// screen, handed to every card the screen shows. Every report is the implementer's to carry
// out: none has a default that would let a card's button quietly do nothing.
#pragma once

#include <memory>
#include <optional>

namespace ferrolin {

class CallToActionCard;
class FeedItemTrackingProperties;
class CarouselPromotedFeedCard;
class ZRButton;
class ZRFeedCallToActionItem;
class ZRFeedContentItem;
class ZRFeedItem;
class ZRFeedOnboardingCard;
class ZRFeedQuestionCard;

class CardActionsController {
public:
    virtual ~CardActionsController() = default;

    /// The member tapped a content card to open its item.
    virtual void contentCardTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// The member opened (`expanded`) or closed the text of a card, so that the screen keeps
    /// the state for the item and measures the row again.
    virtual void setItemExpanded(const std::shared_ptr<ZRFeedContentItem>& item, bool expanded) = 0;
    /// The member tapped the avatar of the poster of `item`.
    virtual void avatarTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// The member saved (or dismissed, with an empty answer) the question of `card`; `button`
    /// shows the request under way.
    virtual void questionCardSaveTapped(ZRFeedQuestionCard& card, ZRButton& button) = 0;
    /// The row of a card changed its height (an error shown or hidden).
    virtual void updateRowLayout() = 0;

    /// The member saved the answers of the onboarding card; the screen checks the required
    /// ones, sends them and reports refusals through the card. `button` shows the request.
    virtual void onboardingCardSaveTapped(ZRFeedOnboardingCard& card, ZRButton& button) = 0;
    /// The member pressed a button of the welcome card: record the welcome as watched while
    /// `button` shows the request (a press while it does is ignored).
    virtual void welcomeVideoDismissTapped(const std::shared_ptr<ZRFeedItem>& item,
                                           ZRButton& button) = 0;
    /// The follow button of a call-to-action card: follow (`follow`) or unfollow its channel.
    virtual void callToActionButtonTapped(CallToActionCard& card, ZRButton& button,
                                          bool follow) = 0;
    /// The member tapped a call-to-action card outside its button: open its channel.
    virtual void channelCardTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) = 0;
    /// The follow button of a channel in a carousel card.
    virtual void carouselCallToActionButtonTapped(CarouselPromotedFeedCard& card, ZRButton& button,
                                                  bool follow) = 0;
    /// What the screen's analytics events say of an item; none when the screen sends none.
    virtual std::shared_ptr<const FeedItemTrackingProperties> trackingProperties() const = 0;
    /// The row of `item` in the screen's feed, for analytics.
    virtual std::optional<int> position(const std::shared_ptr<ZRFeedItem>& item) const = 0;
    /// The member tapped a channel of a carousel card: open it.
    virtual void channelCarouselItemTapped(const std::shared_ptr<ZRFeedCallToActionItem>& item) = 0;
};

} // namespace ferrolin
