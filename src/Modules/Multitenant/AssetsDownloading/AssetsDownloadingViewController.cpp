/*
 * Builds a background and a looping animation before the view exists, then adds and constrains
 * them when it loads. Each appearance starts playback, and playing and pausing fade the same view
 * in and out. Until the views are added, this object has to delete them itself.
 */
#include "Modules/Multitenant/AssetsDownloading/AssetsDownloadingViewController.h"

#include "Extensions/BoundToContext.h"
#include "Modules/Multitenant/MultitenantFlowArt.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

AssetsDownloadingViewController::AssetsDownloadingViewController() {
    backgroundImageView_ = MultitenantFlowArt::makeBackgroundImageView();
    animationView_ = new LottieAnimationView(QString::fromLatin1(Constants::animationName));
    animationView_->setLoops(true);
    // Starts transparent, so the first playAnimation has something to fade in from.
    animationView_->setAlpha(0);
}

AssetsDownloadingViewController::~AssetsDownloadingViewController() {
    // Views never added to a loaded view have no parent to take them along.
    if (backgroundImageView_ && !backgroundImageView_->parent())
        delete backgroundImageView_;
    if (animationView_ && !animationView_->parent())
        delete animationView_;
}

void AssetsDownloadingViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // The background goes in first so that the dots are drawn above it.
    view()->addSubview(backgroundImageView_);
    view()->addSubview(animationView_);
    // Runs after both views are added, because constraints against the root need them in its
    // hierarchy.
    setupConstraints();
}

void AssetsDownloadingViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    playAnimation();
}

void AssetsDownloadingViewController::setupConstraints() {
    ui::View* root = view();
    MultitenantFlowArt::pinToEdges(backgroundImageView_, root);
    ui::LayoutConstraint::activate({
        animationView_->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
        animationView_->centerYAnchor().constraintEqualTo(root->centerYAnchor()),
        animationView_->widthAnchor().constraintEqualToConstant(Constants::animationWidth),
        animationView_->heightAnchor().constraintEqualToConstant(Constants::animationHeight),
    });
}

// Playback stops at once, so the dots stand still during the 0.2 second fade.
void AssetsDownloadingViewController::pauseAnimation() {
    animationView_->pause();
    // The closure holds a plain pointer to the view and is bound to that view rather than to the
    // screen.
    LottieAnimationView* const dots = animationView_;
    ui::animate(Constants::fadeDuration, boundTo(dots, [dots] { dots->setAlpha(0); }));
}

void AssetsDownloadingViewController::playAnimation() {
    animationView_->play();
    LottieAnimationView* const dots = animationView_;
    ui::animate(Constants::fadeDuration, boundTo(dots, [dots] { dots->setAlpha(1); }));
}

} // namespace ferrolin
