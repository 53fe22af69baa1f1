// The single-sign-on option of a landing screen: one button that starts the web sign-in, with
// the stage's terms under it.
#pragma once

#include "Modules/Login/Views/LoginOptions/LoginSSOViewModel.h"
#include "Modules/Login/Views/TermsTextView.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ui {
class Button;
class LayoutConstraint;
} // namespace ui

namespace ferrolin {

class LoginSSOViewDelegate : public TermsTextViewDelegate {
public:
    virtual void didTapSsoButton(const ZRButtonModel& button) = 0;
};

class LoginSSOView : public ui::View {
    Q_OBJECT
public:
    explicit LoginSSOView(const QRectF& frame = QRectF());

    /// Held weakly through `lifetime`; a delegate also receives the terms' link taps. Nothing
    /// leaves the terms' delegate as it was.
    void setDelegate(LoginSSOViewDelegate* delegate, QObject* lifetime);
    const std::optional<LoginSSOViewModel>& viewModel() const { return viewModel_; }
    /// A model is shown at once; nothing is only stored.
    void setViewModel(const std::optional<LoginSSOViewModel>& viewModel);

    ui::Button* ssoButton() const { return ssoButton_; }
    TermsTextView* termsTextView() const { return termsTextView_; }

    void didTap();

private:
    void configure(const LoginSSOViewModel& viewModel);

    ui::Button* ssoButton_;
    TermsTextView* termsTextView_;
    std::shared_ptr<ui::LayoutConstraint> termsTextViewWidth_;
    std::shared_ptr<ui::LayoutConstraint> termsTextViewHeight_;
    LoginSSOViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLifetime_;
    std::optional<LoginSSOViewModel> viewModel_;
};

} // namespace ferrolin
