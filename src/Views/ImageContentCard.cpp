/*
 * Stacks an image post from top to bottom: the picture, the text bubble placed by its distance
 * from the card's top, and the source row hung from the bubble's bottom. The setup methods create
 * the constraints with first values, and updateImageLayout() then fills in the offsets and the
 * picture's height from the model. It runs directly in configure() and is also handed to
 * loadCardImage() as a callback. The tool bar's visibility changes only the source row's distance
 * from the bottom.
 */
#include "Views/ImageContentCard.h"

#include "Views/ContentCardHudView.h"
#include "Views/ContentCardSourceView.h"
#include "Views/ImageContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

/// The source row's distance from the card's bottom over the tool bar, and without it.
constexpr double bottomWithHud = 41;
constexpr double bottomWithoutHud = 16;

} // namespace

// The views that the setup methods use are created in the initialiser list, so they exist before
// finishSetup() runs.
ImageContentCard::ImageContentCard(Style style, const QString& reuseIdentifier)
    : FeedContentCard(style, reuseIdentifier), bubbleContainer_(new ui::View()),
      bubbleBackgroundImage_(makeBubbleImageView()), sourceView_(new ContentCardSourceView()) {
    bubbleBackgroundImage_->setTintColor(ui::Color::black().withAlpha(0.24));
    finishSetup();
    // A longer text is cut after five lines, which bounds the bubble's height.
    descriptionView()->setNumberOfLines(5);
    // The card shows the post's text in the bubble and its source in the source row.
    titleLabel()->removeFromSuperview();
    sourceLabel()->removeFromSuperview();
    dateLabel()->removeFromSuperview();
    attachSourceView(sourceView_);
}

ImageContentCard::~ImageContentCard() {
    // Out of the view tree the unused labels have no owner but the card.
    delete titleLabel();
    delete sourceLabel();
    delete dateLabel();
}

void ImageContentCard::setupViews() {
    FeedContentCard::setupViews();
    mainContainer()->addSubview(bubbleContainer_);
    // The background goes into the bubble before the text, so that it lies under it.
    bubbleContainer_->addSubview(bubbleBackgroundImage_);
    bubbleContainer_->addSubview(descriptionView());
    mainContainer()->addSubview(sourceView_);
}

void ImageContentCard::setupConstraints() {
    FeedContentCard::setupConstraints();
    ui::View* container = mainContainer();
    ui::View* bubble = bubbleContainer_;
    const double inset = Constants::inset;
    // Kept as a list so that updateImageLayout() can take out the whole set and put in one with
    // the model's values.
    imageConstraints_ = {
        cardImageView()->topAnchor().constraintEqualTo(container->topAnchor()),
        cardImageView()->leftAnchor().constraintEqualTo(container->leftAnchor()),
        cardImageView()->rightAnchor().constraintEqualTo(container->rightAnchor()),
    };
    ui::LayoutConstraint::activate(imageConstraints_);
    bubbleTopConstraint_ = bubble->topAnchor().constraintEqualTo(container->topAnchor());
    sourceViewTopConstraint_ = sourceView_->topAnchor().constraintEqualTo(bubble->bottomAnchor());
    sourceViewBottomConstraint_ =
        sourceView_->bottomAnchor().constraintEqualTo(container->bottomAnchor());
    // Just below the required priority of 1000: when the offsets from the top and the card's
    // height don't agree, this constraint gives way instead of a required one.
    sourceViewBottomConstraint_->setPriority(999);
    // The bubble is fixed on the left but only limited on the right, so a short text can give a
    // narrow bubble. The text keeps 10 points at each side, 6 above and at least 13 below.
    ui::LayoutConstraint::activate({
        loadingSpinner()->centerXAnchor().constraintEqualTo(cardImageView()->centerXAnchor()),
        loadingSpinner()->centerYAnchor().constraintEqualTo(cardImageView()->centerYAnchor()),
        bubbleTopConstraint_,
        bubble->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
        bubble->rightAnchor().constraintLessThanOrEqualTo(container->rightAnchor(), -inset),
        descriptionView()->leftAnchor().constraintEqualTo(bubble->leftAnchor(), 10),
        descriptionView()->rightAnchor().constraintEqualTo(bubble->rightAnchor(), -10),
        descriptionView()->topAnchor().constraintEqualTo(bubble->topAnchor(), 6),
        descriptionView()->bottomAnchor().constraintLessThanOrEqualTo(bubble->bottomAnchor(), -13),
        bubbleBackgroundImage_->topAnchor().constraintEqualTo(bubble->topAnchor()),
        bubbleBackgroundImage_->leftAnchor().constraintEqualTo(bubble->leftAnchor()),
        bubbleBackgroundImage_->rightAnchor().constraintEqualTo(bubble->rightAnchor()),
        bubbleBackgroundImage_->bottomAnchor().constraintEqualTo(bubble->bottomAnchor()),
        sourceView_->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
        sourceView_->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
        sourceViewTopConstraint_,
        sourceViewBottomConstraint_,
    });
}

void ImageContentCard::setViewModel(std::shared_ptr<FeedContentCardViewModel> viewModel) {
    FeedContentCard::setViewModel(viewModel);
    // The source row takes a model of its own, so without this it would go on showing the previous
    // poster.
    sourceView_->setViewModel(viewModel);
}

void ImageContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    FeedContentCard::configure(viewModel);
    // The cast gives null for any other kind of model; the base's work then stands, and no picture
    // is requested here.
    auto* image = dynamic_cast<ImageContentCardViewModel*>(viewModel.get());
    if (!image)
        return;
    // Laid out first from what the model knows now, so the offsets don't have to wait for the
    // picture.
    updateImageLayout(*image);
    loadCardImage(this, *image, &ImageContentCard::updateImageLayout);
}

// Can run many times for one model: it replaces the picture's constraints and overwrites the
// offsets rather than adding to them.
void ImageContentCard::updateImageLayout(const ImageContentCardViewModel& viewModel) {
    showCardImage(viewModel);
    ui::View* container = mainContainer();
    // The old set must go first, or the picture's top could be held at two different distances at
    // once.
    ui::LayoutConstraint::deactivate(imageConstraints_);
    imageConstraints_ = {
        cardImageView()->topAnchor().constraintEqualTo(container->topAnchor(),
                                                       viewModel.contentTagHeight()),
        cardImageView()->leftAnchor().constraintEqualTo(container->leftAnchor()),
        cardImageView()->rightAnchor().constraintEqualTo(container->rightAnchor()),
        cardImageView()->heightAnchor().constraintEqualToConstant(viewModel.imageHeight()),
    };
    ui::LayoutConstraint::activate(imageConstraints_);
    // Hiding the bubble doesn't release its constraints, so the source row still hangs from it.
    // Without a title the row's offset is therefore -19 instead of 6, which pulls it up over the
    // empty space.
    bubbleContainer_->setHidden(!viewModel.hasTitle());
    bubbleTopConstraint_->setConstant(viewModel.bubbleTopOffset());
    sourceViewTopConstraint_->setConstant(viewModel.sourceViewTopOffset());
}

// The constants are negative because the row ends above the container's bottom: 41 points above it
// with the tool bar, 16 without.
void ImageContentCard::setHudVisible(bool visible) {
    hudView()->setHidden(!visible);
    // The constraint is null until setupConstraints() has made it, and a call before that changes
    // only the tool bar.
    if (sourceViewBottomConstraint_)
        sourceViewBottomConstraint_->setConstant(visible ? -bottomWithHud : -bottomWithoutHud);
}

} // namespace ferrolin
