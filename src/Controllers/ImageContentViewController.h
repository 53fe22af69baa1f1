// An image item in full: its shareable image on black, fitted to the screen and zoomable (a
// double tap, the mouse wheel, a trackpad pinch), an animated GIF playing, with a back button
// and, at the bottom, the caption of the item's source and text. A failed load says why in a
// toast.
#pragma once

#include "Controllers/ContentViewController.h"
#include "Lib/LoadImageResult.h"

namespace ui {
class Button;
class ZoomingScrollView;
} // namespace ui

namespace ferrolin {

class ImageDescriptionView;
class ZRAnimatedImageView;
class ZRStatusAlertController;

class ImageContentViewController : public ContentViewController {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double closeLayoutFirstMargin = 20;
        static constexpr double closeLayoutSecondMargin = 10;
        static constexpr double backButtonSize = 40;
        /// How far the picture can be zoomed in, and where a double tap takes it.
        static constexpr double maximumZoomScale = 4;
        static constexpr double doubleTapZoomScale = 2.5;
        /// Space above the caption on its dimmed band.
        static constexpr double captionTopInset = 16;
    };

    ImageContentViewController(std::shared_ptr<ZRFeedContentItem> item,
                               std::shared_ptr<ToolBarActionsController> toolBarActionsController,
                               ZRStatusAlertController* alerts = nullptr);

    ui::Button* galleryBackButton() const { return galleryBackButton_; }
    ZRAnimatedImageView* imageView() const { return imageView_; }
    ui::ZoomingScrollView* zoomView() const { return zoomView_; }
    ImageDescriptionView* captionView() const { return captionView_; }

    void viewDidLoad() override;
    void backButtonTapped();

private:
    void imageLoaded(const LoadImageResult& result);

    ZRStatusAlertController* alerts_;
    ui::Button* galleryBackButton_;
    ui::ZoomingScrollView* zoomView_ = nullptr;
    ZRAnimatedImageView* imageView_ = nullptr;
    ImageDescriptionView* captionView_ = nullptr;
};

} // namespace ferrolin
