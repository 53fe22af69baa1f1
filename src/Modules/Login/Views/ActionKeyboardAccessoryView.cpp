/*
 * Lays out a fixed-height bar with a title and an arrow, and forwards taps to a delegate while the
 * bar is enabled. The opacity set in the constructor and in setEnabled follows the same flag that
 * tapGestureHandler tests, so a dimmed bar also ignores taps. A delegate is stored with a QObject
 * that stands for its lifetime, and both are needed for a call.
 */
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"

#include "Extensions/ImageZR.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ActionKeyboardAccessoryView::ActionKeyboardAccessoryView(const QRectF& frame)
    : ui::View(QRectF(frame.topLeft(), QSizeF(frame.width(), Constants::height))),
      iconImageView_(new ui::ImageView(ImageZR::templateNamed(u"arrow-right"_qs))),
      titleLabel_(new ui::Label()) {
    iconImageView_->setContentMode(ui::ContentMode::Center);
    titleLabel_->setTextAlignment(ui::TextAlignment::Right);
    titleLabel_->setFont(ui::Font::boldSystem(16));
    addSubview(iconImageView_);
    addSubview(titleLabel_);
    // On a bar 320 wide the icon spans 280 to 300 and the title 10 to 270: the icon's size doubles
    // as its right margin, with the spacing in front of it.
    ui::LayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(Constants::height),
        iconImageView_->rightAnchor().constraintEqualTo(rightAnchor(), -Constants::iconSize),
        iconImageView_->widthAnchor().constraintEqualToConstant(Constants::iconSize),
        iconImageView_->heightAnchor().constraintEqualToConstant(Constants::iconSize),
        iconImageView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        titleLabel_->topAnchor().constraintEqualTo(topAnchor()),
        titleLabel_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        titleLabel_->leftAnchor().constraintEqualTo(leftAnchor(), Constants::spacing),
        titleLabel_->rightAnchor().constraintEqualTo(iconImageView_->leftAnchor(),
                                                     -Constants::spacing),
    });
    // Matches enabled_, which starts false: the bar stays dim until setEnabled(true).
    iconImageView_->setAlpha(Constants::disabledAlpha);
    titleLabel_->setAlpha(Constants::disabledAlpha);
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { tapGestureHandler(); }));
}

void ActionKeyboardAccessoryView::setDelegate(ActionKeyboardAccessoryViewDelegate* delegate,
                                              QObject* lifetime) {
    delegate_ = delegate;
    // The delegate interface is no QObject and cannot be tracked itself; the object given here
    // must therefore not outlive it. With a null lifetime, taps are dropped.
    delegateLifetime_ = lifetime;
}

void ActionKeyboardAccessoryView::setEnabled(bool enabled) {
    enabled_ = enabled;
    const double alpha = enabled ? 1.0 : Constants::disabledAlpha;
    titleLabel_->setAlpha(alpha);
    iconImageView_->setAlpha(alpha);
}

void ActionKeyboardAccessoryView::setTintColor(const ui::Color& color) {
    ui::View::setTintColor(color);
    iconImageView_->setTintColor(tintColor());
    titleLabel_->setTextColor(tintColor());
}

void ActionKeyboardAccessoryView::tapGestureHandler() {
    if (enabled_ && delegate_ && delegateLifetime_)
        delegate_->didTapAccessoryAction(this);
}

} // namespace ferrolin
