/*
 * Sets the lasting green look once in the constructor and leaves the icon and title, which depend
 * on the stored follow state, to updateAppearance().
 */
#include "Views/FollowSingleChannelButton.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/V330.h"
#include "platform/ui/Label.h"

namespace ferrolin {

FollowSingleChannelButton::FollowSingleChannelButton() : FollowChannelButton(false) {
    setTintColor(ui::Color::white(1));
    setBackgroundColor(ColorPalette::followGreen);
    setCornerRadius(cornerRadius);
    setContentEdgeInsets(ui::EdgeInsets{0, 10, 0, 5});
    setImageTitleSpacing(5);
    setImageAfterTitle(true);
    titleLabel()->setFont(ui::Font::system(14));
    // A title too long for the button gets a smaller font rather than being cut off.
    titleLabel()->setAdjustsFontSizeToFitWidth(true);
    setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    // Called from a constructor, this runs this class's own version even if a subclass overrides
    // it.
    updateAppearance();
}

void FollowSingleChannelButton::updateAppearance() {
    const bool following = isFollowing();
    // No template rendering is asked for here, unlike in the carousel button: icon and title tell
    // the states apart, not a tint.
    setImage(ui::Image::named(following ? u"channel-following-icon"_qs : u"channel-follow-icon"_qs),
             ui::ControlState::Normal);
    setTitle((following ? V330::channelExplorerFollowingButtonTitle()
                        : V330::channelExplorerFollowButtonTitle())
                 .toUpper(),
             ui::ControlState::Normal);
}

} // namespace ferrolin
