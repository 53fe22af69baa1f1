// What the tool bar of a card reports to its screen when the member taps one of its buttons
// (like, likes list, comment, bookmark, share, the drawer). One per feed screen, handed to
// every card the screen shows.
#pragma once

#include <memory>

namespace ui {
class View;
}

namespace ferrolin {

class ZRFeedContentItem;

class ToolBarActionsController {
public:
    virtual ~ToolBarActionsController() = default;

    /// The member tapped like; `animated` (the button or its image) may pulse.
    virtual void likeTapped(ui::View* animated, const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    virtual void likesListTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    virtual void commentTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    virtual void bookmarkTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    virtual void shareTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// The member tapped the details button (the drawer).
    virtual void menuTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
};

} // namespace ferrolin
