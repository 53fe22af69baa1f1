// The program chooser's navigation stack: no navigation bar, a full-screen background behind
// every screen, cross-fading pushes and pops, and the few presentation services the flow
// needs: the modal spinner, the assets downloading screen and the bottom error banner.
#pragma once

#include "Modules/Multitenant/AssetsDownloading/AssetsDownloadingViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <memory>

namespace ferrolin {

class MultitenantController;

class MultitenantNavigationController : public ui::NavigationController,
                                        public ui::NavigationControllerDelegate {
    Q_OBJECT
public:
    explicit MultitenantNavigationController(std::shared_ptr<MultitenantController> controller);
    ~MultitenantNavigationController() override;

    const std::shared_ptr<MultitenantController>& controller() const { return controller_; }
    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    AssetsDownloadingViewController* assetsDownloadingViewController() const {
        return assetsDownloadingViewController_;
    }

    bool prefersStatusBarHidden() const override { return true; }
    void viewDidLoad() override;
    void setupConstraints();

    void showSpinner();
    void hideSpinner();
    /// Presents the assets screen, or plays its animation again when it is up.
    void showAssetsDownloading();
    void hideAssetsDownloading();
    /// The error (an API error, or any other by its description) in the bottom banner, with
    /// Retry when `retry` is given; an assets screen that is up pauses its animation.
    void showError(std::exception_ptr error, std::function<void()> retry = nullptr);

    std::shared_ptr<ui::AnimatedTransitioning>
    animationController(ui::NavigationController& navigation, bool push, ui::ViewController* from,
                        ui::ViewController* to) override;

private:
    std::shared_ptr<MultitenantController> controller_;
    QPointer<ui::ImageView> backgroundImageView_;
    std::weak_ptr<ui::ViewController> assetsDownloadingScreen_;
    QPointer<AssetsDownloadingViewController> assetsDownloadingViewController_;
};

} // namespace ferrolin
