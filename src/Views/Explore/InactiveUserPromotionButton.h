// The button that invites a guest to join, or a registering member to finish registering;
// its title follows the member's status when the button is built.
//
// A control around an inner button that covers it, so actions added to the control are the
// inner button's. Built with its shadow, a dark gradient reaches behind it.
#pragma once

#include "platform/ui/Control.h"

namespace ui {
class Button;
}

namespace ferrolin {

class GradientView;

class InactiveUserPromotionButton : public ui::Control {
    Q_OBJECT
public:
    static constexpr int shadowTopOffset = 10;
    static constexpr double shadowHeight = 213;

    explicit InactiveUserPromotionButton(bool withShadow);

    /// Registers the action on the inner button, which covers the control.
    ActionId addAction(ui::ControlEvent event, Action action);
    void setTitle(const QString& title, ui::ControlState state);

    ui::Button* button() const { return button_; }
    /// The gradient behind the button; null without shadow.
    GradientView* shadowGradientView() const { return shadowGradientView_; }

private:
    void configure(bool withShadow);

    ui::Button* button_;
    GradientView* shadowGradientView_ = nullptr;
};

} // namespace ferrolin
