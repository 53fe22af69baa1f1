/*
 * Wraps a single button in a control and redraws it whenever the follow state is assigned.
 * Construction sets font, spacing and layout but no title or image, so the owner has to call
 * setIsFollowing once before the button shows anything.
 */
#include "Views/ChannelBanner/ChannelBannerFollowButton.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/V330.h"
#include "Views/EdgeConstraints.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ChannelBannerFollowButton::ChannelBannerFollowButton(bool isFollowing)
    : isFollowing_(isFollowing), button_(new ui::Button()) {
    setupButton();
}

// Redraws even when the value is unchanged. A shortcut for equal values would leave a button made
// with false blank when false is the first value assigned.
void ChannelBannerFollowButton::setIsFollowing(bool following) {
    isFollowing_ = following;
    updateAppearance();
}

// The returned id comes from the inner button, so it has meaning there and not for this control.
ui::Control::ActionId ChannelBannerFollowButton::addAction(ui::ControlEvent event, Action action) {
    return button_->addAction(event, std::move(action));
}

void ChannelBannerFollowButton::setupButton() {
    button_->titleLabel()->setFont(ui::Font::system(14, ui::Font::Weight::Semibold));
    button_->setContentEdgeInsets(ui::EdgeInsets{0, 24, 0, 14});
    button_->setImageTitleSpacing(10);
    button_->setImageAfterTitle(true);
    addSubview(button_);
    ui::LayoutConstraint::activate(edgesEqual(button_, this));
}

void ChannelBannerFollowButton::updateAppearance() {
    const QString title = isFollowing_ ? V330::channelExplorerFollowingButtonTitle()
                                       : V330::channelExplorerFollowButtonTitle();
    button_->setTitle(title.toUpper(), ui::ControlState::Normal);
    const ui::Image shape = ui::Image::named(u"rounded-button-filled-background"_qs);
    const std::optional<ui::Image> green = ImageZR::tinted(shape, ColorPalette::followGreen);
    // The outer 17 points on the left and right keep their shape while the middle stretches to the
    // title's width. If tinting gives no image, an empty one is set instead.
    button_->setBackgroundImage(green ? green->stretchable(ui::EdgeInsets{0, 17, 0, 17})
                                      : ui::Image(),
                                ui::ControlState::Normal);
    button_->setImage(
        ui::Image::named(isFollowing_ ? u"channel-following-icon"_qs : u"channel-follow-icon"_qs),
        ui::ControlState::Normal);
    button_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    button_->setTitleColor(ui::Color::white(1, 0.25), ui::ControlState::Highlighted);
    button_->setTintColor(ui::Color::white(1));
}

} // namespace ferrolin
