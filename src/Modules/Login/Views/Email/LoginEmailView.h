// The e-mail and password form of the sign-in and registration stages. Everything it says comes
// from the stage (through its view model); it only enables its keyboard bar while both fields
// hold more than white space, and reports its actions to its host, which reads the fields,
// checks them, submits and shows errors in the form's error row.
#pragma once

#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Modules/Login/Views/Email/LoginEmailViewModel.h"
#include "Modules/Login/Views/TermsTextView.h"
#include "Modules/Login/Views/ZRRequirementsView.h"
#include "Modules/Login/Views/ZRTwoIconTextField.h"
#include "platform/ui/View.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace ui

namespace ferrolin {

class LoginEmailView;

/// The host of a form; it adopts one of the two kinds below.
class LoginEmailViewDelegate {
public:
    virtual ~LoginEmailViewDelegate() = default;
};

class LoginEmailViewSignInDelegate : public virtual LoginEmailViewDelegate {
public:
    virtual void didSubmitSignIn(const ZRButtonModel& button, LoginEmailView* view) = 0;
    virtual void didTapForgotPassword(const ZRButtonModel& button, LoginEmailView* view) = 0;
    virtual void didTapCreateAccount(const ZRButtonModel& button, LoginEmailView* view) = 0;
};

class LoginEmailViewRegisterDelegate : public virtual LoginEmailViewDelegate {
public:
    virtual void didSubmitRegistration(const ZRButtonModel& button, LoginEmailView* view) = 0;
};

class LoginEmailView : public ui::View, public ActionKeyboardAccessoryViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double textFieldCornerRadius = 2.0;
        static constexpr double textFieldBorderWidth = 1.0;
        static constexpr double emailTop = 31;
        static constexpr double fieldHeight = 44;
        static constexpr double fieldSpacing = 10;
        static constexpr double signInBottomSpace = 150;
        static constexpr double registrationBottomSpace = 80;
        static constexpr double linkButtonHeight = 40;
        static constexpr double createAccountBottom = 40;
        static constexpr double termsTop = 30;
    };

    explicit LoginEmailView(const QRectF& frame = QRectF());
    /// A form of zero frame for `delegate`, held weakly through `lifetime`.
    LoginEmailView(LoginEmailViewDelegate* delegate, QObject* lifetime);
    ~LoginEmailView() override;

    const std::optional<LoginEmailViewModel>& viewModel() const { return viewModel_; }
    /// A model is applied at once (again when written again); nothing is only stored.
    void setViewModel(const std::optional<LoginEmailViewModel>& viewModel);
    void setDelegate(LoginEmailViewDelegate* delegate, QObject* lifetime);
    /// The host's password rules bubble, shown while the password is edited.
    void setPasswordRulesView(ZRRequirementsView* view) { passwordRulesView_ = view; }
    ZRRequirementsView* passwordRulesView() const { return passwordRulesView_; }

    /// The text of the error row; nothing empties it and hides its icon.
    void showError(const std::optional<QString>& message);

    ZRTwoIconTextField* emailField() const { return emailField_; }
    ZRTwoIconTextField* passwordField() const { return passwordField_; }
    ui::Label* errorLabel() const { return errorLabel_; }
    ui::ImageView* errorImageView() const { return errorImageView_; }
    ActionKeyboardAccessoryView* accessoryView() const { return accessoryView_; }
    ui::Button* forgotPasswordButton() const { return forgotPasswordButton_; }
    ui::Button* createAccountButton() const { return createAccountButton_; }
    TermsTextView* termsTextView() const { return termsTextView_; }
    const std::shared_ptr<ui::LayoutConstraint>& passwordBottomConstraint() const {
        return passwordBottomConstraint_;
    }

    /// The bar's tap: submits, then closes the keyboard.
    void didTapAccessoryAction(ActionKeyboardAccessoryView* view) override;
    /// The return key of `field`.
    bool textFieldShouldReturn(ui::TextField* field);
    void textFieldDidChange();
    void toggleSecureTextAction();
    void forgotPasswordButtonTapped();
    void createAccountButtonTapped();

private:
    void setupConstraints();
    void configure(const LoginEmailViewModel& viewModel);
    void submitForm();
    void setRulesOpacity(double opacity);
    LoginEmailViewDelegate* delegate() const { return delegateLifetime_ ? delegate_ : nullptr; }

    std::optional<LoginEmailViewModel> viewModel_;
    LoginEmailViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateLifetime_;
    QPointer<ZRRequirementsView> passwordRulesView_;
    std::shared_ptr<ui::LayoutConstraint> passwordBottomConstraint_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> layoutConstraints_;
    ui::ImageView* errorImageView_;
    ui::Label* errorLabel_;
    ActionKeyboardAccessoryView* accessoryView_;
    ZRTwoIconTextField* emailField_;
    ZRTwoIconTextField* passwordField_;
    ui::Button* forgotPasswordButton_;
    ui::Button* createAccountButton_;
    TermsTextView* termsTextView_;
    bool eyeAttached_ = false;
};

} // namespace ferrolin
