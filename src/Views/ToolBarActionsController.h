// What the tool bar of a card reports to its screen when the member taps one of its buttons
// (like, likes list, comment, bookmark, share, the drawer). One per feed screen, handed to
// every card the screen shows. It changes only the stored item; the card shows the new state
// when the feed gives it the reloaded item.
#pragma once

#include <memory>

namespace ui {
class Button;
}

namespace ferrolin {

class ZRFeedContentItem;

class ToolBarActionsController {
public:
    virtual ~ToolBarActionsController() = default;

    /// Like or unlike `item`; `button` is the like button, which the controller may animate.
    virtual void likeTapped(ui::Button& button, const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// Open the list of the members who liked `item`.
    virtual void likesListTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// Open the comments of `item`.
    virtual void commentTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// Share `item`.
    virtual void shareTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// Bookmark `item`, or remove its bookmark.
    virtual void bookmarkTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
    /// Open the drawer of further actions on `item`.
    virtual void menuTapped(const std::shared_ptr<ZRFeedContentItem>& item) = 0;
};

} // namespace ferrolin
