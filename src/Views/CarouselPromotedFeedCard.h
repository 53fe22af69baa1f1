// The card of a carousel item: the heading "RECOMMENDED CHANNELS" over a strip of the channels
// the service recommends, each with a button to follow it. A tap on a channel opens it; a tap
// on its follow button follows or unfollows it, through the card actions (the cells redraw from
// the stored channel once the service has confirmed).
#pragma once

#include "Views/Carousel/CarouselView.h"
#include "Views/PromotedFeedCard.h"

namespace ferrolin {

class FollowChannelCarouselButton;

class CarouselPromotedFeedCard : public PromotedFeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double carouselBottomInset = 37;
        static constexpr double carouselSpacing = 10;
    };

    CarouselPromotedFeedCard(Style style, const QString& reuseIdentifier);
    ~CarouselPromotedFeedCard() override;

    /// A carousel item rebuilds the strip from its cards; any other item changes nothing.
    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    void prepareForReuse() override;

    /// The follow button of a channel cell was tapped: follow the channel unless it is
    /// followed now, else unfollow it.
    void followButtonTapped(FollowChannelCarouselButton& button);

    /// Made on first use.
    CarouselView* carouselView();

protected:
    void setupViews() override;
    void setupConstraints() override;

private:
    class CarouselDelegate;

    std::shared_ptr<CarouselDelegate> carouselDelegate_;
    CarouselView* carouselView_ = nullptr;
};

} // namespace ferrolin
