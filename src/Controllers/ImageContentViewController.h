// An image item in full: its shareable image on black, fitted to the screen, with a back
// button. A failed load says why in a toast.
#pragma once

#include "Controllers/ContentViewController.h"
#include "Lib/LoadImageResult.h"

namespace ui {
class Button;
class ImageView;
} // namespace ui

namespace ferrolin {

class ZRStatusAlertController;

class ImageContentViewController : public ContentViewController {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double closeLayoutFirstMargin = 20;
        static constexpr double closeLayoutSecondMargin = 10;
        static constexpr double backButtonSize = 40;
    };

    ImageContentViewController(std::shared_ptr<ZRFeedContentItem> item,
                               std::shared_ptr<ToolBarActionsController> toolBarActionsController,
                               ZRStatusAlertController* alerts = nullptr);

    ui::Button* galleryBackButton() const { return galleryBackButton_; }
    ui::ImageView* imageView() const { return imageView_; }

    void viewDidLoad() override;
    void backButtonTapped();

private:
    void imageLoaded(const LoadImageResult& result);

    ZRStatusAlertController* alerts_;
    ui::Button* galleryBackButton_;
    ui::ImageView* imageView_ = nullptr;
};

} // namespace ferrolin
