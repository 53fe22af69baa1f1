/*
 * Builds the portrait layout once and afterwards changes only constraint constants.
 * `setupConstraints` keeps the top and bottom constraints it will need again; `configure` moves
 * the tops to the view model's offset, and `setHudVisible` moves the bottoms to make or give back
 * room for the tool bar. Setup has to come first, since `configure` uses the stored tops without
 * checking them.
 */
#include "Views/PortraitContentCard.h"

#include "Extensions/BoundToContext.h"
#include "Views/AnimatedImage.h"
#include "Views/ContentCardHudView.h"
#include "Views/PortraitContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

constexpr double pictureHeight = 180;
constexpr double pictureWidthShare = 0.4;
/// The bottom spacing over the tool bar, without it, and before the first item.
constexpr double portraitBottomWithHud = 46;
constexpr double portraitBottomWithoutHud = 16;
constexpr double initialImageBottom = 50;

} // namespace

PortraitContentCard::PortraitContentCard(Style style, const QString& reuseIdentifier)
    : FeedContentCard(style, reuseIdentifier) {
    // Called from this constructor because during the base constructor `setupConstraints` would
    // still resolve to the base version.
    finishSetup();
    titleLabel()->setNumberOfLines(5);
}

void PortraitContentCard::setupConstraints() {
    FeedContentCard::setupConstraints();
    ui::View* container = mainContainer();
    ui::View* picture = cardImageView();
    const double inset = Constants::inset;
    const double spacing = Constants::spacing;
    imageTopConstraint_ = picture->topAnchor().constraintEqualTo(container->topAnchor());
    // An upper limit and not an equality, so long text can make the card taller than the picture
    // needs. With a top offset of 36 and the tool bar showing, the picture asks for a card of at
    // least 36 + 180 + 46 = 262 points.
    imageBottomConstraint_ = picture->bottomAnchor().constraintLessThanOrEqualTo(
        container->bottomAnchor(), -initialImageBottom);
    // Just below a required constraint: when the card is held to a smaller height, this one gives
    // way and the picture keeps its fixed height.
    imageBottomConstraint_->setPriority(999);
    titleTopConstraint_ = titleLabel()->topAnchor().constraintEqualTo(container->topAnchor());
    descriptionBottomConstraint_ = makeDescriptionBottomConstraint(portraitBottomWithHud);
    ui::LayoutConstraint::activate({
        imageTopConstraint_,
        picture->rightAnchor().constraintEqualTo(container->rightAnchor()),
        picture->widthAnchor().constraintEqualTo(container->widthAnchor(), pictureWidthShare),
        picture->heightAnchor().constraintEqualToConstant(pictureHeight),
        imageBottomConstraint_,
        loadingSpinner()->centerXAnchor().constraintEqualTo(picture->centerXAnchor()),
        loadingSpinner()->centerYAnchor().constraintEqualTo(picture->centerYAnchor()),
        titleTopConstraint_,
        titleLabel()->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
        titleLabel()->rightAnchor().constraintLessThanOrEqualTo(picture->leftAnchor(), -spacing),
        descriptionView()->rightAnchor().constraintLessThanOrEqualTo(picture->leftAnchor(),
                                                                     -spacing),
        descriptionBottomConstraint_,
    });
    ui::LayoutConstraint::activate(textColumnConstraints(picture->leftAnchor(), spacing));
}

void PortraitContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    FeedContentCard::configure(viewModel);
    // Started before the load, so that a result delivered at once still finds the spinner running
    // and stops it. The other order could leave it turning.
    loadingSpinner()->startAnimating();
    viewModel->loadImage(boundTo(this, [this](const LoadImageResult& result) {
        // A result for a picture the card no longer shows arrives as an error.
        showLoadedPicture(result);
        loadingSpinner()->stopAnimating();
    }));
    // Both tops get the same offset, which keeps title and picture level: a tag row of 24 points
    // puts them at 24 + 16 = 40. Another kind of view model leaves them where they were.
    if (auto* portrait = dynamic_cast<PortraitContentCardViewModel*>(viewModel.get())) {
        titleTopConstraint_->setConstant(portrait->contentTopOffset());
        imageTopConstraint_->setConstant(portrait->contentTopOffset());
    }
}

void PortraitContentCard::setHudVisible(bool visible) {
    hudView()->setHidden(!visible);
    // Before the constraints exist only the tool bar's visibility changes, and the bottoms later
    // start from their initial values, 46 for the text and 50 for the picture.
    if (!descriptionBottomConstraint_ || !imageBottomConstraint_)
        return;
    const double bottom = visible ? portraitBottomWithHud : portraitBottomWithoutHud;
    // Negative because the content ends above the container's bottom edge: -46 with the tool bar,
    // -16 without it. The picture gets the same value, which replaces its initial 50.
    descriptionBottomConstraint_->setConstant(-bottom);
    imageBottomConstraint_->setConstant(-bottom);
}

} // namespace ferrolin
