/*
 * Shows a message over the key window and takes it away again after a tap, a sideways swipe or a
 * wait. The message constructor installs the gestures and handlers; `show` adds the view, fades it
 * in and then schedules `dismiss`. Tap, swipe and dismissal all go through `fadeOut`, which
 * removes the view. `animating_` spans the time from `show` to the end of the fade-out and gates
 * both ends.
 */
#include "Views/InAppNotificationView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

namespace ferrolin {

namespace {

constexpr double fadeInDuration = 0.6;
constexpr double fadeOutDuration = 0.3;

// A status bar at y 0, 20 points high and 375 wide, gives the frame (0, 80, 375, 40): 0 + 20 + 60
// for the top.
QRectF frameBelowStatusBar() {
    const QRectF statusBar = ui::Application::shared().statusBarFrame();
    using C = InAppNotificationView::Constants;
    return QRectF(0, statusBar.y() + statusBar.height() + C::topSpacing, statusBar.width(),
                  C::height);
}

} // namespace

InAppNotificationView::InAppNotificationView(const QRectF& frame)
    : ui::View(frame), label_(new ui::Label) {
    label_->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    // Half the height turns both ends into half circles. The radius is fixed at 20, so it fits a
    // frame 40 points high.
    label_->setCornerRadius(Constants::height / 2);
    label_->setTextColor(ColorPalette::systemButtonBlue);
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setBackgroundColor(ui::Color::rgb255(239, 239, 239));
    label_->setClipsToBounds(true);

    addSubview(label_);
    // The right constant is negative because it moves the edge inwards: a view 375 wide holds a
    // pill 355 wide.
    ui::LayoutConstraint::activate({
        label_->topAnchor().constraintEqualTo(topAnchor()),
        label_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        label_->leftAnchor().constraintEqualTo(leftAnchor(), Constants::horizontalInset),
        label_->rightAnchor().constraintEqualTo(rightAnchor(), -Constants::horizontalInset),
    });
}

InAppNotificationView::InAppNotificationView(const std::optional<QString>& message, Handler action,
                                             Handler cancel)
    : InAppNotificationView(frameBelowStatusBar()) {
    label_->setText(message.value_or(QString()));
    addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(boundTo(this, [this](auto&) { viewTapped(); })));
    action_ = std::move(action);
    cancel_ = std::move(cancel);
    for (const int direction :
         {ui::SwipeGestureRecognizer::Left, ui::SwipeGestureRecognizer::Right}) {
        auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(
            boundTo(this, [this](auto&) { viewSwiped(); }));
        swipe->setDirection(direction);
        addGestureRecognizer(swipe);
    }
    // `show` fades from this 0 to 1. The frame constructor alone does not touch the alpha.
    setAlpha(0);
}

void InAppNotificationView::show() {
    if (animating_)
        return;
    ui::Window* window = ui::Application::shared().keyWindow();
    if (!window)
        return;
    window->addSubview(this);
    window->bringSubviewToFront(this);
    // Set before the animation starts, so that a second `show` during the fade-in returns early
    // and a tap in that time can already fade out.
    animating_ = true;

    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    // Only a completed fade-in starts the wait, so an untouched view begins to fade out about 8.6
    // s after `show`. One that is cut short is dismissed at once.
    ui::animate(fadeInDuration, 0, options, boundTo(this, [this] { setAlpha(1); }),
                boundTo(this, [this](bool finished) {
                    if (!finished) {
                        dismiss();
                        return;
                    }
                    scheduler_(Constants::displayTime, boundTo(this, [this] { dismiss(); }));
                }));
}

void InAppNotificationView::fadeOut() {
    // A dismissal that comes due when the view is already off screen stops here and starts no
    // second fade-out.
    if (!animating_)
        return;
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    ui::animate(fadeOutDuration, 0, options, boundTo(this, [this] { setAlpha(0); }),
                boundTo(this, [this](bool) {
                    // Runs whether or not the fade-out finished. The flag falls only after the
                    // removal, so `show` is accepted again once the view has left the window.
                    removeFromSuperview();
                    animating_ = false;
                }));
}

void InAppNotificationView::viewTapped() {
    fadeOut();
    // Called as soon as the fade-out has been started, not after its 0.3 s. The check is needed
    // because calling an empty `std::function` throws.
    if (action_)
        action_();
}

void InAppNotificationView::viewSwiped() {
    fadeOut();
    if (cancel_)
        cancel_();
}

void InAppNotificationView::dismiss() {
    fadeOut();
    if (cancel_)
        cancel_();
}

} // namespace ferrolin
