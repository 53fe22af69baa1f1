// Covers the program chooser while a chosen program's branding images download: the chooser's
// background full screen and the looping loading dots in the middle, which fade in when they
// play and out when they pause.
#pragma once

#include "Views/LottieAnimationView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace ferrolin {

class AssetsDownloadingViewController : public ui::ViewController {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double animationWidth = 188.5;
        static constexpr double animationHeight = 208;
        static constexpr double fadeDuration = 0.2;
        static constexpr const char* animationName = "loading-dots";
    };

    AssetsDownloadingViewController();
    ~AssetsDownloadingViewController() override;

    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    LottieAnimationView* animationView() const { return animationView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setupConstraints();
    void pauseAnimation();
    void playAnimation();

private:
    // Built with the screen, before its view loads; owned by the view once added to it.
    QPointer<ui::ImageView> backgroundImageView_;
    QPointer<LottieAnimationView> animationView_;
};

} // namespace ferrolin
