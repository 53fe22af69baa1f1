/*
 * Trades the token in a confirmation link for a session. viewDidLoad either calls
 * startConfirmation directly or leaves that to an activation observer. startConfirmation drops the
 * observer, sets started_ and sends the token; the answer goes to confirmed, which navigates or
 * closes the screen. If the controller has been destroyed by then, the callback itself shows the
 * banner or the error and nothing navigates.
 */
#include "Modules/Login/ZRLoginEmailConfirmationViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V302.h"
#include "Routing/DeeplinkDetector.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "Views/ZRStatusBarAlertView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Application.h"

namespace ferrolin {

namespace {

/// The sign-in banner; the key window holds it while it shows.
void showSignedInBanner() {
    // A QPointer turns null when its view is destroyed, so repeated calls share one banner and a
    // new one is built only after the old one is gone.
    static QPointer<ZRStatusBarAlertView> banner;
    if (!banner)
        banner = new ZRStatusBarAlertView(V302::successfulSignIn(),
                                          ui::Font::system(12, ui::Font::Weight::Medium),
                                          ColorPalette::successGreen, nullptr, 20);
    banner->show(0.4, 2.0);
}

} // namespace

// applicationRouter is declared before authenticationsAPI, so the member is already filled when
// the client is taken from it; the parameter `router` has been moved from by then.
ZRLoginEmailConfirmationViewController::ZRLoginEmailConfirmationViewController(
    const QUrl& confirmationURL, Program program, std::shared_ptr<ApplicationRouterProtocol> router)
    : token(DeeplinkDetector::lastPathComponent(confirmationURL)),
      applicationRouter(std::move(router)),
      authenticationsAPI(
          ApplicationRouterProtocol::screenServicesOf(applicationRouter.get()).clients.v1Client),
      program(std::move(program)) {}

ZRLoginEmailConfirmationViewController::~ZRLoginEmailConfirmationViewController() {
    stopObservingActivation();
}

void ZRLoginEmailConfirmationViewController::viewDidLoad() {
    view()->setBackgroundColor(ui::Color::white(0.9254901960784314));
    if (ui::Application::shared().applicationState() == ui::Application::State::Active) {
        startConfirmation();
        return;
    }
    activationObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        ui::Application::didBecomeActiveNotification, nullptr,
        boundTo(this, [this](const foundation::Notification&) {
            // Queued, so that startConfirmation, which removes the observer, does not do so from
            // inside the observer's own callback.
            QMetaObject::invokeMethod(
                this, [this] { startConfirmation(); }, Qt::QueuedConnection);
        }));
}

void ZRLoginEmailConfirmationViewController::stopObservingActivation() {
    if (activationObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(*activationObserver_);
    activationObserver_.reset();
}

void ZRLoginEmailConfirmationViewController::startConfirmation() {
    // A token is confirmed once; later activations send nothing.
    stopObservingActivation();
    // Covers a second direct call, and two activations that each queued a call before the observer
    // was removed.
    if (started_)
        return;
    started_ = true;
    ZRSpinner::sharedInstance().show();
    // The answer is shown even when the screen is gone by then, so the callback is not bound to it.
    const QPointer<ZRLoginEmailConfirmationViewController> self = this;
    authenticationsAPI.confirmEmail(program.programId, token,
                                    [self](const std::optional<ZRLoginSuccessResponse>& response,
                                           const std::optional<ZRAPIError>& error) {
                                        if (self) {
                                            self->confirmed(response, error);
                                        } else if (!response || response->sessionID.isEmpty()) {
                                            ZRStatusAlertController::shared().showError(error);
                                        } else {
                                            showSignedInBanner();
                                        }
                                        // Outside the branches, so the show() in startConfirmation
                                        // is matched on all three paths.
                                        ZRSpinner::sharedInstance().dismiss();
                                    });
}

void ZRLoginEmailConfirmationViewController::confirmed(
    const std::optional<ZRLoginSuccessResponse>& response, const std::optional<ZRAPIError>& error) {
    // Success needs a response and a non-empty session id. A response with an empty id falls
    // through to showError without any error details, since `error` is passed on only when no
    // response came.
    if (response && !response->sessionID.isEmpty()) {
        showSignedInBanner();
        applicationRouter->navigate(
            ApplicationRouterDestination::signedIn,
            ApplicationRouterTypedContext{
                {ApplicationRouterContextKey::program, program},
                {ApplicationRouterContextKey::sessionId, response->sessionID}},
            false);
        return;
    }
    // An answer without a session signs nobody in.
    ZRStatusAlertController::shared().showError(response ? std::nullopt : error);
    dismiss(false);
}

} // namespace ferrolin
