/*
 * Passes on what a feed card reports about itself, its expansion and its need for a new row
 * layout, to the screen's delegate. The delegate is locked afresh for each report, so a card that
 * outlives its screen can still report and the call simply does nothing.
 */
#include "Controllers/Feed/FeedCardActions.h"

#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

FeedCardActions::FeedCardActions(std::weak_ptr<ApplicationRouterProtocol> router,
                                 std::weak_ptr<CardActionsDelegate> delegate)
    : router_(std::move(router)), delegate_(std::move(delegate)) {}

void FeedCardActions::contentCardTapped(const std::shared_ptr<ZRFeedContentItem>&) {}

void FeedCardActions::setItemExpanded(const std::shared_ptr<ZRFeedContentItem>& item,
                                      bool expanded) {
    if (const auto delegate = delegate_.lock())
        delegate->setItemExpanded(item, expanded);
}

void FeedCardActions::avatarTapped(const std::shared_ptr<ZRFeedContentItem>&) {}

void FeedCardActions::questionCardSaveTapped(ZRFeedQuestionCard&, ZRButton&) {}

void FeedCardActions::updateRowLayout() {
    if (const auto delegate = delegate_.lock())
        delegate->updateRowLayout();
}

} // namespace ferrolin
