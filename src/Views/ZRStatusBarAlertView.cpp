/*
 * Builds a strip parked just above the status bar, then animates its frame down and back up. The
 * height is worked out before the base view exists, and the label's top constraint follows from
 * it. One flag, set by `show` and cleared once the slide-out has ended, drops a `show` while the
 * banner is up and a `hide` while it is not. The display timer, a tap and a slide-in cut short all
 * end in the same `hide`, which takes the view off its window and puts the window level back.
 */
#include "Views/ZRStatusBarAlertView.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

namespace ferrolin {

namespace {

constexpr double defaultHeight = 20;
constexpr double slideInDuration = 0.6;
constexpr double statusBarSlideOutDuration = 0.3;

QRectF statusBarFrame() {
    return ui::Application::shared().statusBarFrame();
}

// The banner's height: the strip alone when the status bar is exactly as high, else the
// status bar's height above the strip.
double bannerHeight(double stripHeight) {
    // A status bar of 20 with a strip of 20 gives 20; a status bar of 44 with the same strip gives
    // 64.
    const double statusBarHeight = statusBarFrame().height();
    return statusBarHeight == stripHeight ? stripHeight : statusBarHeight + stripHeight;
}

// The bottom edge touches the status bar's top: 64 points high over a status bar at y 0 starts at
// y -64. Without a key window the status bar's width stands in, so a banner can be built before a
// window is key.
QRectF parkedFrame(double height) {
    const QRectF statusBar = statusBarFrame();
    ui::Window* window = ui::Application::shared().keyWindow();
    const double width = window ? window->bounds().width() : statusBar.width();
    return QRectF(statusBar.x(), statusBar.y() - height, width, height);
}

} // namespace

ZRStatusBarAlertView::ZRStatusBarAlertView(const std::optional<QString>& message,
                                           const ui::Font& font, const ui::Color& backgroundColor)
    : ZRStatusBarAlertView(message, font, backgroundColor, {}, defaultHeight) {}

ZRStatusBarAlertView::ZRStatusBarAlertView(const std::optional<QString>& message,
                                           const ui::Font& font, const ui::Color& backgroundColor,
                                           TapBlock tapBlock, double height)
    : ui::View(parkedFrame(bannerHeight(height))), tapBlock_(std::move(tapBlock)),
      label_(new ui::Label) {
    label_->setTextAlignment(ui::TextAlignment::Center);
    label_->setTextColor(ui::Color::whiteColor());
    setBackgroundColor(backgroundColor);
    label_->setFont(font);
    label_->setText(message.value_or(QString()));

    addSubview(label_);
    // In a 64-point banner under a 44-point status bar the label's top is pushed down by 44, which
    // leaves it the lowest 20 points.
    const double total = frame().height();
    ui::LayoutConstraint::activate({
        label_->leftAnchor().constraintEqualTo(leftAnchor()),
        label_->rightAnchor().constraintEqualTo(rightAnchor()),
        label_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        // Below a status bar taller than nothing, the text sits in the strip under it.
        total <= height
            ? label_->topAnchor().constraintEqualTo(topAnchor())
            : label_->topAnchor().constraintEqualTo(topAnchor(), statusBarFrame().height()),
    });

    // Without a block no recognizer is added, so a tap does not dismiss such a banner.
    if (tapBlock_) {
        addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            boundTo(this, [this](ui::GestureRecognizer&) { tapAction(); })));
    }
}

void ZRStatusBarAlertView::show(double delay, double dismissAfter) {
    if (animating_)
        return;
    const QRectF statusBar = statusBarFrame();
    if (ui::Window* window = ui::Application::shared().keyWindow()) {
        window->setWindowLevel(ui::Window::statusBarLevel);
        window->addSubview(this);
        window->bringSubviewToFront(this);
    }
    // Set before the animation, so a second `show` during the delay is dropped as well.
    animating_ = true;

    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    ui::animate(slideInDuration, delay, options,
                boundTo(this, [this, statusBar] { setFrame(QRectF(statusBar.topLeft(), size())); }),
                boundTo(this, [this, dismissAfter](bool finished) {
                    // The display time counts from the end of the slide-in: `show(1, 3)` starts to
                    // leave 4.6 s after the call.
                    if (!finished)
                        hide();
                    else if (dismissAfter > 0)
                        scheduler_(dismissAfter, boundTo(this, [this] { hide(); }));
                }));
}

void ZRStatusBarAlertView::hide() {
    if (!animating_)
        return;
    const QRectF statusBar = statusBarFrame();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    ui::animate(statusBarSlideOutDuration, 0, options,
                boundTo(this,
                        [this, statusBar] {
                            setFrame(QRectF(QPointF(statusBar.x(), statusBar.y() - size().height()),
                                            size()));
                        }),
                boundTo(this, [this](bool) {
                    // Runs even when the slide-out was cut short; otherwise the window would stay
                    // raised and the flag would block the next `show`.
                    removeFromSuperview();
                    if (ui::Window* window = ui::Application::shared().keyWindow())
                        window->setWindowLevel(ui::Window::normalLevel);
                    animating_ = false;
                }));
}

void ZRStatusBarAlertView::tapAction() {
    // This merely starts the slide-out, so the block runs with the banner still on screen.
    hide();
    if (tapBlock_)
        tapBlock_();
}

} // namespace ferrolin
