#include "Views/FollowChannelCarouselButton.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

FollowChannelCarouselButton::FollowChannelCarouselButton() {
    ui::LayoutConstraint::activate({
        widthAnchor().constraintEqualToConstant(sideWidth),
        heightAnchor().constraintEqualToConstant(sideWidth),
    });
    updateAppearance();
}

void FollowChannelCarouselButton::setAction(std::shared_ptr<ZRFeedCallToActionItem> action) {
    ZRButton::setAction(std::move(action));
    updateAppearance();
}

void FollowChannelCarouselButton::setLoading(bool loading) {
    ZRButton::setLoading(loading);
    // While loading only the spinner shows; afterwards the look is read from the store again.
    setImage(ui::Image(), ui::ControlState::Normal);
    if (!loading)
        updateAppearance();
}

void FollowChannelCarouselButton::updateAppearance() {
    const bool following = isFollowing();
    setImage(ui::Image::named(following ? u"channel-following-icon"_qs : u"channel-follow-icon"_qs)
                 .withRenderingMode(ui::Image::RenderingMode::Template),
             ui::ControlState::Normal);
    setTintColor(following ? ColorPalette::followGreen : ui::Color::white(1));
}

} // namespace ferrolin
