/*
 * Builds a full-screen picture page, then fills it from one load whose result arrives through a
 * callback. The constructor makes just the back button; viewDidLoad creates the zoom view, image
 * view and caption, lays them out and starts the load as its last step. imageLoaded then either
 * gives the picture to the image view and its size to the zoom view, or shows a toast and leaves
 * the page open without a picture.
 */
#include "Controllers/ImageContentViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ImageZR.h"
#include "Extensions/Localizable.h"
#include "Lib/LoadImageResult.h"
#include "Views/AnimatedImage.h"
#include "Views/ContentViewModelProtocol.h"
#include "Views/ImageDescriptionView.h"
#include "Views/ImageDescriptionViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/net/NetworkError.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ZoomingScrollView.h"

namespace ferrolin {

// Passing null for `alerts` selects the shared alert controller. The button is created here, so
// galleryBackButton() is usable before the view loads, while zoomView_, imageView_ and
// captionView_ stay null until viewDidLoad.
ImageContentViewController::ImageContentViewController(
    std::shared_ptr<ZRFeedContentItem> item,
    std::shared_ptr<ToolBarActionsController> toolBarActionsController,
    ZRStatusAlertController* alerts)
    : ContentViewController(std::move(item), std::move(toolBarActionsController)),
      alerts_(alerts ? alerts : &ZRStatusAlertController::shared()),
      galleryBackButton_(new ui::Button) {
    const ui::Image chevron = ui::Image::named(u"chevron-back"_qs);
    // tinted() may yield no image; the untinted chevron then serves, so the button still gets an
    // icon.
    galleryBackButton_->setImage(
        ImageZR::tinted(chevron, ui::Color::whiteColor()).value_or(chevron));
    galleryBackButton_->setRespondsToEscape(true);
    galleryBackButton_->addAction(ui::ControlEvent::TouchUpInside,
                                  boundTo(this, [this] { backButtonTapped(); }));
}

void ImageContentViewController::viewDidLoad() {
    // The base set-up runs before this class touches view() and contentArea().
    ContentViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::black());
    contentArea()->setBackgroundColor(ui::Color::black());
    zoomView_ = new ui::ZoomingScrollView;
    // Scale 1 is the lower limit, so the picture can't be shrunk below its fitted size. The
    // double-tap scale of 2.5 must stay within the 1 to 4 range set here.
    zoomView_->setZoomScaleLimits(1, Constants::maximumZoomScale);
    zoomView_->setDoubleTapZoomScale(Constants::doubleTapZoomScale);
    imageView_ = new ZRAnimatedImageView;
    // The image view lives inside the zoom view, which is why it is missing from the subview list
    // and the constraints below.
    zoomView_->setContentView(imageView_);
    // The caption sits on a dimmed band along the bottom, over the picture when they meet.
    auto* captionBand = new ui::View;
    captionBand->setBackgroundColor(ui::Color::black().withAlpha(0.5));
    captionView_ = new ImageDescriptionView;
    captionBand->addSubview(captionView_);
    // The order is the stacking order: the caption band covers the picture, and the button, added
    // last, stays on top of both.
    for (ui::View* subview :
         std::initializer_list<ui::View*>{zoomView_, captionBand, galleryBackButton_})
        contentArea()->addSubview(subview);
    // The band has no height of its own: its bottom is pinned and its top follows from the caption
    // plus the 16 inset, so a caption 60 high gives a band of 76. A longer caption makes the band
    // grow upwards.
    ui::LayoutConstraint::activate({
        zoomView_->leftAnchor().constraintEqualTo(contentArea()->leftAnchor()),
        zoomView_->rightAnchor().constraintEqualTo(contentArea()->rightAnchor()),
        zoomView_->topAnchor().constraintEqualTo(contentArea()->topAnchor()),
        zoomView_->bottomAnchor().constraintEqualTo(contentArea()->bottomAnchor()),
        captionBand->leftAnchor().constraintEqualTo(contentArea()->leftAnchor()),
        captionBand->rightAnchor().constraintEqualTo(contentArea()->rightAnchor()),
        captionBand->bottomAnchor().constraintEqualTo(contentArea()->bottomAnchor()),
        captionView_->topAnchor().constraintEqualTo(captionBand->topAnchor(),
                                                    Constants::captionTopInset),
        captionView_->leftAnchor().constraintEqualTo(captionBand->leftAnchor()),
        captionView_->rightAnchor().constraintEqualTo(captionBand->rightAnchor()),
        captionView_->bottomAnchor().constraintEqualTo(captionBand->bottomAnchor()),
        galleryBackButton_->leftAnchor().constraintEqualTo(contentArea()->leftAnchor(),
                                                           Constants::closeLayoutSecondMargin),
        galleryBackButton_->topAnchor().constraintEqualTo(contentArea()->topAnchor(),
                                                          Constants::closeLayoutFirstMargin),
        galleryBackButton_->widthAnchor().constraintEqualToConstant(Constants::backButtonSize),
        galleryBackButton_->heightAnchor().constraintEqualToConstant(Constants::backButtonSize),
    });
    captionView_->setViewModel(std::make_shared<ImageDescriptionViewModel>(*item()));
    // Started last, because imageLoaded uses imageView_ and zoomView_ without a null check and
    // both must exist whenever the callback runs.
    viewModel()->loadImage(
        boundTo(this, [this](const LoadImageResult& result) { imageLoaded(result); }));
}

// A case that shows a picture returns from inside the switch; whatever breaks out of it falls
// through to the toast at the end.
void ImageContentViewController::imageLoaded(const LoadImageResult& result) {
    switch (result.kind) {
    case LoadImageResult::Kind::image:
        imageView_->setStillImage(result.image);
        zoomView_->setNaturalContentSize(result.image.size());
        return;
    case LoadImageResult::Kind::gifData:
        if (const std::shared_ptr<AnimatedImage> animation =
                AnimatedImage::fromData(result.gifData)) {
            imageView_->setAnimatedImage(animation);
            // An animation has no single image to measure, so its poster frame supplies the size.
            zoomView_->setNaturalContentSize(animation->posterImage().size());
            return;
        }
        // Bytes that hold no readable frame are a failed load.
        break;
    case LoadImageResult::Kind::error:
        break;
    }
    // Reached by a reported error and by unreadable GIF data alike. `error` is checked before its
    // code is read, so a result that carries none gets the default message.
    alerts_->showFloatingAlert(result.error && result.error->code ==
                                                   net::NetworkError::notConnectedToInternet
                                   ? Localizable::apiErrorNoNetworkMessage()
                                   : Localizable::apiErrorDefaultMessage(),
                               4.0);
}

void ImageContentViewController::backButtonTapped() {
    dismiss(true);
}

} // namespace ferrolin
