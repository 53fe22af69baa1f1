/*
 * Shows the lock screen, which lets the member in by the biometric reader or by password. Two
 * panels lie side by side, and the leading constraint of the first both moves them and records
 * which one is in view. A biometric check starts at each appearance, on a tap and when the
 * application returns to the foreground, with performAuth_ letting one run at a time; a password
 * goes to the module controller and its answer to passwordChecked. Success on either path leads to
 * the tab bar, while an ended session or the conventional login button signs the member out
 * through the weakly held router.
 */
#include "Modules/Biometric/BiometricLoginViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/FontZR.h"
#include "Extensions/ImageZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/V341.h"
#include "Lib/LogoutReason.h"
#include "Lib/SessionCache.h"
#include "Models/BrandedImage.h"
#include "Modules/Biometric/BiometricModuleController.h"
#include "Modules/Biometric/BiometricType.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

namespace {

/// The error code with which the password check tells that the session is over.
constexpr int sessionEndedCode = 5;

// Tinting may give no image; the icon is then used in its own colours.
ui::Image tintedLockImage(const QString& name, const ui::Color& color) {
    const ui::Image image = ui::Image::named(name);
    return ImageZR::tinted(image, color).value_or(image);
}

} // namespace

BiometricLoginViewController::BiometricLoginViewController(
    std::weak_ptr<ApplicationRouterProtocol> router, const Program& program)
    : applicationRouter_(std::move(router)), viewModel_(program) {}

BiometricLoginViewController::~BiometricLoginViewController() {
    // Still set when the screen goes without a viewDidDisappear, which is the other place that
    // removes the observer.
    if (foregroundObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*foregroundObserver_);
    // The bar over the keyboard belongs to no view while no keyboard shows it.
    if (accessoryView_ && !accessoryView_->superview())
        delete accessoryView_.data();
}

// The mode has no field of its own. A constant of 0 means the biometric panel, and a negative one,
// such as -390 on a screen 390 points wide, the password panel. Before loadView there is no
// constraint and the answer is false. Code that gives the constraint another negative constant
// would therefore change the mode.
bool BiometricLoginViewController::isPasswordMode() const {
    return biometricContainerLeadingConstraint_ &&
           biometricContainerLeadingConstraint_->constant() < 0;
}

void BiometricLoginViewController::loadView() {
    auto* root = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    root->setBackgroundColor(ui::Color::white(0));
    // The panel out of view lies beyond the edge of the root, and clipping keeps it from being
    // drawn there.
    root->setClipsToBounds(true);

    backgroundImageView_ = new ui::ImageView();
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // The background takes the tap that puts the keyboard away, so it has to accept touches.
    backgroundImageView_->setUserInteractionEnabled(true);
    switchMethodButton_ = new ui::Button();
    switchMethodButton_->titleLabel()->setFont(FontZR::mediumZrFont(15));
    brandLabel_ = new ui::Label();
    brandLabel_->setFont(FontZR::mediumZrFont(17));
    programLabel_ = new ui::Label();
    programLabel_->setFont(FontZR::boldZrFont(26));
    programLabel_->setNumberOfLines(2);
    for (ui::Label* label : {brandLabel_.data(), programLabel_.data()})
        label->setTextAlignment(ui::TextAlignment::Center);

    biometricContainerView_ = new ui::View();
    biometricButton_ = new ui::Button();
    continueWithBiometricButton_ = new ui::Button();
    continueWithBiometricButton_->titleLabel()->setFont(FontZR::mediumZrFont(17));
    biometricContainerView_->addSubview(biometricButton_);
    biometricContainerView_->addSubview(continueWithBiometricButton_);

    passwordContainerView_ = new ui::View();
    passwordPromptLabel_ = new ui::Label();
    passwordPromptLabel_->setFont(FontZR::mediumZrFont(17));
    passwordPromptLabel_->setTextAlignment(ui::TextAlignment::Center);
    passwordTextField_ = new ui::TextField();
    passwordTextField_->setSecureTextEntry(true);
    errorView_ = new ui::View();
    errorIconImageView_ = new ui::ImageView(ui::Image::named(u"error"_qs));
    errorLabel_ = new ui::Label();
    errorLabel_->setFont(FontZR::zrFont(14));
    errorLabel_->setNumberOfLines(2);
    errorView_->addSubview(errorIconImageView_);
    errorView_->addSubview(errorLabel_);
    for (ui::View* view : std::initializer_list<ui::View*>{
             passwordPromptLabel_.data(), passwordTextField_.data(), errorView_.data()})
        passwordContainerView_->addSubview(view);

    conventionalLoginButton_ = new ui::Button();
    conventionalLoginButton_->titleLabel()->setFont(FontZR::mediumZrFont(15));
    // Not added to the root: configureViews hands it to the password field as its input accessory.
    // That is why the destructor has to delete it when it has no superview.
    accessoryView_ = new ActionKeyboardAccessoryView(QRectF(0, 0, root->bounds().width(), 0));

    // Later subviews are drawn over earlier ones, so the background image has to come first.
    for (ui::View* view : std::initializer_list<ui::View*>{
             backgroundImageView_.data(), switchMethodButton_.data(), brandLabel_.data(),
             programLabel_.data(), biometricContainerView_.data(), passwordContainerView_.data(),
             conventionalLoginButton_.data()})
        root->addSubview(view);

    // Kept as a member, since switchMethod slides the panels by changing its constant and
    // isPasswordMode reads it.
    biometricContainerLeadingConstraint_ =
        biometricContainerView_->leadingAnchor().constraintEqualTo(root->leadingAnchor());
    ui::View* panel = biometricContainerView_;
    ui::View* password = passwordContainerView_;
    // On a screen 390 points wide the panels start at x = 0 and x = 390; a constant of -390 puts
    // them at -390 and 0. Each is 220 high. The password panel needs 20 + 20 + 44 + 12 + 40 = 136
    // points besides its prompt, which leaves 84 for the prompt. The biometric panel uses 20 + 96
    // + 20 = 136 above its text button, with 84 left for that.
    ui::LayoutConstraint::activate({
        backgroundImageView_->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        backgroundImageView_->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
        backgroundImageView_->topAnchor().constraintEqualTo(root->topAnchor()),
        backgroundImageView_->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
        switchMethodButton_->topAnchor().constraintEqualTo(root->topAnchor(), 28),
        switchMethodButton_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -20),
        brandLabel_->topAnchor().constraintEqualTo(root->topAnchor(), 110),
        brandLabel_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 24),
        brandLabel_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -24),
        programLabel_->topAnchor().constraintEqualTo(brandLabel_->bottomAnchor(), 8),
        programLabel_->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 24),
        programLabel_->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -24),
        // The two panels side by side, each as wide as the screen; the password panel comes
        // into view when the biometric one moves left by its own width.
        biometricContainerLeadingConstraint_,
        panel->widthAnchor().constraintEqualTo(root->widthAnchor()),
        panel->topAnchor().constraintEqualTo(root->topAnchor(), 250),
        panel->heightAnchor().constraintEqualToConstant(220),
        password->leadingAnchor().constraintEqualTo(panel->trailingAnchor()),
        password->widthAnchor().constraintEqualTo(root->widthAnchor()),
        password->topAnchor().constraintEqualTo(panel->topAnchor()),
        password->heightAnchor().constraintEqualTo(panel->heightAnchor()),
        biometricButton_->centerXAnchor().constraintEqualTo(panel->centerXAnchor()),
        biometricButton_->topAnchor().constraintEqualTo(panel->topAnchor(), 20),
        biometricButton_->widthAnchor().constraintEqualToConstant(96),
        biometricButton_->heightAnchor().constraintEqualToConstant(96),
        continueWithBiometricButton_->centerXAnchor().constraintEqualTo(panel->centerXAnchor()),
        continueWithBiometricButton_->topAnchor().constraintEqualTo(
            biometricButton_->bottomAnchor(), 20),
        passwordPromptLabel_->topAnchor().constraintEqualTo(password->topAnchor(), 20),
        passwordPromptLabel_->leadingAnchor().constraintEqualTo(password->leadingAnchor(), 32),
        passwordPromptLabel_->trailingAnchor().constraintEqualTo(password->trailingAnchor(), -32),
        passwordTextField_->topAnchor().constraintEqualTo(passwordPromptLabel_->bottomAnchor(), 20),
        passwordTextField_->leadingAnchor().constraintEqualTo(password->leadingAnchor(), 32),
        passwordTextField_->trailingAnchor().constraintEqualTo(password->trailingAnchor(), -32),
        passwordTextField_->heightAnchor().constraintEqualToConstant(44),
        errorView_->topAnchor().constraintEqualTo(passwordTextField_->bottomAnchor(), 12),
        errorView_->leadingAnchor().constraintEqualTo(passwordTextField_->leadingAnchor()),
        errorView_->trailingAnchor().constraintEqualTo(passwordTextField_->trailingAnchor()),
        errorView_->heightAnchor().constraintEqualToConstant(40),
        errorIconImageView_->leadingAnchor().constraintEqualTo(errorView_->leadingAnchor()),
        errorIconImageView_->centerYAnchor().constraintEqualTo(errorView_->centerYAnchor()),
        errorIconImageView_->widthAnchor().constraintEqualToConstant(18),
        errorIconImageView_->heightAnchor().constraintEqualToConstant(18),
        errorLabel_->leadingAnchor().constraintEqualTo(errorIconImageView_->trailingAnchor(), 8),
        errorLabel_->trailingAnchor().constraintEqualTo(errorView_->trailingAnchor()),
        errorLabel_->centerYAnchor().constraintEqualTo(errorView_->centerYAnchor()),
        conventionalLoginButton_->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
        conventionalLoginButton_->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -40),
    });
    setView(root);
}

void BiometricLoginViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Runs once, after loadView has made the views; what depends on the reader in use is set again
    // in viewWillAppear.
    configureViews();
    biometricButton_->addAction(ui::ControlEvent::TouchUpInside,
                                boundTo(this, [this] { authenticateIfNeeded(); }));
    switchMethodButton_->addAction(ui::ControlEvent::TouchUpInside,
                                   boundTo(this, [this] { switchMethod(); }));
    conventionalLoginButton_->addAction(ui::ControlEvent::TouchUpInside,
                                        boundTo(this, [this] { conventionalLoginButtonTapped(); }));
}

void BiometricLoginViewController::configureViews() {
    const BiometricLoginViewModel& model = viewModel_;
    // Without a branded splash image an empty one is set, and the screen still works.
    backgroundImageView_->setImage(loadBrandedImage(BrandedImage::splash).value_or(ui::Image()));
    ui::TextField* const field = passwordTextField_;
    // A tap outside the field puts the keyboard away. The callback needs just the field and is
    // bound to it.
    backgroundImageView_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        boundTo(field, [field](ui::GestureRecognizer&) { field->resignFirstResponder(); })));
    // Hidden from the start, which also makes hideError return at once until an error has been
    // shown.
    errorView_->setHidden(true);

    biometricButton_->setTintColor(model.primaryColor);
    biometricButton_->setBackgroundImage(
        tintedLockImage(u"fingerprint-circles"_qs, model.secondaryColor));

    // The names come from the view model, but the choice to hide them from the session's current
    // program. Without a program they are shown. Hidden names become empty texts and the labels
    // stay in place, as the program label is laid out from the brand label.
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    const bool hideNames = program && program->hideProgramNameOnLogin;
    brandLabel_->setTextColor(model.primaryColor);
    programLabel_->setTextColor(model.primaryColor);
    brandLabel_->setText(hideNames ? QString() : model.brandName.value_or(QString()));
    programLabel_->setText(hideNames ? QString() : model.programName.value_or(QString()));

    switchMethodButton_->setTitleColor(model.primaryColor);
    // The screen opens on the biometric panel, so the button offers the password; switchMethod
    // exchanges the two titles.
    switchMethodButton_->setTitle(model.usePasswordTitle);
    switchMethodButton_->setHidden(model.switchButtonHidden);
    continueWithBiometricButton_->setTitleColor(model.primaryColor);
    // A first title only: viewWillAppear replaces it with one that names the reader.
    continueWithBiometricButton_->setTitle(model.continueWithFingerprintTitle);
    conventionalLoginButton_->setTitleColor(model.conventionalLoginButtonColor);
    conventionalLoginButton_->setTitle(model.conventionalLoginTitle);
    passwordPromptLabel_->setTextColor(model.primaryColor);
    passwordPromptLabel_->setText(model.passwordPromptTitle);

    // The show/hide button on the right, the lock icon on the left.
    auto* toggle = new ui::Button(QRectF(0, 0, 30, 20));
    // Tapping it turns the field's secure entry on or off; loadView starts the field with it on.
    toggle->setImage(tintedLockImage(u"eye"_qs, model.textFieldPlaceholderColor));
    toggle->addAction(ui::ControlEvent::TouchUpInside, boundTo(field, [field] {
                          field->setSecureTextEntry(!field->isSecureTextEntry());
                      }));
    passwordTextField_->setRightView(toggle);
    passwordTextField_->setLeftView(
        new ui::ImageView(tintedLockImage(u"password_icon"_qs, model.textFieldPlaceholderColor),
                          QRectF(0, 0, 30, 20)));
    passwordTextField_->setTextColor(model.primaryColor);
    passwordTextField_->setTintColor(model.textFieldPlaceholderColor);
    toggle->setTintColor(model.textFieldPlaceholderColor);
    passwordTextField_->setCornerRadius(2.0);
    passwordTextField_->setBorderWidth(1.0);
    passwordTextField_->setBorderColor(model.textFieldBorderColor);
    passwordTextField_->setBackgroundColor(model.textFieldBackgroundColor);
    // From here on the bar appears with the keyboard of this field, as a second way to submit
    // beside the return key.
    passwordTextField_->setInputAccessoryView(accessoryView_);
    ui::TextAttributes placeholder;
    placeholder.foregroundColor = model.textFieldPlaceholderColor;
    passwordTextField_->setAttributedPlaceholder(
        ui::AttributedString(model.passwordFieldPrompt, placeholder));
    passwordTextField_->addAction(ui::ControlEvent::EditingChanged,
                                  boundTo(this, [this] { updateAccessoryView(); }));
    // Answers the field at once, so it cannot be a bound callback, which answers nothing.
    const QPointer<BiometricLoginViewController> self = this;
    // The guarded pointer turns null when the screen is destroyed, so a late return key submits
    // nothing and still gets its answer.
    passwordTextField_->shouldReturn = [self] {
        if (self)
            self->submitPassword();
        return true;
    };

    errorLabel_->setTextColor(model.primaryColor);
    errorIconImageView_->setTintColor(model.primaryColor);
    errorIconImageView_->setImage(tintedLockImage(u"error"_qs, model.primaryColor));
    accessoryView_->setBackgroundColor(model.secondaryColor);
    accessoryView_->setTintColor(ui::Color::white(1));
    accessoryView_->titleLabel()->setText(model.accessoryViewTitle);
    accessoryView_->setDelegate(this, this);
    // Sets the first state of the bar: the field is still empty, so its action starts disabled.
    updateAccessoryView();
}

void BiometricLoginViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Asked at each appearance and not just once at load, so the title and icon follow the reader
    // that is available now. With no reader the title falls back to "Touch ID/Face ID" and the
    // fingerprint icon is used.
    const std::optional<BiometricType> type = currentBiometricType();
    continueWithBiometricButton_->setTitle(
        V341::biometricLoginContinue(type ? rawValue(*type) : u"Touch ID/Face ID"_qs));
    if (type == BiometricType::face) {
        // The fingerprint circles set by configureViews or an earlier appearance would otherwise
        // stay behind the face icon.
        biometricButton_->setBackgroundImage(ui::Image());
        biometricButton_->setImage(tintedLockImage(u"faceIdIcon"_qs, viewModel_.primaryColor));
    } else {
        biometricButton_->setBackgroundImage(
            tintedLockImage(u"fingerprint-circles"_qs, viewModel_.secondaryColor));
        biometricButton_->setImage(tintedLockImage(u"fingerprint"_qs, viewModel_.primaryColor));
    }
    // The check starts without a tap each time the screen is about to appear; the method itself
    // decides whether one may run.
    authenticateIfNeeded();
}

void BiometricLoginViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    // A second appearance with no disappearance between would otherwise register twice and lose
    // the first token, leaving an observer that nobody could remove.
    if (foregroundObserver_)
        return;
    // Registered only between viewDidAppear and viewDidDisappear, so a return to the foreground
    // while another screen covers this one starts nothing here.
    foregroundObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::willEnterForegroundNotification, nullptr,
        boundTo(this,
                [this](const foundation::Notification&) { applicationWillEnterForeground(); }));
}

void BiometricLoginViewController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    if (foregroundObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*foregroundObserver_);
    // Emptied so that the next viewDidAppear registers again and the destructor does not remove
    // the same token a second time.
    foregroundObserver_.reset();
}

// Starts a check if there is a current program, biometric login is on for it and no other check is
// running; otherwise it returns without a message. Appearance, the button and the return to the
// foreground all come through here, so they share these conditions.
void BiometricLoginViewController::authenticateIfNeeded() {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (!program || !BiometricModuleController::isBiometricLoginEnabled(*program) || !performAuth_)
        return;
    // Tested before the flag is cleared. Returning after that would leave the flag false with no
    // check under way to set it again, and no later check could start.
    if (!moduleController_)
        return;
    // Cleared before the call, as the verdict may come back during it. Cleared afterwards, it
    // would undo what biometricCheckEnded had just set and block each later check.
    performAuth_ = false;
    // The check holds the screen until it ends, so that its verdict always lands.
    const std::shared_ptr<BiometricLoginViewController> self =
        std::static_pointer_cast<BiometricLoginViewController>(shared_from_this());
    // Whatever the outcome, the verdict has to reach biometricCheckEnded, the one place here that
    // sets performAuth_ again.
    moduleController_->authenticate([self](bool success) { self->biometricCheckEnded(success); });
}

void BiometricLoginViewController::biometricCheckEnded(bool success) {
    // Set first, for failures as well as successes, so that the member can try again. After a
    // failure with a reader present the screen stays on its panel and waits for a tap.
    performAuth_ = true;
    if (success) {
        navigateToTabBar();
        return;
    }
    // A lock the member turned on fails closed: without a reader, the password is the way in.
    if (!isPasswordMode() && !viewModel_.switchButtonHidden && !currentBiometricType())
        switchMethod();
}

void BiometricLoginViewController::switchMethod() {
    // Worked out before the constant is changed, because isPasswordMode reads that constant.
    const bool toPassword = !isPasswordMode();
    ui::AnimationOptions options;
    if (toPassword) {
        // Moves the first panel left by its own laid-out width, which brings the second to x = 0.
        // The panel must have been laid out by then: a width of 0 would leave the constant at 0,
        // which counts as biometric mode.
        biometricContainerLeadingConstraint_->setConstant(
            -biometricContainerView_->frame().width());
        switchMethodButton_->setTitle(viewModel_.useBiometricTitle);
        options.curve = ui::AnimationCurve::EaseOut;
    } else {
        biometricContainerLeadingConstraint_->setConstant(0);
        switchMethodButton_->setTitle(viewModel_.usePasswordTitle);
        // Only the way back to the biometric panel touches the keyboard, since the field it
        // belongs to slides out of view. Going to the password panel does not open it.
        passwordTextField_->resignFirstResponder();
        options.curve = ui::AnimationCurve::EaseIn;
    }
    ui::View* const root = view();
    // Changing the constant only marks the new position; the layout pass inside the animation is
    // what makes the panels slide and not jump. The button's title has already changed by then.
    ui::animate(Constants::animationDuration, 0, options,
                boundTo(root, [root] { root->layoutIfNeeded(); }));
}

void BiometricLoginViewController::updateAccessoryView() {
    // The same blank test as in submitPassword, so the bar's action is enabled just when a tap
    // would send something. A password of spaces alone counts as blank.
    accessoryView_->setEnabled(
        !StringZR::trimWhiteSpaceNewline(passwordTextField_->text()).isEmpty());
}

void BiometricLoginViewController::didTapAccessoryAction(ActionKeyboardAccessoryView*) {
    submitPassword();
}

void BiometricLoginViewController::submitPassword() {
    // Blank input is never sent; a password itself is sent exactly as typed.
    const QString password = passwordTextField_->text();
    // The return key does not depend on the bar being enabled, so blank text can still arrive
    // here.
    if (StringZR::trimWhiteSpaceNewline(password).isEmpty() || !moduleController_)
        return;
    // The message of the last attempt goes before the new one starts, so that an old error is not
    // taken for the new answer.
    hideError();
    // Bound to the screen, whereas the biometric check holds a strong pointer to it: a password
    // request does not keep the screen alive.
    moduleController_->validatePassword(
        password, boundTo(this, [this](bool success, const std::optional<ZRAPIError>& error) {
            passwordChecked(success, error);
        }));
    // Puts the keyboard away while the answer is awaited. The text stays in the field, so a
    // mistyped password can be corrected.
    passwordTextField_->resignFirstResponder();
}

// There are four outcomes: success opens the tab bar, a failure without an error changes nothing
// on the screen, an ended session signs the member out, and other errors show their title below
// the field.
void BiometricLoginViewController::passwordChecked(bool success,
                                                   const std::optional<ZRAPIError>& error) {
    if (success) {
        navigateToTabBar();
        return;
    }
    if (!error)
        return;
    if (error->code() == sessionEndedCode) {
        // This error goes to the shared alert and not to the label below the field, because
        // signing out follows at once and the label belongs to this screen.
        ZRStatusAlertController::shared().showError(error);
        signOut(LogoutReason::apiFailure);
        return;
    }
    showError(error->title());
}

// The text is set while the view is transparent. The view is then unhidden inside the animation,
// and the completion makes it opaque. That last step is needed after each hideError, which leaves
// the alpha at 0.
void BiometricLoginViewController::showError(const QString& message) {
    errorView_->setAlpha(0);
    errorLabel_->setText(message);
    ui::View* const error = errorView_;
    ui::animate(Constants::animationDuration, boundTo(error, [error] { error->setHidden(false); }),
                boundTo(error, [error](bool) { error->setAlpha(1); }));
}

void BiometricLoginViewController::hideError() {
    // With no error in view there is nothing to fade, so a first attempt starts no animation.
    if (errorView_->isHidden())
        return;
    // Makes the message vanish at once; the animation that follows only hides the view itself.
    errorView_->setAlpha(0);
    ui::View* const error = errorView_;
    ui::animate(Constants::animationDuration, boundTo(error, [error] { error->setHidden(true); }));
}

// Without a current program, or with biometric login off for it, no check is asked for and the tab
// bar opens. This differs from authenticateIfNeeded, which just returns in those cases and leaves
// the screen as it is.
void BiometricLoginViewController::applicationWillEnterForeground() {
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    if (program && BiometricModuleController::isBiometricLoginEnabled(*program))
        authenticateIfNeeded();
    else
        navigateToTabBar();
}

// Gives up both ways of unlocking: the member is signed out, with a reason that sets this apart
// from the sign-out in passwordChecked.
void BiometricLoginViewController::conventionalLoginButtonTapped() {
    signOut(LogoutReason::userAction);
}

// The router is locked for the length of the call only. If it is already gone, nothing happens.
void BiometricLoginViewController::signOut(LogoutReason reason) const {
    if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter_.lock())
        router->screenServices().signOut(reason);
}

// The common way out for a passed biometric check, an accepted password and a return to the
// foreground that needs no check. Like signOut, it does nothing once the router is gone.
void BiometricLoginViewController::navigateToTabBar() {
    if (const std::shared_ptr<ApplicationRouterProtocol> router = applicationRouter_.lock())
        router->navigate(ApplicationRouterDestination::tabBar);
}

} // namespace ferrolin
