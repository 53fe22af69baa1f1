// The card of a carousel item: the heading "RECOMMENDED CHANNELS" over a strip of the channels
// the service recommends, each with a button to follow it. A tap on a channel opens it; a tap
// on its follow button follows or unfollows it, through the card actions. The strip's cells are
// of the class registered for the follow cells (plain carousel cells until the channel screens
// register theirs); such a cell reports its follow button through `followButtonTapped`.
#pragma once

#include "Views/Carousel/CarouselView.h"
#include "Views/PromotedFeedCard.h"

#include <functional>

namespace ferrolin {

class ZRButton;

class CarouselPromotedFeedCard : public PromotedFeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr const char* followCellIdentifier = "followCellIdentifier";
        /// Registered by the channel carousels of other screens; this card does not.
        static constexpr const char* followExploreCellIdentifier = "followExploreCellIdentifier";
        static constexpr double carouselBottomInset = 37;
        static constexpr double carouselSpacing = 10;
    };

    /// Makes the cells of the recommended channels; the channel screens set it once to their
    /// cell with a follow button. Plain carousel cells by default.
    static void setFollowCellFactory(ui::CollectionView::CellFactory factory);

    CarouselPromotedFeedCard(Style style, const QString& reuseIdentifier);
    ~CarouselPromotedFeedCard() override;

    /// A carousel item rebuilds the strip from its cards; any other item changes nothing.
    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    void prepareForReuse() override;

    /// A follow button of a cell was tapped; `following` is the channel's state now.
    void followButtonTapped(ZRButton& button, bool following);

    /// Made on first use.
    CarouselView* carouselView();

protected:
    void setupViews() override;
    void setupConstraints() override;

private:
    class CarouselDelegate;
    static ui::CollectionView::CellFactory& followCellFactory();

    std::shared_ptr<CarouselDelegate> carouselDelegate_;
    CarouselView* carouselView_ = nullptr;
};

} // namespace ferrolin
