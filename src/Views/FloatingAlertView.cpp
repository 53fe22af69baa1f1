/*
 * Builds a translucent black box with round corners and pins one label 5 points inside each edge,
 * so the size given to the box decides the room for the text.
 */
#include "Views/FloatingAlertView.h"

#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

namespace {
constexpr double messageInset = 5;
constexpr double toastCornerRadius = 16;
} // namespace

FloatingAlertView::FloatingAlertView(const QRectF& frame)
    : ui::View(frame), messageLabel_(new ui::Label) {
    messageLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Regular));
    messageLabel_->setNumberOfLines(2);
    messageLabel_->setClipsToBounds(true);
    messageLabel_->setTextColor(ui::Color::whiteColor());
    messageLabel_->setTextAlignment(ui::TextAlignment::Center);
    messageLabel_->setAdjustsFontSizeToFitWidth(true);

    setCornerRadius(toastCornerRadius);
    setBackgroundColor(ui::Color::black().withAlpha(0.8));

    addSubview(messageLabel_);
    // The bottom and right insets are negative because offsets grow downwards and to the right: a
    // box of 200 by 50 leaves the label 190 by 40.
    ui::LayoutConstraint::activate({
        messageLabel_->topAnchor().constraintEqualTo(topAnchor(), messageInset),
        messageLabel_->leftAnchor().constraintEqualTo(leftAnchor(), messageInset),
        messageLabel_->bottomAnchor().constraintEqualTo(bottomAnchor(), -messageInset),
        messageLabel_->rightAnchor().constraintEqualTo(rightAnchor(), -messageInset),
    });
}

// Marks the label for layout on each pass of the box, since its font is fitted to the width it
// gets.
void FloatingAlertView::layoutSubviews() {
    ui::View::layoutSubviews();
    messageLabel_->setNeedsLayout();
}

} // namespace ferrolin
