/*
 * Lays out a button above a terms text and fills both from a view model. setViewModel stores the
 * model and, if there is one, configure copies it into the two subviews and resizes the terms. A
 * tap reads the stored model back and passes its button to the delegate, so it reports the model
 * set last, and nothing once the model is cleared.
 */
#include "Modules/Login/Views/LoginOptions/LoginSSOView.h"

#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"

#include <limits>

namespace ferrolin {

namespace {
constexpr double ssoButtonHeight = 44;
constexpr double ssoTermsWidth = 315;
} // namespace

LoginSSOView::LoginSSOView(const QRectF& frame)
    : ui::View(frame), ssoButton_(new ui::Button()), termsTextView_(new TermsTextView()) {
    addSubview(ssoButton_);
    addSubview(termsTextView_);
    ssoButton_->titleLabel()->setFont(ui::Font::system(16, ui::Font::Weight::Medium));
    ssoButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { didTap(); });
    termsTextViewWidth_ = termsTextView_->widthAnchor().constraintEqualToConstant(ssoTermsWidth);
    // The lowered priority lets the cap at the view's own width win: a view 300 wide gives the
    // text 300, not 315.
    termsTextViewWidth_->setPriority(750);
    termsTextViewHeight_ = termsTextView_->heightAnchor().constraintEqualToConstant(0);
    ui::LayoutConstraint::activate({
        ssoButton_->topAnchor().constraintEqualTo(topAnchor(), 20),
        ssoButton_->leftAnchor().constraintEqualTo(leftAnchor()),
        ssoButton_->rightAnchor().constraintEqualTo(rightAnchor()),
        ssoButton_->heightAnchor().constraintEqualToConstant(ssoButtonHeight),
        termsTextView_->topAnchor().constraintEqualTo(ssoButton_->bottomAnchor(), 20),
        termsTextView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        termsTextView_->widthAnchor().constraintLessThanOrEqualTo(widthAnchor()),
        termsTextViewWidth_,
        termsTextViewHeight_,
        termsTextView_->bottomAnchor().constraintEqualTo(bottomAnchor(), -40),
    });
}

void LoginSSOView::setDelegate(LoginSSOViewDelegate* delegate, QObject* lifetime) {
    delegate_ = delegate;
    delegateLifetime_ = lifetime;
    if (delegate)
        termsTextView_->setDelegate(delegate, lifetime);
}

void LoginSSOView::setViewModel(const std::optional<LoginSSOViewModel>& viewModel) {
    viewModel_ = viewModel;
    if (viewModel)
        configure(*viewModel);
}

void LoginSSOView::configure(const LoginSSOViewModel& viewModel) {
    ssoButton_->setCornerRadius(1.0);
    ssoButton_->setTitle(viewModel.buttonTitle);
    ssoButton_->setBackgroundColor(viewModel.backgroundColor);
    ssoButton_->setTitleColor(viewModel.titleColor);
    termsTextView_->setModel(
        TermsTextViewModel::make(viewModel.termsText, viewModel.titleColor.withAlpha(0.6)));
    // Measured after the new text is set, or the height would belong to the previous text. The
    // unlimited height lets the text wrap to as many lines as it needs.
    const QSizeF fitting = termsTextView_->sizeThatFits(
        QSizeF(termsTextViewWidth_->constant(), std::numeric_limits<double>::max()));
    termsTextViewHeight_->setConstant(fitting.height());
}

void LoginSSOView::didTap() {
    // The QPointer turns null when the lifetime object is destroyed, which keeps the raw delegate
    // pointer from being followed after that.
    if (viewModel_ && delegate_ && delegateLifetime_)
        delegate_->didTapSsoButton(viewModel_->button);
}

} // namespace ferrolin
