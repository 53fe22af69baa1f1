// The large follow button of the channel banner: a green stretchable pill with the upper-cased
// follow or following title and its icon after the title. Actions added to the control are
// the inner button's, which fills it.
#pragma once

#include "platform/ui/Control.h"

namespace ui {
class Button;
}

namespace ferrolin {

class ChannelBannerFollowButton : public ui::Control {
    Q_OBJECT
public:
    /// Stores the flag and sets the inner button up; the appearance comes with the first
    /// assignment of `isFollowing`.
    explicit ChannelBannerFollowButton(bool isFollowing);

    bool isFollowing() const { return isFollowing_; }
    void setIsFollowing(bool following);
    ActionId addAction(ui::ControlEvent event, Action action);
    ui::Button* button() const { return button_; }

private:
    void setupButton();
    void updateAppearance();

    bool isFollowing_;
    ui::Button* button_;
};

} // namespace ferrolin
