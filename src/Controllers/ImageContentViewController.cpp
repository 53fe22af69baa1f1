#include "Controllers/ImageContentViewController.h"

#include "Extensions/ImageZR.h"
#include "Extensions/Localizable.h"
#include "Lib/LoadImageResult.h"
#include "Models/ZRStatusAlertController.h"
#include "Views/ContentViewModelProtocol.h"
#include "platform/net/NetworkError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPointer>

namespace ferrolin {

ImageContentViewController::ImageContentViewController(
    std::shared_ptr<ZRFeedContentItem> item,
    std::shared_ptr<ToolBarActionsController> toolBarActionsController,
    ZRStatusAlertController* alerts)
    : ContentViewController(std::move(item), std::move(toolBarActionsController)),
      alerts_(alerts ? alerts : &ZRStatusAlertController::shared()),
      galleryBackButton_(new ui::Button) {
    const ui::Image chevron = ui::Image::named(u"chevron-back"_qs);
    galleryBackButton_->setImage(
        ImageZR::tinted(chevron, ui::Color::whiteColor()).value_or(chevron));
    QPointer<ImageContentViewController> self(this);
    galleryBackButton_->addAction(ui::ControlEvent::TouchUpInside, [self] {
        if (self)
            self->backButtonTapped();
    });
}

void ImageContentViewController::viewDidLoad() {
    ContentViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::black());
    imageView_ = new ui::ImageView;
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentArea()->setBackgroundColor(ui::Color::black());
    contentArea()->addSubview(imageView_);
    contentArea()->addSubview(galleryBackButton_);
    ui::LayoutConstraint::activate({
        imageView_->leftAnchor().constraintEqualTo(contentArea()->leftAnchor()),
        imageView_->rightAnchor().constraintEqualTo(contentArea()->rightAnchor()),
        imageView_->topAnchor().constraintEqualTo(contentArea()->topAnchor()),
        imageView_->bottomAnchor().constraintEqualTo(contentArea()->bottomAnchor()),
        galleryBackButton_->leftAnchor().constraintEqualTo(contentArea()->leftAnchor(),
                                                           Constants::closeLayoutSecondMargin),
        galleryBackButton_->topAnchor().constraintEqualTo(contentArea()->topAnchor(),
                                                          Constants::closeLayoutFirstMargin),
        galleryBackButton_->widthAnchor().constraintEqualToConstant(Constants::backButtonSize),
        galleryBackButton_->heightAnchor().constraintEqualToConstant(Constants::backButtonSize),
    });
    QPointer<ImageContentViewController> self(this);
    viewModel()->loadImage([self](const LoadImageResult& result) {
        if (self)
            self->imageLoaded(result);
    });
}

void ImageContentViewController::imageLoaded(const LoadImageResult& result) {
    switch (result.kind) {
    case LoadImageResult::Kind::image:
        imageView_->setImage(result.image);
        return;
    case LoadImageResult::Kind::gifData:
        imageView_->setImage(ui::Image::fromData(result.gifData));
        return;
    case LoadImageResult::Kind::error:
        alerts_->showFloatingAlert(result.error && result.error->code ==
                                                       net::NetworkError::notConnectedToInternet
                                       ? Localizable::apiErrorNoNetworkMessage()
                                       : Localizable::apiErrorDefaultMessage(),
                                   4.0);
        return;
    }
}

void ImageContentViewController::backButtonTapped() {
    dismiss(true);
}

} // namespace ferrolin
