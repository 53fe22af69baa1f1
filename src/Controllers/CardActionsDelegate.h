// What a feed screen offers the actions of its cards, besides what the tool-bar actions read.
#pragma once

#include "Controllers/ToolBarActionsDelegate.h"

#include <memory>

namespace ferrolin {

class ZRFeedItem;

class CardActionsDelegate : public ToolBarActionsDelegate {
public:
    /// Fetches the newest page again; with `refreshProgramData` the program's data too.
    virtual void reloadFeed(bool refreshProgramData) = 0;
    /// Lets the rows take their new heights, without reloading them.
    virtual void updateRowLayout() = 0;
    /// Records `item` as opened or closed, then lets the rows take their heights.
    virtual void setItemExpanded(const std::shared_ptr<ZRFeedItem>& item, bool expanded) = 0;
    /// Deletes the stored item.
    virtual void removeItem(const std::shared_ptr<ZRFeedItem>& item) = 0;
};

} // namespace ferrolin
