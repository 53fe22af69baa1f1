/*
 * Builds the sign-in screen around the views of its base class and switches between the e-mail
 * form and the single-sign-on view. viewDidLoad runs setupCanvas, which ends in setupStageViews;
 * both forms then stay in the view tree, and showStageModel changes only which of them is hidden.
 * Taps arrive through the delegate methods, which pass submissions and stage changes on to the
 * module controller. That controller also holds the flow, the colours and the typed credentials,
 * so this screen can be replaced without losing them.
 */
#include "Modules/Login/ZRLoginLandingScreenController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/StringZR.h"
#include "Extensions/V302.h"
#include "Lib/ZRAnalytics.h"
#include "Modules/Login/LoginLinks.h"
#include "Modules/Login/ZRLoginModuleController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

namespace ferrolin {

void ZRLoginLandingScreenController::viewDidLoad() {
    ZRLoginBaseScreenController::viewDidLoad();
    setupCanvas();
    ZRAnalytics::shared()->track(u"landing_display"_qs, u"signin_joinnow"_qs, std::nullopt);
}

void ZRLoginLandingScreenController::setupCanvas() {
    // The rest of the method dereferences flowModel_ without a further check, so a missing model
    // or scroll view ends the process here.
    if (!flowModel_)
        qFatal("The login landing screen needs its stage");
    if (!scrollView_)
        qFatal("The login landing screen needs its scroll view");
    ZRLoginModuleController* module = moduleController();
    // This reference is reached through flowModel_, a pointer that setupStageViews can replace by
    // way of showStageModel. Read the canvas before that call, not after it.
    const ZRLoginCanvas& canvas = *flowModel_->canvas;
    if (brandLabel_) {
        brandLabel_->setText(canvas.header);
        brandLabel_->setAdjustsFontSizeToFitWidth(true);
        brandLabel_->setTextColor(module->programPrimaryColor);
    }
    if (programLabel_) {
        programLabel_->setText(canvas.description);
        programLabel_->setAdjustsFontSizeToFitWidth(true);
        programLabel_->setTextColor(module->programPrimaryColor);
    }
    // The module shown straight over the root has nothing to go back to. The root belongs to
    // the application above this module, so it is known by its class name.
    ui::ViewController* presenter = module->presentingViewController();
    // Both conditions must hold for the button to be hidden: the presenter is the root, and what
    // it presents is this very module. Without a presenter the button stays visible.
    backButton_->setHidden(presenter && presenter->inherits("ferrolin::RootViewController") &&
                           presenter->presentedViewController() == module);

    guestAccessView_ = new GuestAccessView();
    contentView_->addSubview(guestAccessView_);
    guestAccessView_->setDelegate(this, this);
    guestAccessView_->setViewModel(GuestAccessViewModel(*flowModel_, module->programPrimaryColor));
    // The height is copied from the back button's frame as a constant, so a later change of that
    // button is not followed. The width follows the label: a label 90 wide gives a row of 90 * 1 +
    // 30 = 120.
    ui::LayoutConstraint::activate({
        guestAccessView_->topAnchor().constraintEqualTo(contentView_->topAnchor()),
        guestAccessView_->trailingAnchor().constraintEqualTo(contentView_->trailingAnchor()),
        guestAccessView_->heightAnchor().constraintEqualToConstant(backButton_->frame().height()),
        guestAccessView_->widthAnchor().constraintEqualTo(guestAccessView_->label()->widthAnchor(),
                                                          1, Constants::guestRowExtraWidth),
    });
    setupStageViews();
}

void ZRLoginLandingScreenController::setupStageViews() {
    ZRLoginModuleController* module = moduleController();
    const std::shared_ptr<ZRLoginFlow> flow = module->flow;
    // Without a flow the header and the guest row remain, while the form and options bar pointers
    // stay null.
    if (!flow)
        return;
    const ui::Color primary = module->programPrimaryColor;
    const ui::Color secondary = module->programSecondaryColor;

    loginEmailView_ = new LoginEmailView(this, this);
    const std::shared_ptr<const ZRLoginFlowModel> signIn =
        flow->stageModel(ZRLoginFlowStage::signIn);
    // A flow without this stage still gets the view, only with no view model, because the options
    // bar is laid out against it further down.
    loginEmailView_->setViewModel(signIn ? LoginEmailViewModel::make(*signIn, primary, secondary)
                                         : std::nullopt);
    contentView_->addSubview(loginEmailView_);
    ui::LayoutConstraint::activate({
        loginEmailView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(),
                                                        Constants::formInset),
        loginEmailView_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(),
                                                         -Constants::formInset),
        loginEmailView_->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor()),
    });

    ssoView_ = new LoginSSOView();
    ssoView_->setDelegate(this, this);
    const std::shared_ptr<const ZRLoginFlowModel> sso =
        flow->stageModel(ZRLoginFlowStage::ssoLogin);
    ssoView_->setViewModel(sso ? LoginSSOViewModel::make(*sso, primary, secondary) : std::nullopt);
    contentView_->addSubview(ssoView_);
    // It sits on the same edges as the e-mail form, so only one of them may show. If no stage is
    // found at the end of this method, the e-mail form is the one left visible.
    ssoView_->setHidden(true);
    ui::LayoutConstraint::activate({
        ssoView_->leftAnchor().constraintEqualTo(contentView_->leftAnchor(), Constants::formInset),
        ssoView_->rightAnchor().constraintEqualTo(contentView_->rightAnchor(),
                                                  -Constants::formInset),
        ssoView_->bottomAnchor().constraintEqualTo(contentView_->bottomAnchor()),
    });

    loginOptionsBar_ = new LoginOptionsBar();
    loginOptionsBar_->setModel(LoginOptionsBarModel(flow->canvas->pills));
    loginOptionsBar_->applyColor(primary);
    loginOptionsBar_->addTarget(ui::ControlEvent::ValueChanged,
                                boundTo(this, [this] { loginOptionsChanged(); }));
    contentView_->addSubview(loginOptionsBar_);
    // These constraints refer to the e-mail form even while the single-sign-on view is showing, so
    // that form has to stay in the view tree when hidden.
    ui::LayoutConstraint::activate({
        loginOptionsBar_->bottomAnchor().constraintEqualTo(loginEmailView_->topAnchor(),
                                                           -Constants::optionsBarGap),
        loginOptionsBar_->widthAnchor().constraintEqualTo(loginEmailView_->widthAnchor()),
        loginOptionsBar_->centerXAnchor().constraintEqualTo(loginEmailView_->centerXAnchor()),
    });

    // Filled before the first showStageModel call below, which finds the views only through this
    // map.
    stageSubviews_[ZRLoginFlowStage::signIn] = loginEmailView_.data();
    stageSubviews_[ZRLoginFlowStage::ssoLogin] = ssoView_.data();

    // A pill refers weakly to its stage, so lock() gives null once nothing else owns the stage.
    // The flow's default stage then takes over; if that is missing too, flowModel_ and the visible
    // form stay as they are.
    const std::shared_ptr<ZRLoginOptionPill> selected = loginOptionsBar_->selectedOption();
    if (const std::shared_ptr<const ZRLoginFlowModel> destination =
            selected ? selected->destination.lock() : nullptr)
        showStageModel(destination);
    else if (const std::shared_ptr<const ZRLoginFlowModel> fallback = flow->defaultStageModel())
        showStageModel(fallback);
}

void ZRLoginLandingScreenController::showStageModel(
    const std::shared_ptr<const ZRLoginFlowModel>& model) {
    // Hiding all views first leaves at most one visible, whichever was shown before. A view that
    // has been destroyed reads as null and is skipped.
    for (auto& [stage, view] : stageSubviews_) {
        if (view)
            view->setHidden(true);
    }
    const auto shown = stageSubviews_.find(model->stage);
    if (shown != stageSubviews_.end() && shown->second)
        shown->second->setHidden(false);
    // Only this screen's model changes. The module's currentFlowModel is not touched here, so its
    // back() and submit() keep working with the stage that presentStage put up.
    flowModel_ = model;
}

void ZRLoginLandingScreenController::loginOptionsChanged() {
    const std::shared_ptr<ZRLoginOptionPill> selected = loginOptionsBar_->selectedOption();
    const std::shared_ptr<const ZRLoginFlowModel> destination =
        selected ? selected->destination.lock() : nullptr;
    // An option that leads nowhere leaves the present form and the text typed in it alone.
    if (!destination)
        return;
    // Editing ends first, because the field being edited may belong to the form that is about to
    // be hidden.
    view()->endEditing();
    showStageModel(destination);
}

// Stores the typed values in the module, checks them and submits. The module's
// submissionParameters reads email and password from there, so they must be stored before submit;
// they also stay stored when a check below rejects the attempt.
void ZRLoginLandingScreenController::didSubmitSignIn(const ZRButtonModel& button,
                                                     LoginEmailView* form) {
    form->showError(std::nullopt);
    ZRLoginModuleController* module = moduleController();
    // Only the address is trimmed; a password is sent exactly as typed.
    module->email = StringZR::trimWhiteSpaceNewline(form->emailField()->text());
    module->password = form->passwordField()->text();
    if (module->email.isEmpty()) {
        form->showError(V302::blankEmail());
        return;
    }
    // Trimmed for this test only: three spaces count as blank, while " ab " passes and keeps its
    // spaces.
    if (StringZR::trimWhiteSpaceNewline(module->password).isEmpty()) {
        form->showError(V302::blankPassword());
        return;
    }
    // The callback touches nothing but the form, so it is bound to the form: an error that arrives
    // after the form is gone is dropped.
    LoginEmailView* const shown = loginEmailView_;
    module->submit(button, boundTo(shown, [shown](const ZRAPIError& error) {
                       shown->showError(error.title());
                   }));
}

void ZRLoginLandingScreenController::didTapForgotPassword(const ZRButtonModel& button,
                                                          LoginEmailView*) {
    moduleController()->navigate(button);
}

void ZRLoginLandingScreenController::didTapCreateAccount(const ZRButtonModel& button,
                                                         LoginEmailView*) {
    moduleController()->navigate(button);
}

// A guest error goes to handleError, which shows an alert and navigates to the root, instead of
// appearing in the e-mail form. Binding to the module keeps that working when this screen is
// replaced while the request runs.
void ZRLoginLandingScreenController::didTapGuestAccess(const ZRButtonModel& button) {
    ZRLoginModuleController* const module = moduleController();
    module->submit(
        button, boundTo(module, [module](const ZRAPIError& error) { module->handleError(error); }));
}

void ZRLoginLandingScreenController::didTapSsoButton(const ZRButtonModel& button) {
    if (!button.endpoint || button.endpoint->isEmpty())
        return;
    // Strict parsing refuses a malformed endpoint instead of repairing it, and the tap then does
    // nothing, just as with an absent or empty endpoint.
    const QUrl url(*button.endpoint, QUrl::StrictMode);
    if (url.isValid())
        moduleController()->openSingleSignOn(url);
}

bool ZRLoginLandingScreenController::textViewShouldInteractWith(TermsTextView*, const QUrl& url) {
    LoginLinks::presentTermsLink(this, url);
    // False keeps the text view from following the link as well, since presentTermsLink has
    // already dealt with it.
    return false;
}

} // namespace ferrolin
