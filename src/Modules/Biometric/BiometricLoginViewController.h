// The lock screen over the app for a member who turned biometric unlock on for the program.
//
// Three ways out: a finger on the reader (checked by itself when the screen appears, on each
// return to the foreground, and from the biometric button), the member's password in a panel
// that slides in from the right, checked by the service, and the sign-out button. A check that
// passes brings up the signed-in interface; nothing else ever opens the app. When the reader
// cannot be reached the lock stays closed and the screen turns to the password panel.
//
// The mode is not stored: the biometric panel's leading constant is 0 or more in biometric
// mode and minus its width in password mode. Main thread only.
#pragma once

#include "Lib/LogoutReason.h"
#include "Models/ZRAPIError.h"
#include "Modules/Biometric/BiometricLoginViewModel.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ferrolin {

class BiometricModuleController;

class BiometricLoginViewController : public ui::ViewController,
                                     public ActionKeyboardAccessoryViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        /// Seconds of the panel switch and of the error's fade.
        static constexpr double animationDuration = 0.3;
    };

    BiometricLoginViewController(std::weak_ptr<ApplicationRouterProtocol> router,
                                 const Program& program);
    ~BiometricLoginViewController() override;

    const BiometricLoginViewModel& viewModel() const { return viewModel_; }
    const std::shared_ptr<BiometricModuleController>& moduleController() const {
        return moduleController_;
    }
    void setModuleController(std::shared_ptr<BiometricModuleController> controller) {
        moduleController_ = std::move(controller);
    }
    /// True while no biometric check of this screen is running.
    bool performAuth() const { return performAuth_; }
    bool isPasswordMode() const;

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    ui::Button* switchMethodButton() const { return switchMethodButton_; }
    ui::Label* brandLabel() const { return brandLabel_; }
    ui::Label* programLabel() const { return programLabel_; }
    ui::Button* biometricButton() const { return biometricButton_; }
    ui::Button* continueWithBiometricButton() const { return continueWithBiometricButton_; }
    ui::Button* conventionalLoginButton() const { return conventionalLoginButton_; }
    ui::Label* passwordPromptLabel() const { return passwordPromptLabel_; }
    ui::TextField* passwordTextField() const { return passwordTextField_; }
    ui::View* biometricContainerView() const { return biometricContainerView_; }
    ui::View* errorView() const { return errorView_; }
    ui::Label* errorLabel() const { return errorLabel_; }
    /// The login screens' bar over the keyboard, which submits the password; enabled while the
    /// field holds more than white space.
    ActionKeyboardAccessoryView* accessoryView() const { return accessoryView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    /// Starts a biometric check unless one runs or unlock does not apply to the program.
    void authenticateIfNeeded();
    /// Switches between the biometric panel and the password panel.
    void switchMethod();
    /// Checks the field's password with the service; nothing for a blank one.
    void submitPassword();
    void conventionalLoginButtonTapped();
    void applicationWillEnterForeground();
    void showError(const QString& message);
    void hideError();

    void didTapAccessoryAction(ActionKeyboardAccessoryView* view) override;

private:
    /// Through the router's services; nothing without a router.
    void signOut(LogoutReason reason) const;
    void configureViews();
    void updateAccessoryView();
    void passwordChecked(bool success, const std::optional<ZRAPIError>& error);
    void biometricCheckEnded(bool success);
    void navigateToTabBar();

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    BiometricLoginViewModel viewModel_;
    std::shared_ptr<BiometricModuleController> moduleController_;
    bool performAuth_ = true;
    std::optional<foundation::NotificationCenter::ObserverToken> foregroundObserver_;

    QPointer<ui::ImageView> backgroundImageView_;
    QPointer<ui::Button> switchMethodButton_;
    QPointer<ui::Label> brandLabel_;
    QPointer<ui::Label> programLabel_;
    QPointer<ui::Button> biometricButton_;
    QPointer<ui::Button> continueWithBiometricButton_;
    QPointer<ui::Button> conventionalLoginButton_;
    QPointer<ui::Label> passwordPromptLabel_;
    QPointer<ui::TextField> passwordTextField_;
    QPointer<ui::View> biometricContainerView_;
    QPointer<ui::View> passwordContainerView_;
    std::shared_ptr<ui::LayoutConstraint> biometricContainerLeadingConstraint_;
    QPointer<ui::View> errorView_;
    QPointer<ui::ImageView> errorIconImageView_;
    QPointer<ui::Label> errorLabel_;
    QPointer<ActionKeyboardAccessoryView> accessoryView_;
};

} // namespace ferrolin
