/*
 * Lays out and fills a short-list row from a content row model. make checks the model's kind, and
 * the private constructor then builds the subviews, adds the constraints and calls configure once,
 * so the contents come from the model the row was made with. The texts are set immediately; the
 * picture follows through the model's loadImage, whose handler puts it in place and stops the
 * spinner.
 */
#include "Views/ContentShortListItemView.h"

#include "Extensions/ColorPalette.h"
#include "Views/AnimatedImage.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPointer>

namespace ferrolin {
namespace {

/// The picture's square, in points; pictures are decoded no larger than it needs.
constexpr double thumbnailSide = 50;

// The source label is made with 250 and the date label with 750, so a line that is 40 points too
// short takes all 40 from the source, as long as the source is that wide.
ui::Label* secondaryLabel(float compressionResistance) {
    auto* label = new ui::Label();
    label->setTextColor(ui::Color::black().withAlpha(0.3));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setNumberOfLines(1);
    label->setContentCompressionResistancePriority(compressionResistance,
                                                   ui::LayoutAxis::Horizontal);
    return label;
}

} // namespace

// The model is dereferenced at the end, so it must not be null; make sees to that. The base class
// gets a copy of the pointer, not a moved one, which keeps it valid for configure.
ContentShortListItemView::ContentShortListItemView(
    std::shared_ptr<ContentShortListItemViewModel> viewModel)
    : ShortListItemView(viewModel), cardImageView_(new ZRAnimatedImageView()),
      loadingSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      sourceLabel_(secondaryLabel(250)), dateLabel_(secondaryLabel(750)),
      titleLabel_(new ui::Label()) {
    cardImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    cardImageView_->setClipsToBounds(true);
    cardImageView_->setBackgroundColor(ColorPalette::imageBackgroundBlue);
    loadingSpinner_->setHidesWhenStopped(true);
    titleLabel_->setTextColor(ui::Color::black());
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setLineBreakMode(ui::LineBreakMode::TruncatingTail);
    addSubview(cardImageView_);
    addSubview(loadingSpinner_);
    addSubview(sourceLabel_);
    addSubview(dateLabel_);
    addSubview(titleLabel_);
    setupConstraints();
    configure(*viewModel);
}

// The cast gives null for a null model as well as for one of another kind, so either yields no
// row. An activity row model derives from the content row model and so passes.
ShortListItemView* ContentShortListItemView::make(const ShortListViewModel::Item& viewModel) {
    auto content = std::dynamic_pointer_cast<ContentShortListItemViewModel>(viewModel);
    return content ? new ContentShortListItemView(std::move(content)) : nullptr;
}

void ContentShortListItemView::setupConstraints() {
    // The row's height follows from the picture: 5 above, 50 for its side and 5 below make 60
    // points. The weak constraint of priority 250 pulls the title up towards the picture's top,
    // and the two required bounds stop it under whichever label reaches lower.
    ui::LayoutConstraint::activate({
        cardImageView_->leftAnchor().constraintEqualTo(leftAnchor(), 10),
        cardImageView_->topAnchor().constraintEqualTo(topAnchor(), 5),
        cardImageView_->bottomAnchor().constraintEqualTo(bottomAnchor(), -5),
        cardImageView_->widthAnchor().constraintEqualToConstant(thumbnailSide),
        cardImageView_->heightAnchor().constraintEqualToConstant(thumbnailSide),
        loadingSpinner_->centerXAnchor().constraintEqualTo(cardImageView_->centerXAnchor()),
        loadingSpinner_->centerYAnchor().constraintEqualTo(cardImageView_->centerYAnchor()),
        sourceLabel_->topAnchor().constraintEqualTo(cardImageView_->topAnchor()),
        sourceLabel_->leftAnchor().constraintEqualTo(cardImageView_->rightAnchor(), 10),
        dateLabel_->leftAnchor().constraintEqualTo(sourceLabel_->rightAnchor()),
        dateLabel_->topAnchor().constraintEqualTo(cardImageView_->topAnchor()),
        dateLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -10),
        titleLabel_->leftAnchor().constraintEqualTo(sourceLabel_->leftAnchor()),
        titleLabel_->rightAnchor().constraintLessThanOrEqualTo(rightAnchor(), -10),
        // Under the source and date line, whichever of the two is there: a row without a
        // source (an activity row in no channel) still has its date above the title.
        titleLabel_->topAnchor().constraintGreaterThanOrEqualTo(sourceLabel_->bottomAnchor()),
        titleLabel_->topAnchor().constraintGreaterThanOrEqualTo(dateLabel_->bottomAnchor()),
        titleLabel_->topAnchor().constraintEqualTo(cardImageView_->topAnchor())->withPriority(250),
        titleLabel_->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), -5),
    });
}

void ContentShortListItemView::configure(ContentShortListItemViewModel& viewModel) {
    titleLabel_->setAttributedText(viewModel.title);
    titleLabel_->setTextColor(viewModel.titleColor);
    titleLabel_->setFont(viewModel.titleFont);
    sourceLabel_->setFont(viewModel.sourceFont);
    sourceLabel_->setAttributedText(viewModel.source.value_or(ui::AttributedString()));
    dateLabel_->setFont(viewModel.dateFont);
    dateLabel_->setAttributedText(viewModel.date);
    // The icon is set before the load begins, so it stays if the load brings no picture. A message
    // without a colour of its own gets the same blue as other rows.
    if (viewModel.isMessageType) {
        cardImageView_->setBackgroundColor(
            viewModel.messageBackgroundColor.value_or(ColorPalette::imageBackgroundBlue));
        cardImageView_->setImage(ui::Image::named(u"message-card-icon"_qs));
        cardImageView_->setContentMode(ui::ContentMode::Center);
    }
    loadingSpinner_->startAnimating();
    // The load may finish after the row is destroyed. The QPointer is then null and the handler
    // returns, where a captured this would dangle.
    const QPointer<ContentShortListItemView> row(this);
    viewModel.loadImage(
        [row](const LoadImageResult& result) {
            if (!row)
                return;
            // Other kinds of result leave the present picture or icon as it is, and the spinner
            // still stops.
            if (result.kind == LoadImageResult::Kind::image)
                row->cardImageView_->setImage(result.image);
            else if (result.kind == LoadImageResult::Kind::gifData)
                row->cardImageView_->setAnimatedImage(AnimatedImage::fromData(result.gifData));
            row->loadingSpinner_->stopAnimating();
        },
        QSizeF(thumbnailSide, thumbnailSide));
}

} // namespace ferrolin
