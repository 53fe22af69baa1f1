/*
 * The control sets up an inner button and forwards titles and actions to it. The membership is
 * read from the session once, during construction, so a later change of status needs a new button
 * or a call to setTitle.
 */
#include "Views/Explore/InactiveUserPromotionButton.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ImageZR.h"
#include "Extensions/V331.h"
#include "Lib/SessionCache.h"
#include "Views/EdgeConstraints.h"
#include "Views/GradientView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

InactiveUserPromotionButton::InactiveUserPromotionButton(bool withShadow)
    : button_(new ui::Button()) {
    configure(withShadow);
}

// The returned id belongs to the inner button's list of actions, not to the control's own.
ui::Control::ActionId InactiveUserPromotionButton::addAction(ui::ControlEvent event,
                                                             Action action) {
    return button_->addAction(event, std::move(action));
}

void InactiveUserPromotionButton::setTitle(const QString& title, ui::ControlState state) {
    button_->setTitle(title, state);
}

void InactiveUserPromotionButton::configure(bool withShadow) {
    button_->titleLabel()->setFont(ui::Font::system(16, ui::Font::Weight::Medium));
    button_->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
    button_->setTitleColor(ui::Color::white(2.0 / 3), ui::ControlState::Highlighted);
    // A missing membership is treated like every status other than registering: the title invites
    // the user to join.
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    const bool registering = membership && membership->status == UserStatus::registering;
    button_->setTitle(registering ? V331::completeVerificationButtonTitle()
                                  : V331::joinNowButtonTitle(),
                      ui::ControlState::Normal);
    // The colour is drawn as an image 1 point wide, which can be stretched to the button's width
    // without visible change.
    button_->setBackgroundImage(ImageZR::image(ColorPalette::systemButtonBlue, QSizeF(1, 40)),
                                ui::ControlState::Normal);
    button_->setCornerRadius(1);
    button_->setClipsToBounds(true);
    // The gradient is added before the button so that it lies behind it.
    if (withShadow) {
        shadowGradientView_ = new GradientView();
        shadowGradientView_->updateLocation(QPointF(0, 1), QPointF(0, 0));
        shadowGradientView_->update({ui::Color(0, 0, 0, 0), ui::Color(0, 0, 0, 0.7)}, {0, 1});
        // This multiplies with the gradient's own opacity, so its darkest end comes to 0.7 × 0.7 =
        // 0.49 black.
        shadowGradientView_->setAlpha(0.7);
        addSubview(shadowGradientView_);
        // The gradient starts 10 above the control and is 213 high, so it ends 203 below the
        // control's top. It is 20 wider than the control.
        ui::LayoutConstraint::activate({
            shadowGradientView_->topAnchor().constraintEqualTo(topAnchor(), -shadowTopOffset),
            shadowGradientView_->leftAnchor().constraintEqualTo(leftAnchor(), -shadowTopOffset),
            shadowGradientView_->rightAnchor().constraintEqualTo(rightAnchor(), shadowTopOffset),
            shadowGradientView_->heightAnchor().constraintEqualToConstant(shadowHeight),
        });
    }
    addSubview(button_);
    ui::LayoutConstraint::activate(edgesEqual(button_, this));
}

} // namespace ferrolin
