/*
 * Gives the shared follow button a fixed square size and a look of one icon, whose shape and tint
 * both follow the stored state.
 */
#include "Views/FollowChannelCarouselButton.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

FollowChannelCarouselButton::FollowChannelCarouselButton() : FollowChannelButton(true) {
    ui::LayoutConstraint::activate({
        widthAnchor().constraintEqualToConstant(sideWidth),
        heightAnchor().constraintEqualToConstant(sideWidth),
    });
    // Gives the button a look before an item arrives: without one isFollowing() is false, so it
    // shows the follow icon in white.
    updateAppearance();
}

void FollowChannelCarouselButton::updateAppearance() {
    const bool following = isFollowing();
    // Template rendering paints the icon in the tint colour, so the tint set below is what makes
    // it green or white.
    setImage(ui::Image::named(following ? u"channel-following-icon"_qs : u"channel-follow-icon"_qs)
                 .withRenderingMode(ui::Image::RenderingMode::Template),
             ui::ControlState::Normal);
    setTintColor(following ? ColorPalette::followGreen : ui::Color::white(1));
}

} // namespace ferrolin
