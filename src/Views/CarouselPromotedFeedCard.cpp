/*
 * Shows a carousel item's cards as a horizontal strip under the promoted card's title. Setting an
 * item turns its cards into channel view models, wraps them in a data source and gives that to
 * both the card's view model and the strip. Taps come back through a private delegate object,
 * which passes them to the card's actions controller. The card owns that delegate, while the data
 * source refers to it weakly.
 */
#include "Views/CarouselPromotedFeedCard.h"

#include "Models/ZRFeedCarouselItem.h"
#include "Views/CardActionsController.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/Carousel/FollowChannelCarouselViewModel.h"
#include "Views/CarouselPromotedFeedCardViewModel.h"
#include "Views/FollowChannelCarouselButton.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <QPointer>

namespace ferrolin {

/// Hands the strip's selections and the cells' follow taps to the card while it exists.
class CarouselPromotedFeedCard::CarouselDelegate : public CarouselViewDelegate,
                                                   public FollowChannelCarouselCellDelegate {
public:
    // The guarded pointer becomes null when the card is destroyed, so a tap reported after that
    // does nothing even if something else still holds the delegate.
    explicit CarouselDelegate(CarouselPromotedFeedCard* card) : card_(card) {}
    void didSelect(const std::shared_ptr<CarouselCellViewModel>& item, CarouselView*) override {
        const auto* channel = dynamic_cast<const FollowChannelCarouselCellViewModel*>(item.get());
        if (card_ && channel && card_->cardActionsController())
            card_->cardActionsController()->channelCarouselItemTapped(channel->item);
    }
    void didTapFollowButton(FollowChannelCarouselButton& button,
                            const FollowChannelCarouselCellViewModel&,
                            FollowChannelCarouselCell&) override {
        if (card_)
            card_->followButtonTapped(button);
    }
    // Nothing to do: setItem fills the strip with channel items alone, so it brings no explore
    // cell.
    void didTapExploreCell(FollowChannelExploreCarouselCell&) override {}

private:
    QPointer<CarouselPromotedFeedCard> card_;
};

CarouselPromotedFeedCard::CarouselPromotedFeedCard(Style style, const QString& reuseIdentifier)
    : PromotedFeedCard(style, reuseIdentifier, DeferSetup()),
      carouselDelegate_(std::make_shared<CarouselDelegate>(this)) {
    // Set-up waits until the delegate exists, because setupViews creates the strip and the strip
    // is given the delegate on creation.
    finishSetup();
}

CarouselPromotedFeedCard::~CarouselPromotedFeedCard() = default;

CarouselView* CarouselPromotedFeedCard::carouselView() {
    if (!carouselView_) {
        auto layout = CarouselView::defaultLayout();
        ui::EdgeInsets insets = CarouselView::Constants::sectionInset();
        insets.bottom = Constants::carouselBottomInset;
        layout->setSectionInset(insets);
        // The strip starts with an empty model, which setItem replaces.
        carouselView_ =
            new CarouselView(std::make_shared<CarouselViewModel>(), carouselDelegate_, layout);
        // The identifier must be the one cellForItem asks for. The explore identifier is not
        // registered here, so an explore item would need its own registration first.
        carouselView_->registerCell<FollowChannelCarouselCell>(
            QString::fromLatin1(FollowChannelCarouselViewModel::followCellIdentifier));
        carouselView_->collectionView()->setShowsHorizontalScrollIndicator(false);
    }
    return carouselView_;
}

void CarouselPromotedFeedCard::setupViews() {
    PromotedFeedCard::setupViews();
    contentView()->addSubview(carouselView());
}

void CarouselPromotedFeedCard::setupConstraints() {
    PromotedFeedCard::setupConstraints();
    ui::View* content = contentView();
    ui::View* carousel = carouselView();
    ui::LayoutConstraint::activate({
        carousel->topAnchor().constraintEqualTo(titleLabel()->bottomAnchor(),
                                                Constants::carouselSpacing),
        carousel->leftAnchor().constraintEqualTo(content->leftAnchor()),
        carousel->rightAnchor().constraintEqualTo(content->rightAnchor()),
        carousel->bottomAnchor().constraintEqualTo(content->bottomAnchor(),
                                                   -Constants::carouselSpacing),
    });
}

void CarouselPromotedFeedCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    // Named as FeedCard's version, so any override in PromotedFeedCard is passed over. The pointer
    // is copied because the item is still read below.
    FeedCard::setItem(item);
    const auto* carousel = dynamic_cast<const ZRFeedCarouselItem*>(item.get());
    if (!carousel)
        return;
    std::vector<std::shared_ptr<CarouselCellViewModel>> items;
    // Cards that yield no view model are left out, so the strip can be shorter than the item's
    // card list, or empty.
    for (const auto& card : carousel->cards)
        if (auto channel = FollowChannelCarouselCellViewModel::make(card))
            items.push_back(std::move(channel));
    auto carouselModel =
        std::make_shared<FollowChannelCarouselViewModel>(std::move(items), carouselDelegate_);
    setViewModel(std::make_shared<CarouselPromotedFeedCardViewModel>(carouselModel));
    carouselView()->setViewModel(carouselModel);
}

void CarouselPromotedFeedCard::prepareForReuse() {
    PromotedFeedCard::prepareForReuse();
    // Without this a reused card would show its next strip at the scroll position of the previous
    // one. The move is not animated.
    carouselView()->collectionView()->setContentOffset(QPointF(0, 0), false);
}

// The last argument is the state asked for, the reverse of the one shown: a button that shows
// following passes false. The button itself is not changed here.
void CarouselPromotedFeedCard::followButtonTapped(FollowChannelCarouselButton& button) {
    if (cardActionsController())
        cardActionsController()->carouselCallToActionButtonTapped(*this, button,
                                                                  !button.isFollowing());
}

} // namespace ferrolin
