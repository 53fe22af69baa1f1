/*
 * Builds the registration form from the stage's model and passes what the member submits to the
 * login module. viewDidLoad runs setupForm, which needs the bubble made in buildContent, places
 * the form and, when the second input has rules, links the bubble to it. The form calls back into
 * didSubmitRegistration, which stores the entries in the module, checks for blanks and submits;
 * failures return through showErrorMessage.
 */
#include "Modules/Login/LoginRegisterScreenController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/StringZR.h"
#include "Extensions/V302.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Login/LoginLinks.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

namespace {
constexpr double registerFormInset = 30;
}

void LoginRegisterScreenController::buildContent() {
    requirementsView_ = new ZRRequirementsView();
    contentView_->addSubview(requirementsView_);
}

void LoginRegisterScreenController::viewDidLoad() {
    ZRLoginBaseScreenController::viewDidLoad();
    setupForm();
    ZRLoginModuleController* module = moduleController();
    // Drops any entries the module still holds. The address the form has filled in from the last
    // lookup stays, since it lives in the text field.
    module->email.clear();
    module->password.clear();
}

void LoginRegisterScreenController::viewDidAppear(bool animated) {
    ZRLoginBaseScreenController::viewDidAppear(animated);
    if (loginEmailView_ && !loginEmailView_->emailField()->text().isEmpty())
        loginEmailView_->emailField()->becomeFirstResponder();
}

void LoginRegisterScreenController::setupForm() {
    if (!flowModel_ || !requirementsView_ || !scrollView_)
        qFatal("The registration screen needs its stage, its requirements bubble and its scroll "
               "view");
    ZRLoginModuleController* module = moduleController();
    if (brandLabel_) {
        brandLabel_->setText(flowModel_->canvas->header);
        brandLabel_->setAdjustsFontSizeToFitWidth(true);
        brandLabel_->setTextColor(module->programPrimaryColor);
    }
    if (programLabel_) {
        programLabel_->setText(flowModel_->canvas->description);
        programLabel_->setAdjustsFontSizeToFitWidth(true);
        programLabel_->setTextColor(module->programPrimaryColor);
    }
    requirementsView_->setThemeColor(ui::Color::black());
    // The screen is both the delegate and the object whose lifetime guards that delegate.
    loginEmailView_ = new LoginEmailView(this, this);
    loginEmailView_->setViewModel(LoginEmailViewModel::make(
        *flowModel_, module->programPrimaryColor, module->programSecondaryColor, this, this));
    contentView_->addSubview(loginEmailView_);
    ui::LayoutConstraint::activate({
        loginEmailView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(),
                                                        registerFormInset),
        loginEmailView_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(),
                                                         -registerFormInset),
        loginEmailView_->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor()),
    });
    // Out of the tree until rules are known, so the early returns below leave no empty bubble on
    // screen and the form without a rules view.
    requirementsView_->removeFromSuperview();
    if (flowModel_->inputs.size() < 2)
        return;
    // Index 1 is the second input, which the size check above guarantees; with a single input the
    // method has already returned.
    const QString rules = requirementsText(flowModel_->inputs[1].requirements);
    if (rules.isEmpty())
        return;
    requirementsView_->requirementsLabel()->setText(rules);
    contentView_->addSubview(requirementsView_);
    // Starts invisible; the form fades it in when the password is edited.
    requirementsView_->setAlpha(0);
    ui::LayoutConstraint::activate({
        requirementsView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(),
                                                          registerFormInset),
        requirementsView_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(),
                                                           -registerFormInset),
        requirementsView_->bottomAnchor().constraintEqualTo(
            loginEmailView_->passwordField()->topAnchor()),
    });
    loginEmailView_->setPasswordRulesView(requirementsView_);
}

void LoginRegisterScreenController::showErrorMessage(const std::optional<QString>& message) {
    if (loginEmailView_)
        loginEmailView_->showError(message);
}

void LoginRegisterScreenController::didSubmitRegistration(const ZRButtonModel& button,
                                                          LoginEmailView* form) {
    showErrorMessage(std::nullopt);
    if (ZRRequirementsView* rules = form->passwordRulesView()) {
        ZRRequirementsView* const bubble = rules;
        ui::animate(0.2, boundTo(bubble, [bubble] { bubble->setAlpha(0); }));
    }
    ZRLoginModuleController* module = moduleController();
    // Only the address is trimmed; a password is sent exactly as typed.
    module->email = StringZR::trimWhiteSpaceNewline(form->emailField()->text());
    module->password = form->passwordField()->text();
    if (module->email.isEmpty()) {
        showErrorMessage(V302::blankEmail());
        return;
    }
    // The trimmed copy serves the test only: three spaces count as blank, while " a " goes out
    // with its spaces.
    if (StringZR::trimWhiteSpaceNewline(module->password).isEmpty()) {
        showErrorMessage(V302::blankPassword());
        return;
    }
    // Bound to this screen, since the answer may come after it has gone.
    module->submit(button, boundTo(this, [this](const ZRAPIError& error) {
                       showErrorMessage(error.title());
                   }));
    // Counts attempts, not successes: it is tracked without waiting for the answer, and blank
    // entries have returned above.
    ZRAnalytics::shared()->track(u"register_submit"_qs, std::nullopt, std::nullopt);
}

bool LoginRegisterScreenController::textViewShouldInteractWith(TermsTextView*, const QUrl& url) {
    // The result is ignored because the answer is false either way: the link is handled here, and
    // the text view must not follow it itself.
    LoginLinks::presentTermsLink(this, url);
    return false;
}

} // namespace ferrolin
