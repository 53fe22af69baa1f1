// What the two follow buttons share: a ZRButton driven through FollowChannelButtonProtocol
// whose look is read afresh from the store on every new item and at the end of every request.
#pragma once

#include "Views/FollowChannelButtonProtocol.h"
#include "Views/ZRButton.h"

namespace ferrolin {

class FollowChannelButton : public ZRButton, public FollowChannelButtonProtocol {
    Q_OBJECT
public:
    bool loading() const override { return ZRButton::loading(); }
    /// While loading only the spinner shows; at the end the look is read from the store again,
    /// not merely put back.
    void setLoading(bool loading) override;
    const std::shared_ptr<ZRFeedCallToActionItem>& action() const override {
        return ZRButton::action();
    }
    /// Stores the item and shows its channel's look at once, also while loading.
    void setAction(std::shared_ptr<ZRFeedCallToActionItem> action) override;
    bool isFollowing() const override { return storedFollowing(action()); }

protected:
    /// `clearsImageAfterLoading`: the image the base puts back at the end of loading is
    /// dropped before the look is read again.
    explicit FollowChannelButton(bool clearsImageAfterLoading)
        : clearsImageAfterLoading_(clearsImageAfterLoading) {}

private:
    bool clearsImageAfterLoading_;
};

} // namespace ferrolin
