/*
 * Builds the caption's views and constraints once and refills them for each model. The texts
 * appear at once, while the picture comes later through a callback. setViewModel() must store the
 * model before configure() runs, because the callback compares the model it was started for with
 * viewModel_ to drop a picture that comes too late.
 */
#include "Views/ImageDescriptionView.h"

#include "Extensions/BoundToContext.h"
#include "Views/ImageDescriptionViewModel.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ImageDescriptionView::ImageDescriptionView(const QRectF& frame)
    : ui::View(frame), avatarView_(new ui::ImageView),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      titleLabel_(new ui::Label), descriptionLabel_(new ui::Label) {
    avatarView_->setContentMode(ui::ContentMode::ScaleToFill);
    avatarView_->setBackgroundColor(ui::Color::whiteColor());
    avatarView_->setCornerRadius(4);
    avatarView_->setClipsToBounds(true);
    // Hidden when stopped, so stopAnimating() alone uncovers the avatar.
    loadingSpinner_->setHidesWhenStopped(true);
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setFont(ui::Font::boldSystem(16));
    titleLabel_->setTextColor(ui::Color::whiteColor());
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setFont(ui::Font::system(14));
    descriptionLabel_->setTextColor(ui::Color::whiteColor());
    for (ui::View* subview : std::initializer_list<ui::View*>{avatarView_, loadingSpinner_,
                                                              titleLabel_, descriptionLabel_})
        addSubview(subview);

    const double spacing = Constants::spacing;
    // The labels start 12 + 40 + 16 = 68 points from the left. The height follows the two labels
    // plus 16 points, but the avatar asks for at least 40 + 16 = 56: labels of 19 and 17 points
    // would give 52, so the view becomes 56 high and a label stretches.
    ui::LayoutConstraint::activate({
        avatarView_->topAnchor().constraintEqualTo(topAnchor()),
        avatarView_->leftAnchor().constraintEqualTo(leftAnchor(), Constants::avatarLeft),
        avatarView_->widthAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarView_->heightAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarView_->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -spacing),
        loadingSpinner_->centerXAnchor().constraintEqualTo(avatarView_->centerXAnchor()),
        loadingSpinner_->centerYAnchor().constraintEqualTo(avatarView_->centerYAnchor()),
        titleLabel_->topAnchor().constraintEqualTo(topAnchor()),
        titleLabel_->rightAnchor().constraintEqualTo(rightAnchor()),
        titleLabel_->leftAnchor().constraintEqualTo(avatarView_->rightAnchor(), spacing),
        descriptionLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor()),
        descriptionLabel_->leftAnchor().constraintEqualTo(avatarView_->rightAnchor(), spacing),
        descriptionLabel_->rightAnchor().constraintEqualTo(rightAnchor(), -spacing),
        descriptionLabel_->bottomAnchor().constraintEqualTo(bottomAnchor(), -spacing),
    });
}

// Null is stored too, so a picture still on its way no longer matches and is dropped; the texts
// stay as they were.
void ImageDescriptionView::setViewModel(std::shared_ptr<ImageDescriptionViewModel> model) {
    viewModel_ = std::move(model);
    if (viewModel_)
        configure(viewModel_);
}

void ImageDescriptionView::configure(const std::shared_ptr<ImageDescriptionViewModel>& model) {
    titleLabel_->setText(model->title());
    descriptionLabel_->setText(model->description());
    // Clears the previous model's picture, which would otherwise stand beside the new name during
    // loading and after a failed load.
    avatarView_->setImage(ui::Image());
    loadingSpinner_->startAnimating();
    // Held weakly because the callback is handed to the model itself, where a strong pointer could
    // keep the model alive through its own callback. The expired() test is needed besides the
    // comparison: with the model gone and viewModel_ null, both sides would be null and count as
    // equal.
    const std::weak_ptr<ImageDescriptionViewModel> loading = model;
    model->loadImage(boundTo(this, [this, loading](const LoadImageResult& result) {
        // Dropped once the view is gone or shows another model.
        if (loading.expired() || viewModel_ != loading.lock())
            return;
        // Comes before the look at the result's kind, so the spinner also stops after an error.
        loadingSpinner_->stopAnimating();
        // An animated picture is not played in the small avatar: it stays empty, as on error.
        if (result.kind == LoadImageResult::Kind::image)
            avatarView_->setImage(result.image);
    }));
}

} // namespace ferrolin
