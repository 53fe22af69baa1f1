/*
 * Builds the avatar, spinner, source label and date label once in the constructor, then refills
 * them for each model given to setViewModel. configure clears the old avatar and writes the new
 * texts straight away, while the new avatar arrives later through a handler that also stops the
 * spinner. avatarLoad_ holds the load started last, and both configure and the destructor cancel
 * it.
 */
#include "Views/ContentCardSourceView.h"

#include "Extensions/BoundToContext.h"
#include "Views/ContentViewModelProtocol.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

ContentCardSourceView::ContentCardSourceView()
    : sourceImageView_(new ui::ImageView()),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      sourceLabel_(new ui::Label()), dateLabel_(new ui::Label()) {
    sourceImageView_->setContentMode(ui::ContentMode::ScaleToFill);
    sourceImageView_->setBackgroundColor(ui::Color::whiteColor());
    sourceImageView_->setClipsToBounds(true);
    sourceImageView_->setCornerRadius(4.0);
    sourceImageView_->setUserInteractionEnabled(true);
    loadingSpinner_->setHidesWhenStopped(true);
    sourceLabel_->setTextColor(ui::Color::black());
    sourceLabel_->setFont(ui::Font::system(13));
    sourceLabel_->setTextAlignment(ui::TextAlignment::Left);
    sourceLabel_->setNumberOfLines(1);
    // Lower than the date label's 750, so on a narrow row the source is cut while the date keeps
    // its width. With 200 points for both, a source wanting 180 and a date wanting 60, the source
    // gets 140.
    sourceLabel_->setContentCompressionResistancePriority(250, ui::LayoutAxis::Horizontal);
    dateLabel_->setTextColor(ui::Color::black().withAlpha(0.4));
    dateLabel_->setFont(ui::Font::system(11));
    dateLabel_->setTextAlignment(ui::TextAlignment::Left);
    dateLabel_->setNumberOfLines(1);
    dateLabel_->setContentCompressionResistancePriority(750, ui::LayoutAxis::Horizontal);
    dateLabel_->setAdjustsFontSizeToFitWidth(true);
    addSubview(sourceImageView_);
    addSubview(loadingSpinner_);
    addSubview(sourceLabel_);
    addSubview(dateLabel_);

    const double side = Constants::sourceImageSize;
    // The avatar is pinned to the row's top and bottom and is 30 points high, so it sets the row's
    // height. The date's right edge is only an upper bound, which keeps the date directly after a
    // short source.
    ui::LayoutConstraint::activate({
        sourceImageView_->widthAnchor().constraintEqualToConstant(side),
        sourceImageView_->heightAnchor().constraintEqualToConstant(side),
        sourceImageView_->leftAnchor().constraintEqualTo(leftAnchor()),
        sourceImageView_->topAnchor().constraintEqualTo(topAnchor()),
        sourceImageView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
        loadingSpinner_->centerXAnchor().constraintEqualTo(sourceImageView_->centerXAnchor()),
        loadingSpinner_->centerYAnchor().constraintEqualTo(sourceImageView_->centerYAnchor()),
        sourceLabel_->centerYAnchor().constraintEqualTo(sourceImageView_->centerYAnchor()),
        sourceLabel_->leftAnchor().constraintEqualTo(sourceImageView_->rightAnchor(),
                                                     Constants::sourceLabelSpacing),
        dateLabel_->centerYAnchor().constraintEqualTo(sourceLabel_->centerYAnchor()),
        dateLabel_->leftAnchor().constraintEqualTo(sourceLabel_->rightAnchor()),
        dateLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor()),
    });
}

ContentCardSourceView::~ContentCardSourceView() {
    if (avatarLoad_)
        avatarLoad_->cancel();
}

// A null model is stored too: viewModel() then returns null while the old texts stay and a running
// avatar load goes on.
void ContentCardSourceView::setViewModel(
    std::shared_ptr<ContentCardSourceViewModelProtocol> viewModel) {
    viewModel_ = std::move(viewModel);
    if (viewModel_)
        configure(*viewModel_);
}

void ContentCardSourceView::configure(const ContentCardSourceViewModelProtocol& viewModel) {
    // The previous item's avatar must never land on this one.
    if (avatarLoad_)
        avatarLoad_->cancel();
    avatarLoad_.reset();
    // The picture is cleared and the spinner started before the load, so a handler that runs
    // before loadImage returns is not undone by these lines.
    sourceImageView_->setImage(ui::Image());
    loadingSpinner_->startAnimating();
    if (const std::optional<QUrl> url = viewModel.sourceImageUrl(); url && !url->isEmpty()) {
        avatarLoad_ = webimage::ImageManager::shared()->loadImage(
            *url, webimage::ImageManager::avoidAutoSetImage,
            boundTo(this,
                    [this](const ui::Image& image, const QByteArray&,
                           const std::optional<net::NetworkError>& error,
                           webimage::ImageCache::CacheType, bool, const std::optional<QUrl>&) {
                        // On an error or a null image the avatar stays empty and the model's
                        // background colour shows in its place; the spinner stops either way.
                        if (!error && !image.isNull())
                            sourceImageView_->setImage(image);
                        loadingSpinner_->stopAnimating();
                    }));
    } else {
        loadingSpinner_->stopAnimating();
    }
    sourceImageView_->setBackgroundColor(viewModel.sourceBackgroundColor());
    sourceLabel_->setAttributedText(viewModel.source());
    dateLabel_->setAttributedText(viewModel.date());
}

} // namespace ferrolin
