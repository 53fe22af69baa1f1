/*
 * Runs the e-mail and password form shared by the sign-in and registration stages. The constructor
 * creates the controls and wires their events; setViewModel stores the stage's model and has
 * configure swap the lower part and apply texts and colours. Typing decides whether the keyboard
 * bar is enabled; a tap on the bar or Return in the password field leads to submitForm, which
 * picks the delegate interface and button model to call. A delegate may destroy the form during a
 * submit, so code that goes on afterwards checks a QPointer first.
 */
#include "Modules/Login/Views/Email/LoginEmailView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ImageZR.h"
#include "Extensions/StringZR.h"
#include "Lib/SessionCache.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

// Creates the controls of both stages once. The link buttons and the terms text join no view tree
// here; configure adds one side or the other.
LoginEmailView::LoginEmailView(const QRectF& frame)
    : ui::View(frame), errorImageView_(new ui::ImageView(ImageZR::templateNamed(u"error"_qs))),
      errorLabel_(new ui::Label()), accessoryView_(new ActionKeyboardAccessoryView()),
      emailField_(new ZRTwoIconTextField()), passwordField_(new ZRTwoIconTextField()),
      forgotPasswordButton_(new ui::Button()), createAccountButton_(new ui::Button()),
      termsTextView_(new TermsTextView()) {
    errorImageView_->setHidden(true);
    // At the highest priority the icon keeps its natural width, and the message label takes up the
    // rest of the row.
    errorImageView_->setContentHuggingPriority(1000, ui::LayoutAxis::Horizontal);
    errorLabel_->setFont(ui::Font::system(14));
    errorLabel_->setNumberOfLines(0);
    accessoryView_->setTintColor(ui::Color::whiteColor());
    // The bar stands above the keyboard while a field edits; until a field shows it, it
    // belongs to the form, out of sight.
    accessoryView_->setParent(this);
    accessoryView_->setHidden(true);

    emailField_->setKeyboardType(ui::KeyboardType::EmailAddress);
    emailField_->setReturnKeyType(ui::ReturnKeyType::Next);
    emailField_->setCornerRadius(Constants::textFieldCornerRadius);
    emailField_->setBorderWidth(Constants::textFieldBorderWidth);
    // The icons are drawn in the field's tint, the error image in the error colour.
    emailField_->setLeftUserView(new ui::ImageView(ImageZR::templateNamed(u"email_icon"_qs)));

    passwordField_->setSecureTextEntry(true);
    passwordField_->setCornerRadius(Constants::textFieldCornerRadius);
    passwordField_->setBorderWidth(Constants::textFieldBorderWidth);
    passwordField_->setLeftUserView(new ui::ImageView(ImageZR::templateNamed(u"password_icon"_qs)));
    passwordField_->setRightUserView(ZRTwoIconTextField::makeEyeButton());
    passwordField_->setReturnKeyType(ui::ReturnKeyType::Done);

    addSubview(errorImageView_);
    addSubview(errorLabel_);
    addSubview(emailField_);
    addSubview(passwordField_);
    setupConstraints();
    accessoryView_->setDelegate(this, this);

    // The address of the last program lookup by e-mail, so the member need not type it again.
    const std::optional<ProgramsListAPIParams>& lookup =
        SessionCache::sharedInstance().programsListAPIParams();
    // A lookup by another input leaves the field empty, as its query is not an address. The change
    // handler is attached further down, and the bar stays disabled until an edit finds both fields
    // filled.
    emailField_->setText(lookup && lookup->inputName == u"email"_qs ? lookup->queryString
                                                                    : QString());

    for (ZRTwoIconTextField* field : {emailField_, passwordField_}) {
        field->addAction(ui::ControlEvent::EditingChanged, [this] { textFieldDidChange(); });
        field->shouldReturn = [this, field] { return textFieldShouldReturn(field); };
        // Both fields share one bar, so its title and enabled state carry over when the focus
        // moves.
        field->setInputAccessoryView(accessoryView_);
    }
    emailField_->shouldBeginEditing = [this] {
        showError(std::nullopt);
        return true;
    };
    passwordField_->shouldBeginEditing = [this] {
        showError(std::nullopt);
        return true;
    };
    // The rules show while the password is edited, however the field got the caret (a click,
    // Return in the address, or the focus passing on as the screen before went), and come
    // back as soon as the member types again after a submit hid them.
    for (const ui::ControlEvent event :
         {ui::ControlEvent::EditingDidBegin, ui::ControlEvent::EditingChanged})
        passwordField_->addAction(event, [this] { setRulesOpacity(1); });
    passwordField_->addAction(ui::ControlEvent::EditingDidEnd, [this] { setRulesOpacity(0); });
    forgotPasswordButton_->addAction(ui::ControlEvent::TouchUpInside,
                                     [this] { forgotPasswordButtonTapped(); });
    createAccountButton_->addAction(ui::ControlEvent::TouchUpInside,
                                    [this] { createAccountButtonTapped(); });
}

LoginEmailView::LoginEmailView(LoginEmailViewDelegate* delegate, QObject* lifetime)
    : LoginEmailView(QRectF()) {
    setDelegate(delegate, lifetime);
}

void LoginEmailView::setDelegate(LoginEmailViewDelegate* delegate, QObject* lifetime) {
    delegate_ = delegate;
    delegateLifetime_ = lifetime;
}

void LoginEmailView::setupConstraints() {
    // Kept in a member because configure changes its constant: the space below the password field
    // differs by stage.
    passwordBottomConstraint_ = passwordField_->bottomAnchor().constraintEqualTo(
        bottomAnchor(), -Constants::signInBottomSpace);
    // The address field is pulled to emailTop by a low-priority constraint, which yields when the
    // error needs more room. A message 60 high plus the gap of 8 puts the field at least 68 below
    // the top; if emailTop is smaller than that, the form grows.
    ui::LayoutConstraint::activate({
        errorImageView_->leftAnchor().constraintEqualTo(leftAnchor()),
        errorImageView_->topAnchor().constraintEqualTo(errorLabel_->topAnchor(), 2),
        errorLabel_->leftAnchor().constraintEqualTo(errorImageView_->rightAnchor(), 5),
        errorLabel_->rightAnchor().constraintEqualTo(rightAnchor(), -5),
        errorLabel_->bottomAnchor().constraintEqualTo(emailField_->topAnchor(), -8),
        // A message longer than the room above the fields makes the form taller, upwards,
        // rather than running over what stands above it.
        errorLabel_->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
        emailField_->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), Constants::emailTop),
        emailField_->topAnchor()
            .constraintEqualTo(topAnchor(), Constants::emailTop)
            ->withPriority(ui::LayoutPriority::defaultLow),
        emailField_->leftAnchor().constraintEqualTo(leftAnchor()),
        emailField_->rightAnchor().constraintEqualTo(rightAnchor()),
        emailField_->heightAnchor().constraintEqualToConstant(Constants::fieldHeight),
        passwordField_->leftAnchor().constraintEqualTo(leftAnchor()),
        passwordField_->rightAnchor().constraintEqualTo(rightAnchor()),
        passwordField_->heightAnchor().constraintEqualToConstant(Constants::fieldHeight),
        passwordField_->topAnchor().constraintEqualTo(emailField_->bottomAnchor(),
                                                      Constants::fieldSpacing),
        passwordBottomConstraint_,
    });
}

LoginEmailView::~LoginEmailView() {
    // A stage shows either the sign-in links or the terms: the other side is in no view tree,
    // so nothing else would free it.
    for (ui::View* view :
         {static_cast<ui::View*>(termsTextView_), static_cast<ui::View*>(forgotPasswordButton_),
          static_cast<ui::View*>(createAccountButton_)}) {
        // A view that has a superview is left to it; only the detached ones are deleted here.
        if (!view->superview())
            delete view;
    }
}

// Without a model the form keeps its last look, but submitting and the link buttons do nothing,
// because each needs a button model from viewModel_.
void LoginEmailView::setViewModel(const std::optional<LoginEmailViewModel>& viewModel) {
    viewModel_ = viewModel;
    if (viewModel)
        configure(*viewModel);
}

void LoginEmailView::configure(const LoginEmailViewModel& model) {
    // The previous stage's constraints go first: they refer to views that may leave the tree
    // below, and a repeated call would otherwise pile up a second set.
    ui::LayoutConstraint::deactivate(layoutConstraints_);
    layoutConstraints_.clear();
    if (!model.isRegistrationStage) {
        passwordBottomConstraint_->setConstant(-Constants::signInBottomSpace);
        termsTextView_->removeFromSuperview();
        addSubview(forgotPasswordButton_);
        addSubview(createAccountButton_);
        layoutConstraints_ = {
            forgotPasswordButton_->topAnchor().constraintEqualTo(passwordField_->bottomAnchor()),
            forgotPasswordButton_->leftAnchor().constraintEqualTo(passwordField_->leftAnchor()),
            forgotPasswordButton_->heightAnchor().constraintEqualToConstant(
                Constants::linkButtonHeight),
            createAccountButton_->centerXAnchor().constraintEqualTo(centerXAnchor()),
            createAccountButton_->heightAnchor().constraintEqualToConstant(
                Constants::linkButtonHeight),
            createAccountButton_->bottomAnchor().constraintEqualTo(bottomAnchor(),
                                                                   -Constants::createAccountBottom),
        };
    } else {
        passwordBottomConstraint_->setConstant(-Constants::registrationBottomSpace);
        forgotPasswordButton_->removeFromSuperview();
        createAccountButton_->removeFromSuperview();
        addSubview(termsTextView_);
        layoutConstraints_ = {
            termsTextView_->topAnchor().constraintEqualTo(passwordField_->bottomAnchor(),
                                                          Constants::termsTop),
            termsTextView_->bottomAnchor().constraintEqualTo(bottomAnchor(), -5),
            termsTextView_->leftAnchor().constraintEqualTo(leftAnchor(), 1),
            termsTextView_->rightAnchor().constraintEqualTo(rightAnchor(), -1),
        };
    }
    ui::LayoutConstraint::activate(layoutConstraints_);

    accessoryView_->titleLabel()->setText(model.keyboardAccessoryViewText);
    emailField_->setAttributedPlaceholder(model.emailPlaceholderText);
    passwordField_->setAttributedPlaceholder(model.passwordPlaceholderText);
    for (ZRTwoIconTextField* field : {emailField_, passwordField_}) {
        field->setFont(model.textFieldFont);
        field->setTextColor(model.textFieldTextColor);
        // The left icons take this tint, so they match the placeholder text.
        field->setTintColor(model.textFieldPlaceholderColor);
        field->setBackgroundColor(model.textFieldBackgroundColor);
        field->setBorderColor(model.textFieldBorderColor);
    }
    forgotPasswordButton_->setAttributedTitle(model.forgotPasswordText);
    // Without a colour the button keeps the one it had, also from an earlier model.
    if (model.forgotPasswordTextColor)
        forgotPasswordButton_->setTitleColor(*model.forgotPasswordTextColor);
    createAccountButton_->setAttributedTitle(model.createAccountText);
    if (model.createAccountTextColor)
        createAccountButton_->setTitleColor(*model.createAccountTextColor);
    termsTextView_->setDelegate(model.termsDelegate, model.termsDelegateLifetime);
    // When no terms can be made from the text, the text view keeps its earlier content. Otherwise
    // the terms use the field's text colour with an alpha of 0.6.
    if (std::optional<TermsTextViewModel> terms =
            TermsTextViewModel::make(model.termsText, model.textFieldTextColor.withAlpha(0.6)))
        termsTextView_->setModel(terms);
    errorLabel_->setTextColor(model.errorColor);
    errorImageView_->setTintColor(model.errorColor);
    // The eye's action is attached once for the life of the form. Were it added on each configure,
    // two calls would make one tap toggle twice and leave the password as it was.
    if (auto* eye = qobject_cast<ui::Button*>(passwordField_->rightUserView());
        eye && !eyeAttached_) {
        eye->addAction(ui::ControlEvent::TouchUpInside, [this] { toggleSecureTextAction(); });
        eyeAttached_ = true;
    }
    accessoryView_->setBackgroundColor(model.accessoryColor);
}

// Nothing clears the label and hides the icon. An empty text is still a message: the icon then
// shows beside a blank label.
void LoginEmailView::showError(const std::optional<QString>& message) {
    errorLabel_->setText(message.value_or(QString()));
    errorImageView_->setHidden(!message.has_value());
}

void LoginEmailView::textFieldDidChange() {
    // Spaces and line breaks count as blank, so an address with a password of two spaces keeps the
    // bar disabled.
    accessoryView_->setEnabled(!StringZR::trimWhiteSpaceNewline(emailField_->text()).isEmpty() &&
                               !StringZR::trimWhiteSpaceNewline(passwordField_->text()).isEmpty());
}

void LoginEmailView::submitForm() {
    const QPointer<LoginEmailView> self = this;
    // Sign-in is tried first and needs both a delegate of that kind and a sign-in model; if either
    // is missing, registration gets the same test. With neither pair complete the submit does
    // nothing.
    if (auto* signIn = dynamic_cast<LoginEmailViewSignInDelegate*>(delegate());
        signIn && viewModel_ && viewModel_->signInModel) {
        signIn->didSubmitSignIn(*viewModel_->signInModel, this);
        // Nothing of the form is touched after the delegate call, which may have destroyed it.
        return;
    }
    if (auto* registration = dynamic_cast<LoginEmailViewRegisterDelegate*>(delegate());
        registration && viewModel_ && viewModel_->createAccountModel)
        registration->didSubmitRegistration(*viewModel_->createAccountModel, this);
}

void LoginEmailView::didTapAccessoryAction(ActionKeyboardAccessoryView* view) {
    (void)view;
    const QPointer<LoginEmailView> self = this;
    submitForm();
    // The submit may have replaced the screen and freed this form; its fields must not be used
    // then.
    if (!self)
        return;
    emailField_->resignFirstResponder();
    passwordField_->resignFirstResponder();
}

bool LoginEmailView::textFieldShouldReturn(ui::TextField* field) {
    const QPointer<LoginEmailView> self = this;
    field->resignFirstResponder();
    if (field == emailField_) {
        passwordField_->becomeFirstResponder();
    } else if (field == passwordField_) {
        // Return submits without asking whether the bar is enabled, so the delegate has to handle
        // blank entries itself, as the registration screen does.
        submitForm();
        if (self)
            setRulesOpacity(0);
    }
    return true;
}

void LoginEmailView::setRulesOpacity(double opacity) {
    // Stages without rules set no bubble, yet the password events still arrive here.
    if (!passwordRulesView_)
        return;
    ZRRequirementsView* const rules = passwordRulesView_;
    // Bound to the bubble, so an animation step that runs after it is gone does not touch it.
    ui::animate(0.2, boundTo(rules, [rules, opacity] { rules->setAlpha(opacity); }));
}

void LoginEmailView::toggleSecureTextAction() {
    passwordField_->setSecureTextEntry(!passwordField_->isSecureTextEntry());
}

void LoginEmailView::forgotPasswordButtonTapped() {
    if (auto* signIn = dynamic_cast<LoginEmailViewSignInDelegate*>(delegate());
        signIn && viewModel_ && viewModel_->forgotPasswordModel)
        signIn->didTapForgotPassword(*viewModel_->forgotPasswordModel, this);
}

void LoginEmailView::createAccountButtonTapped() {
    // On the sign-in stage createAccountModel is the link to registration; on the registration
    // stage submitForm sends the same field as the submit button.
    if (auto* signIn = dynamic_cast<LoginEmailViewSignInDelegate*>(delegate());
        signIn && viewModel_ && viewModel_->createAccountModel)
        signIn->didTapCreateAccount(*viewModel_->createAccountModel, this);
}

} // namespace ferrolin
