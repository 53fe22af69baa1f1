/*
 * Lays out an icon and a label as one row, fills them from the view model and forwards taps to the
 * delegate. The stored model serves both drawing and tapping: configure() shows it, and
 * guestAccessButtonTapped() takes the button to report from it. The delegate is called only while
 * its lifetime object exists.
 */
#include "Modules/Login/Views/GuestAccessView/GuestAccessView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

GuestAccessView::GuestAccessView(const QRectF& frame)
    : ui::View(frame), label_(new ui::Label()), iconImageView_(new ui::ImageView()) {
    label_->setFont(ui::Font::system(13, ui::Font::Weight::Medium));
    addSubview(label_);
    addSubview(iconImageView_);
    addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { guestAccessButtonTapped(); }));
    // The label is pinned to the right edge and has no width constraint, while the icon hangs off
    // the label's left side, so the icon moves as the text grows or shrinks.
    ui::LayoutConstraint::activate({
        label_->heightAnchor().constraintEqualToConstant(20),
        label_->trailingAnchor().constraintEqualTo(trailingAnchor(),
                                                   -Constants::labelTrailingInset),
        label_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        iconImageView_->widthAnchor().constraintEqualToConstant(10),
        iconImageView_->heightAnchor().constraintEqualToConstant(10),
        iconImageView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
        iconImageView_->rightAnchor().constraintEqualTo(label_->leftAnchor(), -Constants::iconGap),
    });
}

void GuestAccessView::setDelegate(GuestAccessViewDelegate* delegate, QObject* lifetime) {
    delegate_ = delegate;
    delegateLifetime_ = lifetime;
}

void GuestAccessView::setViewModel(const std::optional<GuestAccessViewModel>& viewModel) {
    viewModel_ = viewModel;
    // Clearing the model leaves the last text and icon on screen, but taps are then ignored
    // because viewModel_ is empty.
    if (viewModel)
        configure(*viewModel);
}

void GuestAccessView::configure(const GuestAccessViewModel& viewModel) {
    label_->setHidden(viewModel.isHidden());
    iconImageView_->setHidden(viewModel.isHidden());
    label_->setText(viewModel.guestAccessText.value_or(QString()));
    // Without a tint the previous colour and image stay; the icon gets its image only here.
    if (const std::optional<ui::Color>& tint = viewModel.guestAccessTintColor) {
        label_->setTextColor(*tint);
        iconImageView_->setImage(ui::Image::named(u"profile-login-icon"_qs).tinted(*tint));
    }
}

QRectF GuestAccessView::focusArea() const {
    return label_->frame().united(iconImageView_->frame());
}

void GuestAccessView::guestAccessButtonTapped() {
    // A hidden model hides only the label and icon, not this view, so a tap can still arrive with
    // no button to report.
    if (viewModel_ && viewModel_->button && delegate_ && delegateLifetime_)
        delegate_->didTapGuestAccess(*viewModel_->button);
}

} // namespace ferrolin
