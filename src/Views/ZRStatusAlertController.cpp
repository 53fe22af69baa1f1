#include "Views/ZRStatusAlertController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "Extensions/StringZR.h"
#include "Extensions/V350.h"
#include "Extensions/ZRAnimations.h"

#include "platform/foundation/Console.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

namespace ferrolin {

ZRStatusAlertController& ZRStatusAlertController::shared() {
    // Never released: it outlives the application object, which must not delete its views.
    static ZRStatusAlertController* instance = new ZRStatusAlertController;
    return *instance;
}

ZRStatusAlertController::ZRStatusAlertController(MainQueueScheduler scheduler)
    : scheduler_(std::move(scheduler)), floatingAlertView_(new FloatingAlertView(QRectF())) {}

ZRStatusAlertController::~ZRStatusAlertController() {
    delete floatingAlertView_.data();
}

FloatingAlertView* ZRStatusAlertController::floatingAlertView() {
    if (!floatingAlertView_)
        floatingAlertView_ = new FloatingAlertView(QRectF());
    return floatingAlertView_;
}

void ZRStatusAlertController::showFloatingAlert(const QString& message, double duration) {
    (void)duration; // every toast keeps the same timing
    // A toast taken away with its window (which deletes it) is no longer showing.
    if (floatingAnimating())
        return;
    const auto& windows = ui::Application::shared().windows();
    if (windows.empty())
        return;
    ui::Window* window = windows.back();
    FloatingAlertView* toast = floatingAlertView();
    toast->messageLabel()->setText(message);

    // This desktop's screen is the phone-sized window the toast goes into.
    const QSizeF screen = window->bounds().size();
    using C = Constants;
    toast->setFrame(
        QRectF(C::floatingAlertHorizontalMargin,
               screen.height() - (C::floatingAlertBottomMargin + C::floatingAlertHeight),
               screen.width() - 2 * C::floatingAlertHorizontalMargin, C::floatingAlertHeight));
    window->addSubview(toast);
    window->bringSubviewToFront(toast);
    floatingAnimating_ = true;

    // Fades in, holds until 4.0 s after now, fades out; then the toast leaves its window.
    QPointer<FloatingAlertView> weakToast = toast;
    QPointer<ZRStatusAlertController> self = this;
    ZRAnimations::showAndHide(
        toast, C::animationDuration, C::floatingAlertDisplayTime,
        [weakToast, self] {
            if (weakToast)
                weakToast->removeFromSuperview();
            if (self)
                self->floatingAnimating_ = false;
        },
        scheduler_);
}

QString ZRStatusAlertController::errorMessage(const std::optional<ZRAPIError>& error) {
    // An error's text may come from a page that a proxy or the web app sent in place of an
    // answer: markup, or nothing at all, is never what the member reads.
    if (!error || error->title().trimmed().isEmpty() || StringZR::containsMarkup(error->title()))
        return Localizable::apiErrorDefaultMessage();
    return error->title();
}

void ZRStatusAlertController::showError(const std::optional<ZRAPIError>& error) {
    if (error && error->cancelled())
        return;
    showFloatingAlert(errorMessage(error), Constants::floatingAlertDisplayTime);
}

void ZRStatusAlertController::showBottomAlert(const std::optional<ZRAPIError>& error,
                                              ZRBannerAlertView::RetryHandler retryHandler) {
    if (bottomAnimating_)
        return;
    ui::Window* window = ui::Application::shared().keyWindow();
    if (!window) {
        foundation::Console::printLine(
            u"WARNING: attempt to present alert from bottom without keyWindow!"_qs);
        return;
    }
    bottomAnimating_ = true;

    const bool hasRetry = bool(retryHandler);
    auto* banner = new ZRBannerAlertView(std::move(retryHandler));
    if (error)
        banner->textLabel()->setText(errorMessage(error));
    banner->onRetryPressed = boundTo(this, [this] { bottomAlertGone(); });

    QRectF frame = banner->frame();
    frame.moveTop(window->bounds().height());
    banner->setFrame(frame);
    window->addSubview(banner);
    window->bringSubviewToFront(banner);

    // Parked just below the window, then brought up to its bottom edge by the animation.
    Constraints& constraints = banner->snpConstraints();
    constraints.top = banner->topAnchor().constraintEqualTo(window->bottomAnchor());
    ui::LayoutConstraint::activate({
        banner->leftAnchor().constraintEqualTo(window->leftAnchor()),
        banner->rightAnchor().constraintEqualTo(window->rightAnchor()),
        constraints.top,
    });
    window->layoutIfNeeded();
    constraints.top->setActive(false);
    constraints.bottom = banner->bottomAnchor().constraintEqualTo(window->bottomAnchor());
    constraints.bottom->setActive(true);
    window->setNeedsLayout();

    bottomAlertView_ = banner;
    QPointer<ZRBannerAlertView> weakBanner = banner;
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseIn;
    ui::animate(
        Constants::bottomAlertSlideInDuration, 0, options,
        boundTo(window, [window] { window->layoutIfNeeded(); }),
        boundTo(this, [this, weakBanner, hasRetry](bool) { slideInEnded(weakBanner, hasRetry); }));
}

void ZRStatusAlertController::slideInEnded(const QPointer<ZRBannerAlertView>& banner,
                                           bool hasRetry) {
    // A slide-in cut short still leaves a banner on screen that must end its presentation
    // the usual way; only a banner that is already gone frees the presenter here.
    if (!banner || !banner->superview()) {
        // Unless Retry already freed it and a newer banner holds it.
        if (!bottomAlertView_ || bottomAlertView_ == banner)
            bottomAlertGone();
        return;
    }
    if (hasRetry)
        return;
    banner->hide(Constants::bottomAlertDisplayTime, boundTo(this, [this] { bottomAlertGone(); }));
}

void ZRStatusAlertController::hideBottomAlert() {
    if (!bottomAlertView_)
        return;
    bottomAlertView_->hide(0, boundTo(this, [this] { bottomAlertGone(); }));
}

void ZRStatusAlertController::showSubmissionError(const std::optional<ZRAPIError>& error) {
    showError(error);
}

void ZRStatusAlertController::showSubmissionSuccess() {
    showFloatingAlert(Localizable::userSubmittedAlertSuccess(),
                      Constants::floatingAlertDisplayTime);
}

void ZRStatusAlertController::showVideoUploadStarted() {
    showFloatingAlert(V350::submissionVideoStarted(), Constants::floatingAlertDisplayTime);
}

} // namespace ferrolin
