// The follow buttons of call-to-action cards and channel carousels, as the card actions drive
// them: the item whose subject names the channel, the loading state while a follow request
// runs, and a look read afresh from the stored channel every time (nothing is cached).
#pragma once

#include <memory>

namespace ferrolin {

class ZRFeedCallToActionItem;

class FollowChannelButtonProtocol {
public:
    virtual ~FollowChannelButtonProtocol() = default;

    virtual bool loading() const = 0;
    virtual void setLoading(bool loading) = 0;
    virtual const std::shared_ptr<ZRFeedCallToActionItem>& action() const = 0;
    virtual void setAction(std::shared_ptr<ZRFeedCallToActionItem> action) = 0;
    /// Whether the member follows the stored channel the item names.
    virtual bool isFollowing() const = 0;
    virtual void updateAppearance() = 0;

    /// The stored follow state of the channel `action`'s subject names: false without an item,
    /// for a subject that is no decimal id, and for a channel that is not stored.
    static bool storedFollowing(const std::shared_ptr<ZRFeedCallToActionItem>& action);
};

} // namespace ferrolin
