// The 44-point icon button in the corner of a channel carousel cell: a plus in white when the
// member does not follow the channel, a check in green when they do, only a spinner while a
// request runs.
#pragma once

#include "Views/FollowChannelButtonProtocol.h"
#include "Views/ZRButton.h"

namespace ferrolin {

class FollowChannelCarouselButton : public ZRButton, public FollowChannelButtonProtocol {
    Q_OBJECT
public:
    static constexpr int sideWidth = 44;

    FollowChannelCarouselButton();

    bool loading() const override { return ZRButton::loading(); }
    void setLoading(bool loading) override;
    const std::shared_ptr<ZRFeedCallToActionItem>& action() const override {
        return ZRButton::action();
    }
    void setAction(std::shared_ptr<ZRFeedCallToActionItem> action) override;
    bool isFollowing() const override { return storedFollowing(action()); }
    void updateAppearance() override;
};

} // namespace ferrolin
