// The follow button of a call-to-action card: a green button with the upper-cased follow or
// following title and its icon, only a spinner while a request runs.
#pragma once

#include "Views/FollowChannelButtonProtocol.h"
#include "Views/ZRButton.h"

namespace ferrolin {

class FollowSingleChannelButton : public ZRButton, public FollowChannelButtonProtocol {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 3;

    FollowSingleChannelButton();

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
