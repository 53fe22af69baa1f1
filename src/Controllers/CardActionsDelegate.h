// The screen's side of the card actions: what a feed screen does when its cards ask it to.
#pragma once

#include <memory>

namespace ferrolin {

class ZRFeedItem;

class CardActionsDelegate {
public:
    virtual ~CardActionsDelegate() = default;
    /// Asks for the newest page again, and refreshes the program's data when asked to.
    virtual void reloadFeed(bool refreshProgramData) = 0;
    /// Measures the rows again.
    virtual void updateRowLayout() = 0;
    /// Records the expanded state of `item` and measures the rows again.
    virtual void setItemExpanded(const std::shared_ptr<ZRFeedItem>& item, bool expanded) = 0;
    /// Deletes `item` from the store, which takes its card away.
    virtual void removeItem(const std::shared_ptr<ZRFeedItem>& item) = 0;
};

} // namespace ferrolin
