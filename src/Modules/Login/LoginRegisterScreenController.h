// The registration screen of the login flow: the canvas texts, the e-mail and password form of
// the stage, and the password rules of the stage's second input in a bubble above the password
// field while it is edited.
#pragma once

#include "Modules/Login/Views/Email/LoginEmailView.h"
#include "Modules/Login/Views/ZRRequirementsView.h"
#include "Modules/Login/ZRLoginBaseScreenController.h"

namespace ferrolin {

class LoginRegisterScreenController : public ZRLoginBaseScreenController,
                                      public LoginEmailViewRegisterDelegate,
                                      public TermsTextViewDelegate {
    Q_OBJECT
public:
    LoginRegisterScreenController() = default;

    void viewDidLoad() override;
    /// An address already filled in (from the program lookup) takes the focus, so the member
    /// goes straight on typing.
    void viewDidAppear(bool animated) override;
    void showError(const QString& message) override { showErrorMessage(message); }

    void setupForm();
    void showErrorMessage(const std::optional<QString>& message);

    void didSubmitRegistration(const ZRButtonModel& button, LoginEmailView* view) override;
    bool textViewShouldInteractWith(TermsTextView* textView, const QUrl& url) override;

    ZRRequirementsView* requirementsView() const { return requirementsView_; }
    LoginEmailView* loginEmailView() const { return loginEmailView_; }

protected:
    void buildContent() override;

private:
    QPointer<ZRRequirementsView> requirementsView_;
    QPointer<LoginEmailView> loginEmailView_;
};

} // namespace ferrolin
