/*
 * Shows the branded splash image and chooses the app's next screen from the session. `startUp`
 * takes one of three paths: a signed-in member is refreshed through the migration service, a
 * bootstrap model leads to program selection or a program request, and otherwise the landing
 * screen opens. The two requests end in `memberRefreshed` and `programsLoaded`, which navigate
 * onward or show a banner that can run `startUp` again; a failed authentication signs out instead.
 * The shared spinner goes up before each request and must come down in its completion.
 */
#include "Application/RootViewController.h"

#include "API/ProgramsAPI.h"
#include "API/UserMigrationService.h"
#include "Application/BiometricSensor.h"
#include "Application/ZRLogoutAction.h"
#include "Extensions/BoundToContext.h"
#include "Lib/SessionCache.h"
#include "Models/BrandedImage.h"
#include "Modules/Biometric/BiometricOffer.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

RootViewController::Services RootViewController::Services::shared() {
    return Services{&SessionCache::sharedInstance(), &UserMigrationService::shared(),
                    &ProgramsAPI::shared(), &ZRStatusAlertController::shared(),
                    [](LogoutReason reason) { ZRLogoutAction::logout(reason); }};
}

RootViewController::RootViewController(std::optional<Services> services)
    : services_(std::move(services)) {}

// The shared services are fetched at first use, not in the constructor, so making the screen does
// not create them; services passed in are kept as they are.
RootViewController::Services& RootViewController::services() {
    if (!services_)
        services_ = Services::shared();
    return *services_;
}

void RootViewController::loadView() {
    auto* view = new ui::View(QRectF(QPointF(), ui::Screen::current().size));
    view->setBackgroundColor(ui::Color::white(1));
    backgroundImageView_ = new ui::ImageView(ui::Image(), view->bounds());
    backgroundImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    view->addSubview(backgroundImageView_);
    setView(view);
}

void RootViewController::viewWillLayoutSubviews() {
    // `loadView` sizes the image to the screen; this keeps it filling the view when the view's own
    // size changes.
    if (backgroundImageView_)
        backgroundImageView_->setFrame(view()->bounds());
}

void RootViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Loaded at each appearance, so an image that has changed since the last one shows; without
    // one, an empty image replaces the old.
    if (backgroundImageView_)
        backgroundImageView_->setImage(
            loadBrandedImage(BrandedImage::splash).value_or(ui::Image()));
}

void RootViewController::viewDidAppear(bool animated) {
    ui::ViewController::viewDidAppear(animated);
    if (makeStartupCall_) {
        startUp();
        // Returning to this screen from another one does not start over; the retry and the
        // single-program case call `startUp` directly and do not depend on this flag.
        makeStartupCall_ = false;
    }
}

void RootViewController::navigate(ApplicationRouterDestination destination,
                                  const std::optional<ApplicationRouterTypedContext>& context) {
    if (applicationRouter_)
        applicationRouter_->navigate(destination, context, false);
}

void RootViewController::startUp() {
    SessionCache& session = *services().session;
    // The completions hold the screen weakly: one still queued when the application ends must
    // not take a screen down with the application's event queue.
    const QPointer<RootViewController> self = this;
    // Both are needed: a persisted session without a program falls through to the bootstrap path,
    // where `programsLoaded` may set the program and come back here.
    if (session.hasPersistedSession() && session.program()) {
        ZRSpinner::sharedInstance().show();
        services().userMigration->migrateUser(
            [self](bool success, const std::optional<ZRAPIError>& error) {
                if (self)
                    self->memberRefreshed(success, error);
                else
                    ZRSpinner::sharedInstance().dismiss();
            });
        return;
    }
    if (const std::optional<BootstrapModel>& bootstrap = session.bootstrapModel()) {
        // Program selection opens without a request; only an app that is not multitenant fetches
        // its programs here.
        if (bootstrap->isMultitenant) {
            navigate(ApplicationRouterDestination::programSelection);
            return;
        }
        ZRSpinner::sharedInstance().show();
        services().programs->getPrograms([self](const std::optional<QList<Program>>& programs,
                                                const std::optional<ZRAPIError>& error) {
            if (self)
                self->programsLoaded(programs, error);
            else
                ZRSpinner::sharedInstance().dismiss();
        });
        return;
    }
    navigate(ApplicationRouterDestination::landing);
}

bool RootViewController::isAuthenticationFailure(const ZRAPIError& error) {
    // Either sign is enough: an error marked fatal, or status 401. If the error has status 0 but
    // its network error has 401, the answer is true; with neither status the value is -1 and the
    // answer false.
    if (error.isFatal().value_or(false))
        return true;
    // An error body that was no JSON object leaves the status with the session layer's error.
    const int status = error.status() > 0
                           ? error.status()
                           : (error.networkError() ? error.networkError()->statusCode : -1);
    return status == 401;
}

void RootViewController::memberRefreshed(bool success, const std::optional<ZRAPIError>& error) {
    ZRSpinner::sharedInstance().dismiss();
    const SessionCache& session = *services().session;
    if (success) {
        const std::optional<Program>& program = session.program();
        // The order matters: the offer to set up biometrics comes before the biometric login. The
        // login needs both a program that allows it and that program's id among those configured;
        // otherwise the tab bar opens.
        if (BiometricSensor::isAvailable() && BiometricOffer::shouldOfferBiometrics(session))
            navigate(ApplicationRouterDestination::enableBiometrics);
        else if (program && program->biometricAuthEnabled &&
                 session.programIdsWithBiometricsConfigured().contains(program->programId))
            navigate(ApplicationRouterDestination::biometricLogin);
        else
            navigate(ApplicationRouterDestination::tabBar);
        return;
    }
    // A failure that says nothing about the sign-in, such as a lost connection, keeps the session
    // and offers another try. A missing error counts as one of these.
    if (!error || !isAuthenticationFailure(*error)) {
        showRetryBanner(error);
        return;
    }
    services().alerts->showError(error);
    // A failure the service gave as the end of the session has signed out already.
    if (!error->isFatal().value_or(false))
        services().logout(LogoutReason::apiFailure);
}

void RootViewController::programsLoaded(const std::optional<QList<Program>>& programs,
                                        const std::optional<ZRAPIError>& error) {
    ZRSpinner::sharedInstance().dismiss();
    if (!programs) {
        showRetryBanner(error ? *error : ZRAPIError::incorrectResponseError());
        return;
    }
    if (programs->size() == 1) {
        if (services().session->hasPersistedSession()) {
            // Set before `startUp` runs again, because the program is what lets it take the
            // signed-in path instead of requesting the programs once more.
            services().session->setProgram(programs->first());
            startUp();
        } else {
            navigate(ApplicationRouterDestination::login,
                     ApplicationRouterTypedContext{
                         {ApplicationRouterContextKey::program, programs->first()}});
        }
        return;
    }
    navigate(ApplicationRouterDestination::programList,
             ApplicationRouterTypedContext{{ApplicationRouterContextKey::programs, *programs}});
}

void RootViewController::showRetryBanner(const std::optional<ZRAPIError>& error) {
    // The retry repeats the whole of `startUp`, so the session is read afresh and the path may
    // differ from the one that failed.
    services().alerts->showBottomAlert(error, boundTo(this, [this] { startUp(); }));
}

} // namespace ferrolin
