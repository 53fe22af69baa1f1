// The screen of the sign-in and single-sign-on stages: the guest-access row at the top right,
// the options bar with the program's ways to sign in, and under it either the e-mail form or the
// single-sign-on option, whichever the selected option leads to.
#pragma once

#include "Modules/Login/Views/Email/LoginEmailView.h"
#include "Modules/Login/Views/GuestAccessView/GuestAccessView.h"
#include "Modules/Login/Views/LoginOptions/LoginOptionsBar.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOView.h"
#include "Modules/Login/ZRLoginBaseScreenController.h"

#include <map>

namespace ferrolin {

class ZRLoginLandingScreenController : public ZRLoginBaseScreenController,
                                       public LoginEmailViewSignInDelegate,
                                       public GuestAccessViewDelegate,
                                       public LoginSSOViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double formInset = 30;
        static constexpr double optionsBarGap = 20;
        static constexpr double guestRowExtraWidth = 30;
    };

    ZRLoginLandingScreenController() = default;

    void viewDidLoad() override;

    void setupCanvas();
    void setupStageViews();
    /// Shows the stage view of `model`'s stage (none for other stages) and makes `model` the
    /// screen's stage; nothing else changes.
    void showStageModel(const std::shared_ptr<const ZRLoginFlowModel>& model);
    void loginOptionsChanged();

    void didSubmitSignIn(const ZRButtonModel& button, LoginEmailView* view) override;
    void didTapForgotPassword(const ZRButtonModel& button, LoginEmailView* view) override;
    void didTapCreateAccount(const ZRButtonModel& button, LoginEmailView* view) override;
    void didTapGuestAccess(const ZRButtonModel& button) override;
    void didTapSsoButton(const ZRButtonModel& button) override;
    bool textViewShouldInteractWith(TermsTextView* textView, const QUrl& url) override;

    GuestAccessView* guestAccessView() const { return guestAccessView_; }
    LoginOptionsBar* loginOptionsBar() const { return loginOptionsBar_; }
    LoginEmailView* loginEmailView() const { return loginEmailView_; }
    LoginSSOView* ssoView() const { return ssoView_; }
    const std::map<ZRLoginFlowStage, QPointer<ui::View>>& stageSubviews() const {
        return stageSubviews_;
    }

private:
    QPointer<GuestAccessView> guestAccessView_;
    QPointer<LoginOptionsBar> loginOptionsBar_;
    QPointer<LoginEmailView> loginEmailView_;
    QPointer<LoginSSOView> ssoView_;
    std::map<ZRLoginFlowStage, QPointer<ui::View>> stageSubviews_;
};

} // namespace ferrolin
