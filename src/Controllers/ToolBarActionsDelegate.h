// What a screen that hands out tool-bar actions tells them of its feed.
#pragma once

#include "Models/FeedSource.h"

#include <optional>

namespace ferrolin {

class ZRFeedItem;

class ToolBarActionsDelegate {
public:
    virtual ~ToolBarActionsDelegate() = default;
    /// The 0-based row of `item` (matched by id) among the items shown, or none.
    virtual std::optional<int> position(const ZRFeedItem& item) const = 0;
    /// The feed the screen shows.
    virtual std::optional<FeedSource> feedSource() const = 0;
};

} // namespace ferrolin
