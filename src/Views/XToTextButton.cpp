/*
 * Switches between a cross in a circle and a titled pill by changing one width constraint and
 * fading the cross and the title. `buttonState_` decides what a tap means and guards both
 * animations: it changes as an animation starts, not when it ends. configureWith() sets the title
 * and returns to the circle at once, while hitTest() collapses the button for touches outside it.
 */
#include "Views/XToTextButton.h"

#include "Extensions/BoundToContext.h"
#include "Views/ZRPathImages.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"

namespace ferrolin {
namespace {

/// Insets of the cross artwork within its circle.
constexpr double crossInset = 8;

} // namespace

XToTextButton::XToTextButton(const QRectF& frame)
    : ui::View(frame), backgroundView_(new ui::View()), titleLabel_(new ui::Label()),
      xCircleImage_(new ui::ImageView()) {
    const double diameter = frame.height();
    // The cross is added after the pill and so lies over it while the two cross-fade.
    addSubview(backgroundView_);
    backgroundView_->addSubview(titleLabel_);
    addSubview(xCircleImage_);
    xCircleImage_->setImage(ZRPathImages::crossInCircle(diameter, crossInset));
    titleLabel_->setAlpha(0);
    backgroundView_->setHidden(true);

    // The pill starts as wide as the circle. With its trailing edge pinned, a larger constant
    // makes it grow towards the leading side.
    backgroundViewWidthConstraint_ =
        backgroundView_->widthAnchor().constraintEqualToConstant(diameter);
    ui::LayoutConstraint::activate({
        backgroundView_->trailingAnchor().constraintEqualTo(trailingAnchor()),
        backgroundView_->topAnchor().constraintEqualTo(topAnchor()),
        backgroundView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        backgroundViewWidthConstraint_,
        titleLabel_->centerXAnchor().constraintEqualTo(backgroundView_->centerXAnchor()),
        titleLabel_->centerYAnchor().constraintEqualTo(backgroundView_->centerYAnchor()),
        xCircleImage_->trailingAnchor().constraintEqualTo(trailingAnchor()),
        xCircleImage_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        xCircleImage_->widthAnchor().constraintEqualTo(heightAnchor()),
        xCircleImage_->heightAnchor().constraintEqualTo(heightAnchor()),
    });

    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { viewTapped(); })));
}

void XToTextButton::configureWith(const std::optional<QString>& title) {
    if (!title)
        return;
    titleLabel_->setText(*title);
    layoutIfNeeded(); // the pill's height, as its nib gives it
    backgroundView_->setBackgroundColor(ui::Color::whiteColor());
    // Half the height rounds the ends fully: 15 for a pill 30 points high. This needs the layout
    // pass above.
    backgroundView_->setCornerRadius(backgroundView_->bounds().height() / 2);
    backgroundView_->setClipsToBounds(true);
    reset(false);
}

// The animated path leaves an already collapsed button alone, while the direct path sets every
// property whatever the state, which also settles a half-finished change.
void XToTextButton::reset(bool animated) {
    if (animated) {
        animateToX();
        return;
    }
    titleLabel_->setAlpha(0);
    backgroundView_->setHidden(true);
    backgroundViewWidthConstraint_->setConstant(bounds().height());
    xCircleImage_->setHidden(false);
    xCircleImage_->setAlpha(1);
    buttonState_ = XToTextButtonState::showingX;
}

void XToTextButton::viewTapped() {
    // The state stays as it is after a title tap, so a further tap reports again until the owner
    // calls reset().
    if (buttonState_ == XToTextButtonState::showingTitle) {
        if (const std::shared_ptr<XtoTextButtonDelegate> listener = delegate())
            listener->didTapTitle();
        return;
    }
    animateToTitle();
}

// Unites the frames of the visible parts. Collapsed in a 120 by 30 frame, that is the 30-point
// circle at x = 90; if nothing visible has a size, the bounds stand in.
QRectF XToTextButton::focusArea() const {
    QRectF drawn;
    for (const ui::View* part :
         {static_cast<ui::View*>(backgroundView_), static_cast<ui::View*>(xCircleImage_)})
        if (!part->isHidden())
            drawn |= part->frame();
    return drawn.isEmpty() ? bounds() : drawn;
}

void XToTextButton::animateToTitle() {
    if (buttonState_ != XToTextButtonState::showingX)
        return;
    // Set before the animation, so a second tap during it already counts as a tap on the title.
    buttonState_ = XToTextButtonState::showingTitle;
    // A title 60 points wide gives a pill of 80. The new constant takes visible effect in
    // layoutIfNeeded() inside the animation block, which is what animates the width.
    backgroundViewWidthConstraint_->setConstant(
        Constants::expandedWidth(titleLabel_->intrinsicContentSize().width()));
    backgroundView_->setHidden(false);
    ui::animate(Constants::animationDuration,
                boundTo(this,
                        [this] {
                            layoutIfNeeded();
                            xCircleImage_->setAlpha(0);
                        }),
                boundTo(this, [this](bool finished) {
                    // An expansion cut short by a collapse must not hide the cross that is coming
                    // back.
                    if (finished)
                        xCircleImage_->setHidden(true);
                }));
    // Starts after 0.35 seconds and lasts 0.15, ending at 0.5 with the width change.
    ui::animate(Constants::animationTextDuration, Constants::titleFadeInDelay, {},
                boundTo(this, [this] { titleLabel_->setAlpha(1); }));
}

void XToTextButton::animateToX() {
    if (buttonState_ != XToTextButtonState::showingTitle)
        return;
    buttonState_ = XToTextButtonState::showingX;
    backgroundViewWidthConstraint_->setConstant(bounds().height());
    ui::animate(Constants::animationDuration,
                boundTo(this,
                        [this] {
                            layoutIfNeeded();
                            xCircleImage_->setAlpha(1);
                        }),
                boundTo(this, [this](bool finished) {
                    // If the collapse was cut short, the pill may be expanding again and has to
                    // stay visible.
                    if (!finished)
                        return;
                    xCircleImage_->setHidden(false);
                    backgroundView_->setHidden(true);
                }));
    // No delay here: the title is gone after 0.15 seconds, before the pill has shrunk to the
    // circle.
    ui::animate(Constants::animationTextDuration,
                boundTo(this, [this] { titleLabel_->setAlpha(0); }));
}

// Safe to repeat for a collapsed button, as animateToX() then returns at once. The base class
// still decides which view is hit.
ui::View* XToTextButton::hitTest(const QPointF& point) {
    if (!bounds().contains(point))
        reset(true);
    return ui::View::hitTest(point);
}

} // namespace ferrolin
