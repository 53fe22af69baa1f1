/*
 * Runs a sign-in flow that the service describes: it fetches the flow, shows one stage at a time
 * as a child screen and sends what the member submits. The first load ends in fetchFlow, whose
 * answer passes through flowFetched to presentStage, the place where screens are exchanged.
 * Buttons come back either through navigate, which looks up another stage of the same flow, or
 * through submit, whose answer answerReceived turns into a stage, a session or an error. The stage
 * screens share the flow, the colours and the typed email and password held here.
 */
#include "Modules/Login/ZRLoginModuleController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BrandedImage.h"
#include "Models/BrandingAssetsManager.h"
#include "Modules/Login/LoginRegisterScreenController.h"
#include "Modules/Login/ZRLoginLandingScreenController.h"
#include "Modules/Login/ZRLoginNotificationScreenController.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace ferrolin {

namespace {

/// The program's branding image of `image`, else the app's own.
std::optional<ui::Image> loginBrandedImage(BrandedImage image) {
    return loadBrandedImage(image);
}

// A null screen counts as not being one, since dynamic_cast of a null pointer gives null.
bool isNotificationScreen(const std::shared_ptr<ui::ViewController>& screen) {
    return dynamic_cast<ZRLoginNotificationScreenController*>(screen.get()) != nullptr;
}

} // namespace

// Inside the initialisers the bare name applicationRouter means the parameter, which is later
// moved into the member. flowAPI and authenitcationsAPI therefore have to be declared, and so
// initialised, before that member, or they would read an emptied pointer. `this->program` is
// spelled out for the same reason: the parameter of that name has already been moved from.
ZRLoginModuleController::ZRLoginModuleController(
    std::shared_ptr<ApplicationRouterProtocol> applicationRouter, Program program,
    QString resetPasswordToken)
    : flowAPI(ApplicationRouterProtocol::screenServicesOf(applicationRouter.get())
                  .clients.unversionedClient),
      authenitcationsAPI(
          ApplicationRouterProtocol::screenServicesOf(applicationRouter.get()).clients.v1Client),
      resetPasswordToken(std::move(resetPasswordToken)),
      applicationRouter(std::move(applicationRouter)), program(std::move(program)),
      programPrimaryColor(ColorPalette::programPrimaryColor(this->program.primaryColor)),
      programSecondaryColor(ColorPalette::programSecondaryColor(this->program.secondaryColor)),
      programSplashImage(loginBrandedImage(BrandedImage::splash)),
      programSplashBlurredImage(loginBrandedImage(BrandedImage::splashBlurred)) {
    SessionCache::sharedInstance().setAuthenticationProgram(this->program);
}

ZRLoginModuleController::~ZRLoginModuleController() {
    // A restart that was still waiting for the app to become active would otherwise leave its
    // observer registered.
    stopObservingActivation();
}

void ZRLoginModuleController::viewDidLoad() {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    addBackgroundImage();
}

void ZRLoginModuleController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Paired with viewDidDisappear, which sets it back to false.
    statusBarHidden = true;
}

void ZRLoginModuleController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    if (!fetchFlowOnViewAppear)
        return;
    // Cleared before loading, so that appearing again, for example after a screen above was
    // popped, does not fetch a new flow and replace the stage the member is on.
    fetchFlowOnViewAppear = false;
    firstLoad();
}

void ZRLoginModuleController::viewDidDisappear(bool animated) {
    ui::ViewController::viewDidDisappear(animated);
    statusBarHidden = false;
}

void ZRLoginModuleController::addBackgroundImage() {
    // Without a blurred image an empty one is used, so the view and its constraints exist either
    // way. It is added while the module's view loads, and the stage screens added later lie above
    // it.
    auto* background = new ui::ImageView(programSplashBlurredImage.value_or(ui::Image()));
    background->setContentMode(ui::ContentMode::ScaleAspectFill);
    background->setClipsToBounds(true);
    view()->addSubview(background);
    ui::LayoutConstraint::activate({
        background->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        background->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
        background->topAnchor().constraintEqualTo(view()->topAnchor()),
        background->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
}

void ZRLoginModuleController::firstLoad() {
    const std::optional<BootstrapModel>& bootstrap =
        SessionCache::sharedInstance().bootstrapModel();
    // Without a bootstrap model, or with a multitenant one, the flow is fetched at once. Otherwise
    // the splash image, the blurred image and the flow are loaded strictly one after another. A
    // failed download does not stop the chain; it leaves the image loaded by the constructor in
    // place.
    if (!bootstrap || bootstrap->isMultitenant) {
        fetchFlow();
        return;
    }
    ZRSpinner::sharedInstance().show();
    downloadImage(program.wallpaperImageUrl, boundTo(this, [this](std::optional<ui::Image> splash) {
                      if (splash)
                          programSplashImage = splash;
                      downloadImage(program.blurredWallpaperImageUrl,
                                    boundTo(this, [this](std::optional<ui::Image> blurred) {
                                        if (blurred)
                                            programSplashBlurredImage = blurred;
                                        // Ends the spinner shown for the downloads; fetchFlow
                                        // shows and dismisses it for its own request.
                                        ZRSpinner::sharedInstance().dismiss();
                                        fetchFlow();
                                    }));
                  }));
}

// Calls `completion` with an image, or with nothing when there is no request to make, the network
// fails or the data gives a null image. With no request the call happens before this method
// returns, otherwise when the reply finishes, so a caller must cope with both.
void ZRLoginModuleController::downloadImage(
    const std::optional<QUrl>& url, std::function<void(std::optional<ui::Image>)> completion) {
    // The same addresses and time limit as the program's other branding downloads: a server
    // that never answers must not keep the spinner up.
    const std::optional<QNetworkRequest> request =
        BrandingAssetsManager::defaultManager().imageRequest(url);
    if (!request) {
        completion(std::nullopt);
        return;
    }
    // Created at the first real download and owned by the module, so it is destroyed along with
    // it.
    if (!downloads_)
        downloads_ = new QNetworkAccessManager(this);
    QNetworkReply* reply = downloads_->get(*request);
    // Having `this` as context cuts the connection when the module is destroyed; `completion` is
    // then not called.
    QObject::connect(reply, &QNetworkReply::finished, this, [reply, completion] {
        // The reply is the sender of the signal being handled, so it must not be deleted on the
        // spot. The deferred deletion waits for the event loop, which leaves the reply readable in
        // the lines below.
        reply->deleteLater();
        const ui::Image image = reply->error() == QNetworkReply::NoError
                                    ? ui::Image::fromData(reply->readAll())
                                    : ui::Image();
        completion(image.isNull() ? std::nullopt : std::optional<ui::Image>(image));
    });
}

void ZRLoginModuleController::fetchFlow() {
    // One flow request at a time: an ask while one is under way (a restart with a new token)
    // is served by a new request once that one has ended, whose answer is then out of date.
    if (flowRequestInFlight_) {
        flowRequestAgain_ = true;
        return;
    }
    flowRequestInFlight_ = true;
    // A new flow starts with blank credentials, so nothing typed for an earlier flow can go out
    // with a later submission.
    email.clear();
    password.clear();
    ZRSpinner::sharedInstance().show();
    // Noted now, because restart can change resetPasswordToken before the answer arrives, and
    // flowFetchFailed has to know what this request was made with.
    const bool hadToken = !resetPasswordToken.isEmpty();
    // The spinner goes even when the module is gone by then, so the callback is not bound to it.
    const QPointer<ZRLoginModuleController> self = this;
    const auto completion = [self, hadToken](const AuthenticationsAPI::FlowResult& result) {
        if (self) {
            self->flowRequestInFlight_ = false;
            // Say restart is called with token B and then with C while the request for A is
            // running: both calls only set flowRequestAgain_. When A ends, its answer is dropped
            // and a single request goes out with C. flowRequestInFlight_ has to be false by then,
            // or the nested fetchFlow would only set the flag again and return.
            if (self->flowRequestAgain_) {
                self->flowRequestAgain_ = false;
                // This path returns before the dismiss at the end, so it has to match its own
                // show() here; the nested fetchFlow shows the spinner anew.
                ZRSpinner::sharedInstance().dismiss();
                self->fetchFlow();
                return;
            }
            self->flowFetched(result, hadToken);
        }
        ZRSpinner::sharedInstance().dismiss();
    };
    if (resetPasswordToken.isEmpty())
        authenitcationsAPI.getLoginFlow(program.programId, completion);
    else
        authenitcationsAPI.getPasswordResetFlow(program.programId, resetPasswordToken, completion);
}

void ZRLoginModuleController::flowFetched(const AuthenticationsAPI::FlowResult& result,
                                          bool hadToken) {
    if (const auto* fetched = std::get_if<std::shared_ptr<ZRLoginFlow>>(&result)) {
        // Stored before presentStage runs, because that method looks its codes up in `flow`.
        flow = *fetched;
        // A flow without a stage to start on is as unusable as no flow.
        if (!presentStage(startingCode))
            flowFetchFailed(ZRAPIError(), hadToken);
        return;
    }
    // A result that holds neither a flow nor an error is still reported as a failure, only without
    // details.
    const auto* error = std::get_if<ZRAPIError>(&result);
    flowFetchFailed(error ? std::optional<ZRAPIError>(*error) : std::nullopt, hadToken);
}

// Chooses between three reactions. As the first screen, the module stays and shows an alert whose
// callback fetches again. Pushed, offline and asked for without a reset token, it goes back to the
// root without an alert. In the remaining cases handleError shows the error and then goes to the
// root, so a member who came by a reset link is told about the failure even when offline.
void ZRLoginModuleController::flowFetchFailed(const std::optional<ZRAPIError>& error,
                                              bool hadToken) {
    // Opened by the root itself, the module would be opened again at once by the root, which
    // asks again: it stays, and asks again only when the member says so.
    if (isFirstScreen()) {
        // A cancelled request gets neither an alert nor a retry.
        if (error && error->cancelled())
            return;
        ZRStatusAlertController::shared().showBottomAlert(error.value_or(ZRAPIError()),
                                                          boundTo(this, [this] { fetchFlow(); }));
        return;
    }
    // Pushed over the screen the program was chosen on: the root waits for the member to
    // choose again.
    if (!hadToken && !isNetworkReachable()) {
        if (applicationRouter)
            applicationRouter->navigate(ApplicationRouterDestination::root, std::nullopt, false);
        return;
    }
    handleError(error);
}

bool ZRLoginModuleController::isFirstScreen() const {
    const ui::NavigationController* navigation = navigationController();
    // True without a navigation controller, with an empty stack or at the bottom of the stack;
    // false once another controller lies beneath this one. The empty() test has to come before
    // front(), which needs at least one element.
    return !navigation || navigation->viewControllers().empty() ||
           navigation->viewControllers().front().get() == this;
}

bool ZRLoginModuleController::isNetworkReachable() const {
    return net::Reachability::isReachable();
}

// Shows the error and gives up the flow by going to the root. A caller that wants to keep the
// member on the current stage has to deal with the error itself, as the e-mail form does through
// its own callback.
void ZRLoginModuleController::handleError(const std::optional<ZRAPIError>& error) {
    ZRStatusAlertController::shared().showError(error);
    if (applicationRouter)
        applicationRouter->navigate(ApplicationRouterDestination::root, std::nullopt, false);
}

std::shared_ptr<ui::ViewController>
ZRLoginModuleController::makeScreen(const std::shared_ptr<const ZRLoginFlowModel>& model) {
    std::shared_ptr<ZRLoginBaseScreenController> screen;
    // The switch names all stages and has no default. A stage added to the enum needs a case here,
    // since otherwise `screen` would still be null when updateFlowModel is called on it. Stages
    // without a screen return null, which presentStage turns into false.
    switch (model->stage) {
    case ZRLoginFlowStage::register_:
        screen = std::make_shared<LoginRegisterScreenController>();
        break;
    case ZRLoginFlowStage::signIn:
    case ZRLoginFlowStage::ssoLogin:
        screen = std::make_shared<ZRLoginLandingScreenController>();
        break;
    case ZRLoginFlowStage::resetPassword:
    case ZRLoginFlowStage::resetPasswordConfirmation:
    case ZRLoginFlowStage::registrationConfirmation:
    case ZRLoginFlowStage::blocked:
    case ZRLoginFlowStage::accountLocked:
    case ZRLoginFlowStage::underReview:
    case ZRLoginFlowStage::setNewPassword:
        screen = std::make_shared<ZRLoginNotificationScreenController>();
        break;
    case ZRLoginFlowStage::landing:
    case ZRLoginFlowStage::organizationLookup:
    case ZRLoginFlowStage::multitenantLanding:
    case ZRLoginFlowStage::undefined:
        return nullptr;
    }
    // Has to come before the first view() call, because loading the landing screen's view without
    // a model ends the process.
    screen->updateFlowModel(model);
    return screen;
}

// presentStage for callers that have no fallback of their own: an unknown code, or a stage without
// a screen, ends in handleError and so at the root.
void ZRLoginModuleController::showStage(const QString& code) {
    if (!presentStage(code))
        handleError(std::nullopt);
}

bool ZRLoginModuleController::presentStage(const QString& code) {
    // With no flow the iterator is only a placeholder of the right type; the test below stops at
    // `!flow` and never compares it.
    const auto found = flow ? flow->stages.find(code) : decltype(flow->stages)::const_iterator();
    if (!flow || found == flow->stages.end())
        return false;
    const std::shared_ptr<const ZRLoginFlowModel> model = found->second;
    // Everything that can fail happens before the first change to the screen. A false result
    // therefore means that the current stage is untouched, and flowFetched and showStage can
    // choose their own way to report it.
    const std::shared_ptr<ui::ViewController> screen = makeScreen(model);
    if (!screen)
        return false;
    const std::shared_ptr<ui::ViewController> old = currentScreenController;
    // First half of letting a child controller go; the second half, removing its view and the
    // controller itself, waits for the end of the animation in animateStageChange.
    if (old)
        old->willMoveToParentViewController(nullptr);
    addChildViewController(screen);
    screen->view()->setFrame(view()->bounds());
    view()->addSubview(screen->view());
    ui::LayoutConstraint::activate({
        screen->view()->leadingAnchor().constraintEqualTo(view()->leadingAnchor()),
        screen->view()->trailingAnchor().constraintEqualTo(view()->trailingAnchor()),
        screen->view()->topAnchor().constraintEqualTo(view()->topAnchor()),
        screen->view()->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    // The first stage has nothing to replace, so its move is completed at once. For later ones
    // animateStageChange does this when the animation ends. The cast also backs the static_cast
    // that method applies to `old`.
    if (!old || !dynamic_cast<ZRLoginBaseScreenController*>(old.get()))
        screen->didMoveToParentViewController(this);
    else
        animateStageChange(old, screen, *model);
    // Updated right away although the animation may still be running, so that another stage change
    // in the meantime starts from the new screen.
    currentScreenController = screen;
    currentFlowModel = model;
    return true;
}

// Exchanges two stage screens in one of four ways, depending on which of them are notification
// screens. Both must derive from ZRLoginBaseScreenController: presentStage tests the old one, and
// makeScreen creates nothing else.
void ZRLoginModuleController::animateStageChange(const std::shared_ptr<ui::ViewController>& old,
                                                 const std::shared_ptr<ui::ViewController>& screen,
                                                 const ZRLoginFlowModel& model) {
    auto* oldScreen = static_cast<ZRLoginBaseScreenController*>(old.get());
    auto* newScreen = static_cast<ZRLoginBaseScreenController*>(screen.get());
    const QSizeF size = ui::Screen::current().size;
    const double width = size.width();
    const double height = size.height();
    // The starting stage comes in from the opposite side, so that it looks like going back. On a
    // screen 390 wide, direction 1 starts the new content at +390 and sends the old to -390;
    // direction -1 swaps the two.
    const double direction = model.code == startingCode ? -1 : 1;
    // The animation blocks run later, so the views are held weakly; `moved` and `fade` skip a view
    // that is absent or has been destroyed.
    const QPointer<ui::View> oldView = old->view();
    const QPointer<ui::View> newView = screen->view();
    const QPointer<ui::View> oldContent = oldScreen->scrollView();
    const QPointer<ui::View> newContent = newScreen->scrollView();
    const QPointer<ui::View> oldImage = oldScreen->imageView();
    const QPointer<ui::View> newImage = newScreen->imageView();
    // Capturing both controllers as shared pointers keeps them alive until the animation ends,
    // even though currentScreenController already points to the new one. Each branch below must
    // hand this callback to its last step, or the old view would stay in the tree.
    const auto completed = boundTo(this, [this, old, screen](bool) {
        screen->didMoveToParentViewController(this);
        old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    });
    const auto moved = [](const QPointer<ui::View>& view, double dx, double dy) {
        if (view)
            view->setTransform(QTransform::fromTranslate(dx, dy));
    };
    const auto fade = [](const QPointer<ui::View>& view, double alpha) {
        if (view)
            view->setAlpha(alpha);
    };
    const bool fromNotification = isNotificationScreen(old);
    const bool toNotification = isNotificationScreen(screen);
    // Between two ordinary screens the contents slide sideways by one screen width while the new
    // view fades in.
    if (!fromNotification && !toNotification) {
        fade(newView, 0);
        moved(newContent, direction * width, 0);
        ui::animate(
            0.25,
            [=] {
                moved(oldContent, -direction * width, 0);
                moved(newContent, 0, 0);
                fade(newView, 1);
            },
            completed);
    } else if (!fromNotification) {
        fade(newImage, 0);
        // The new view lies on top, so its background is cleared to let the old form show through
        // while the notification's content rises from below.
        newView->setBackgroundColor(ui::Color::clear());
        moved(newContent, 0, height);
        ui::animate(
            0.4,
            [=] {
                moved(newContent, 0, 0);
                fade(newImage, 1);
                fade(oldView, 0);
            },
            completed);
    } else if (!toNotification) {
        // The reverse of the case above: the notification's content sinks by one screen height and
        // its image fades while the new form fades in.
        oldView->setBackgroundColor(ui::Color::clear());
        fade(newView, 0);
        ui::animate(
            0.4,
            [=] {
                moved(oldContent, 0, height);
                fade(oldImage, 0);
                fade(newView, 1);
            },
            completed);
    } else {
        // From one notification to another there are three chained steps of 0.08, 0.3 and 0.08, or
        // 0.46 together. The old content first dips by 10, then leaves at the top while the new
        // one rises past its place to -10, and at last the new one settles at 0. On a height of
        // 800 the new content thus goes from 800 to -10 to 0. `completed` belongs to the last step
        // alone, since the old view is needed until then.
        fade(newView, 0);
        moved(newContent, 0, height);
        ui::AnimationOptions easeOut;
        easeOut.curve = ui::AnimationCurve::EaseOut;
        ui::animate(
            0.08, [=] { moved(oldContent, 0, 10); },
            [=](bool) {
                ui::animate(
                    0.3, 0, easeOut,
                    [=] {
                        moved(oldContent, 0, -height);
                        moved(newContent, 0, -10);
                        fade(newView, 1);
                    },
                    [=](bool) {
                        ui::animate(
                            0.08, 0, easeOut,
                            [=] {
                                moved(newContent, 0, 0);
                                fade(oldView, 0);
                            },
                            completed);
                    });
            });
    }
}

void ZRLoginModuleController::navigate(const ZRButtonModel& button) {
    showStage(button.destinationCode);
}

void ZRLoginModuleController::showDefaultStage() {
    // Goes to this fixed code, whereas back() goes to startingCode.
    showStage(u"default"_qs);
}

void ZRLoginModuleController::back() {
    // No history is kept: from any other stage, back leads straight to the starting stage and not
    // to the one seen before. The same path is taken while no stage has been shown; if the flow
    // lacks the starting stage, showStage then ends at the root. Only on the starting stage itself
    // does back leave the module.
    if (!currentFlowModel || currentFlowModel->code != startingCode) {
        showStage(startingCode);
        return;
    }
    if (ui::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
    else
        dismiss(true);
}

// Points the open module at another token and program and fetches their flow. Both values are
// stored before the activation check, so a second restart in the background needs no second
// observer: the one fetch already waiting uses the latest token.
void ZRLoginModuleController::restart(const QString& token, const Program& newProgram) {
    program = newProgram;
    resetPasswordToken = token;
    // flowFetched opens the new flow at this code, so a code set for the earlier flow must not
    // remain.
    startingCode = u"default"_qs;
    if (ui::Application::shared().applicationState() == ui::Application::State::Active) {
        fetchFlow();
        return;
    }
    // One fetch when the app next becomes active; a later activation fetches nothing, so what
    // the member types meanwhile stays.
    if (activationObserver_)
        return;
    activationObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::didBecomeActiveNotification, nullptr,
        boundTo(this, [this](const foundation::Notification&) {
            // Queued, so the observer is not removed from inside its own callback. It is removed
            // before the fetch, which is what limits this to one fetch.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    stopObservingActivation();
                    fetchFlow();
                },
                Qt::QueuedConnection);
        }));
}

void ZRLoginModuleController::stopObservingActivation() {
    if (activationObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*activationObserver_);
    // An empty token makes a repeated call do nothing and lets restart register a new observer.
    activationObserver_.reset();
}

net::RequestParameters ZRLoginModuleController::submissionParameters(const QString& method) const {
    net::RequestParameters parameters{{u"program"_qs, program.programId}, {u"email"_qs, email}};
    // The method is compared without regard to case, so "get" leaves the password out just as
    // "GET" does. The email and the token are sent with either method.
    if (method.toUpper() != u"GET"_qs)
        parameters.append(u"password"_qs, password);
    parameters.append(u"t_and_c"_qs, true);
    parameters.append(u"token"_qs, resetPasswordToken);
    return parameters;
}

// Sends the current credentials to the button's endpoint. Without a current stage, or when the
// button lacks an endpoint or a method, it returns silently: no spinner shows and `onError` is not
// called.
void ZRLoginModuleController::submit(const ZRButtonModel& button, ErrorCallback onError) {
    if (!currentFlowModel)
        return;
    if (!button.endpoint || button.endpoint->isEmpty() || !button.method ||
        button.method->isEmpty())
        return;
    ZRSpinner::sharedInstance().show();
    // Kept for the answer, because answerReceived may move on to another stage, and so change
    // currentFlowModel, before it tracks the success.
    const std::shared_ptr<const ZRLoginFlowModel> submitted = currentFlowModel;
    flowAPI.submit(*button.method, *button.endpoint, submissionParameters(*button.method),
                   [self = QPointer<ZRLoginModuleController>(this), submitted,
                    onError](const ZRLoginAPI::Outcome& outcome) {
                       // The spinner goes even when the module is gone by then.
                       ZRSpinner::sharedInstance().dismiss();
                       // With the module gone the outcome is dropped, and `onError` is not called
                       // either.
                       if (self)
                           self->answerReceived(outcome, submitted, onError);
                   });
}

void ZRLoginModuleController::answerReceived(
    const ZRLoginAPI::Outcome& outcome, const std::shared_ptr<const ZRLoginFlowModel>& submitted,
    const ErrorCallback& onError) {
    if (const auto* response = std::get_if<ZRLoginSuccessResponse>(&outcome)) {
        // A code other than -1 names the next stage by its decimal text: 12 looks up the stage
        // "12". It takes precedence, so a session id in the same answer is not used.
        if (response->code != -1) {
            showStage(QString::number(response->code));
        } else if (!response->sessionID.isEmpty()) {
            SessionCache& session = SessionCache::sharedInstance();
            // If the stored programs lookup was made by email, it is stored again with the address
            // used for this sign-in; its button and input name are kept.
            if (const std::optional<ProgramsListAPIParams>& lookup =
                    session.programsListAPIParams();
                lookup && lookup->inputName == u"email"_qs)
                session.setProgramsListAPIParams(
                    ProgramsListAPIParams(lookup->buttonModel, lookup->inputName, email));
            // The assets outlive this controller: the router replaces it at once.
            const std::optional<ui::Image> splash = programSplashImage;
            const std::optional<ui::Image> blurred = programSplashBlurredImage;
            if (applicationRouter)
                applicationRouter->navigate(
                    ApplicationRouterDestination::signedIn,
                    ApplicationRouterTypedContext{
                        {ApplicationRouterContextKey::program, program},
                        {ApplicationRouterContextKey::sessionId, response->sessionID}},
                    false);
            storeLoginAssets(splash, blurred);
        }
        // Runs for every success response, including one that only led to a further stage, and
        // counts for the stage that was submitted.
        trackStageSuccess(*submitted);
        return;
    }
    if (const auto* error = std::get_if<ZRAPIError>(&outcome)) {
        const QString code = QString::number(error->code());
        // An error code can name a stage as well: 423 shows the stage "423" if the flow has one,
        // and `onError` is then not called. Testing first keeps other codes away from showStage,
        // which would send the member to the root instead of letting the form show the error.
        if (flow && flow->stages.contains(code))
            showStage(code);
        else if (onError)
            onError(*error);
        return;
    }
    // Reached only when the outcome holds neither a response nor an error.
    handleError(std::nullopt);
}

void ZRLoginModuleController::trackSuccess(const ZRLoginFlowModel& stageModel) {
    trackStageSuccess(stageModel);
}

void ZRLoginModuleController::trackStageSuccess(const ZRLoginFlowModel& stageModel) {
    std::optional<QString> event;
    switch (stageModel.stage) {
    case ZRLoginFlowStage::register_:
        event = u"register_success"_qs;
        break;
    case ZRLoginFlowStage::signIn:
        event = u"signin_success"_qs;
        break;
    case ZRLoginFlowStage::resetPassword:
        event = u"forgot_success"_qs;
        break;
    case ZRLoginFlowStage::resetPasswordConfirmation:
        event = u"reset_success"_qs;
        break;
    case ZRLoginFlowStage::registrationConfirmation:
        event = u"confirm_success"_qs;
        break;
    default:
        // Stages without an event of their own, such as ssoLogin and setNewPassword, are only
        // printed, for example as "undefined success sso_login"; the return keeps the empty
        // `event` from being dereferenced below.
        foundation::Console::printLine(u"undefined success "_qs + rawValue(stageModel.stage));
        return;
    }
    ZRAnalytics::shared()->track(*event, std::nullopt, std::nullopt);
}

void ZRLoginModuleController::openSingleSignOn(const QUrl& url) {
    // The flow and the current stage are left as they are; without a router the request to open
    // the address has no effect.
    if (applicationRouter)
        applicationRouter->navigate(
            ApplicationRouterDestination::ssoLogin,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::url, url},
                                          {ApplicationRouterContextKey::program, program}},
            true);
}

void ZRLoginModuleController::storeProgramLoginAssets() {
    storeLoginAssets(programSplashImage, programSplashBlurredImage);
}

void ZRLoginModuleController::storeLoginAssets(const std::optional<ui::Image>& splash,
                                               const std::optional<ui::Image>& blurred) {
    // The two images are stored as a pair or not at all, so a missing one does not lead to half a
    // set being handed over.
    if (!splash || !blurred)
        return;
    // Through the branding queue, so that a sign-out asked for afterwards removes them.
    BrandingAssetsManager::defaultManager().storeImages(
        {{BrandedImage::splash, splash->toQImage()},
         {BrandedImage::splashBlurred, blurred->toQImage()}},
        [](std::exception_ptr failure) {
            // An exception_ptr can be inspected only by rethrowing it. Null means that the images
            // were stored; a failure is printed and does not affect the sign-in.
            try {
                if (failure)
                    std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                foundation::Console::printLine(u"Was not able to store program login assets: "_qs +
                                               QString::fromUtf8(error.what()));
            }
        });
}

} // namespace ferrolin
