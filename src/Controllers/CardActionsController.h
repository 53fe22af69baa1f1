// What the cards of a feed report to their screen when the member taps a card itself (open
// it, open or close its text). One per feed screen, handed to every card the screen shows.
#pragma once

#include <memory>

namespace ferrolin {

class ZRButton;
class ZRFeedContentItem;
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
};

} // namespace ferrolin
