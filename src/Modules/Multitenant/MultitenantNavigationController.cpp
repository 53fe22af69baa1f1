/*
 * Hosts the chooser's screens over one shared background and shows the flow's waiting and error
 * states. The background is made in the constructor but joins the view tree in viewDidLoad. The
 * assets screen is tracked through a weak reference, which showAssetsDownloading sets,
 * hideAssetsDownloading clears and showError consults to decide whether an animation needs
 * pausing.
 */
#include "Modules/Multitenant/MultitenantNavigationController.h"

#include "Models/ZRAPIError.h"
#include "Modules/Multitenant/AssetsDownloading/AssetsDownloadingViewController.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantCrossfadeAnimationController.h"
#include "Modules/Multitenant/MultitenantFlowArt.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

MultitenantNavigationController::MultitenantNavigationController(
    std::shared_ptr<MultitenantController> controller)
    : controller_(std::move(controller)) {
    backgroundImageView_ = MultitenantFlowArt::makeBackgroundImageView();
    setNavigationBarHidden(true, false);
}

// A background with a parent is deleted by that parent; one without, as when the view was never
// loaded, has to be deleted here.
MultitenantNavigationController::~MultitenantNavigationController() {
    if (backgroundImageView_ && !backgroundImageView_->parent())
        delete backgroundImageView_;
}

void MultitenantNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    // Its own delegate; the navigation controller holds delegates weakly.
    setDelegate(std::shared_ptr<ui::NavigationControllerDelegate>(shared_from_this(), this));
    // Index 0 keeps the background behind the screens' views.
    view()->insertSubview(backgroundImageView_, 0);
    setupConstraints();
}

void MultitenantNavigationController::setupConstraints() {
    MultitenantFlowArt::pinToEdges(backgroundImageView_, view());
}

void MultitenantNavigationController::showSpinner() {
    ZRSpinner::sharedInstance().show();
}

void MultitenantNavigationController::hideSpinner() {
    ZRSpinner::sharedInstance().dismiss();
}

void MultitenantNavigationController::showAssetsDownloading() {
    // Being alive is not enough: a dismissed screen may still be held somewhere, so it counts as
    // up only while something presents it.
    if (const std::shared_ptr<ui::ViewController> shown = assetsDownloadingScreen_.lock();
        shown && shown->presentingViewController()) {
        assetsDownloadingViewController_->playAnimation();
        return;
    }
    auto screen = std::make_shared<AssetsDownloadingViewController>();
    assetsDownloadingScreen_ = screen;
    assetsDownloadingViewController_ = screen.get();
    present(screen, true);
}

void MultitenantNavigationController::hideAssetsDownloading() {
    const std::shared_ptr<ui::ViewController> shown = assetsDownloadingScreen_.lock();
    if (shown && shown->presentingViewController())
        shown->dismiss(true);
    // Forgetting the screen at once makes the next show build a new one and keeps showError from
    // pausing one that is on its way out.
    assetsDownloadingScreen_.reset();
}

void MultitenantNavigationController::showError(std::exception_ptr error,
                                                std::function<void()> retry) {
    std::optional<ZRAPIError> apiError;
    // Rethrowing is the way to get at the type inside an exception_ptr. An API error is kept as it
    // is, other exceptions are reduced to their what() text, and a null pointer leaves apiError
    // empty.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const ZRAPIError& thrown) {
        apiError = thrown;
    } catch (const std::exception& thrown) {
        apiError = ZRAPIError(QString::fromUtf8(thrown.what()));
    } catch (...) {
        apiError = ZRAPIError(u"Unknown error"_qs);
    }
    ZRStatusAlertController::shared().showBottomAlert(apiError, std::move(retry));
    if (!assetsDownloadingScreen_.expired() && assetsDownloadingViewController_)
        assetsDownloadingViewController_->pauseAnimation();
}

// Ignores direction and screens, so a push and a pop get the same fade.
std::shared_ptr<ui::AnimatedTransitioning>
MultitenantNavigationController::animationController(ui::NavigationController&, bool,
                                                     ui::ViewController*, ui::ViewController*) {
    return std::make_shared<MultitenantCrossfadeAnimationController>();
}

} // namespace ferrolin
