/*
 * Arranges a feed card with the picture above the text and adjusts it to the state of its model.
 * `setupConstraints` keeps the constraints that change later: the title's top, the description's
 * bottom and the picture's set. `configure` applies `updateImage` for the current state, then
 * hands the same method to `loadCardImage` for the outcome of the load. `setHudVisible` shifts the
 * description's bottom with the tool bar.
 */
#include "Views/LandscapeContentCard.h"

#include "Views/ContentCardHudView.h"
#include "Views/LandscapeContentCardViewModel.h"
#include "Views/ZRAnimatedImageView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {
namespace {

/// The description's distance from the card's bottom over the tool bar, and without it.
constexpr double landscapeBottomWithHud = 46;
// Without the tool bar the description may reach 30 points further down.
constexpr double landscapeBottomWithoutHud = 16;

} // namespace

LandscapeContentCard::LandscapeContentCard(Style style, const QString& reuseIdentifier)
    : FeedContentCard(style, reuseIdentifier) {
    // Called from this constructor because virtual calls made while the base is being constructed
    // would not reach this class's overrides.
    finishSetup();
}

void LandscapeContentCard::setupConstraints() {
    FeedContentCard::setupConstraints();
    ui::View* container = mainContainer();
    const double inset = Constants::inset;
    titleTopConstraint_ = titleLabel()->topAnchor().constraintEqualTo(container->topAnchor());
    descriptionBottomConstraint_ = makeDescriptionBottomConstraint(landscapeBottomWithHud);
    // No height is set yet, as it depends on the model; `updateImage` replaces this set with one
    // that includes it.
    imageConstraints_ = {
        cardImageView()->topAnchor().constraintEqualTo(container->topAnchor()),
        cardImageView()->leftAnchor().constraintEqualTo(container->leftAnchor()),
        cardImageView()->rightAnchor().constraintEqualTo(container->rightAnchor()),
    };
    ui::LayoutConstraint::activate(imageConstraints_);
    ui::LayoutConstraint::activate({
        loadingSpinner()->centerXAnchor().constraintEqualTo(cardImageView()->centerXAnchor()),
        loadingSpinner()->centerYAnchor().constraintEqualTo(cardImageView()->centerYAnchor()),
        titleTopConstraint_,
        titleLabel()->leftAnchor().constraintEqualTo(container->leftAnchor(), inset),
        titleLabel()->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
        descriptionView()->rightAnchor().constraintEqualTo(container->rightAnchor(), -inset),
        descriptionBottomConstraint_,
    });
    ui::LayoutConstraint::activate(textColumnConstraints(container->rightAnchor(), inset));
}

void LandscapeContentCard::configure(const std::shared_ptr<FeedContentCardViewModel>& viewModel) {
    FeedContentCard::configure(viewModel);
    // A model of another kind keeps what the base class has configured, and no picture is loaded.
    auto* landscape = dynamic_cast<LandscapeContentCardViewModel*>(viewModel.get());
    if (!landscape)
        return;
    // Runs before the load so that the title already has its place while the picture is on its
    // way.
    updateImage(*landscape);
    loadCardImage(this, *landscape, &LandscapeContentCard::updateImage);
}

void LandscapeContentCard::updateImage(const LandscapeContentCardViewModel& viewModel) {
    showCardImage(viewModel);
    // With a tag row of 30 points, a screen 375 wide and a ratio of 2, the picture is 187 high and
    // the title starts at 30 + 187 + 16 = 233. With the picture hidden it starts at 46.
    titleTopConstraint_->setConstant(viewModel.titleTopOffset());

    ui::View* container = mainContainer();
    // The old set must be deactivated before the list is overwritten; otherwise its height would
    // stay active with no handle left and could contradict the new one.
    ui::LayoutConstraint::deactivate(imageConstraints_);
    imageConstraints_ = {
        cardImageView()->topAnchor().constraintEqualTo(container->topAnchor(),
                                                       viewModel.contentTagHeight()),
        cardImageView()->leftAnchor().constraintEqualTo(container->leftAnchor()),
        cardImageView()->rightAnchor().constraintEqualTo(container->rightAnchor()),
        cardImageView()->heightAnchor().constraintEqualToConstant(viewModel.imageHeight()),
    };
    ui::LayoutConstraint::activate(imageConstraints_);
}

void LandscapeContentCard::setHudVisible(bool visible) {
    hudView()->setHidden(!visible);
    // The constraint is null until `setupConstraints` has run. Its constant is negative because
    // the description ends above the card's bottom.
    if (descriptionBottomConstraint_)
        descriptionBottomConstraint_->setConstant(visible ? -landscapeBottomWithHud
                                                          : -landscapeBottomWithoutHud);
}

} // namespace ferrolin
