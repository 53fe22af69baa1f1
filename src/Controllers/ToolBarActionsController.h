// What the tool bar of a card reports to its screen when the member taps one of its buttons
// (like, likes list, comment, bookmark, share, the drawer). One per feed screen, handed to
// every card the screen shows.
#pragma once

#include <memory>

namespace ferrolin {

class ZRFeedContentItem;

class ToolBarActionsController {
public:
    virtual ~ToolBarActionsController() = default;
};

} // namespace ferrolin
