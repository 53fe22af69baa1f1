/*
 * Gives the base class its heading and icon, and keeps the carousel data as an object shared with
 * the caller.
 */
#include "Views/CarouselPromotedFeedCardViewModel.h"

#include "Extensions/V330.h"
#include "Views/Carousel/CarouselViewModel.h"

namespace ferrolin {

CarouselPromotedFeedCardViewModel::CarouselPromotedFeedCardViewModel(
    std::shared_ptr<CarouselViewModel> carouselViewModel)
    : PromotedFeedCardViewModel(V330::recommendedChannels(), followingListIcon()),
      carouselViewModel(std::move(carouselViewModel)) {}

} // namespace ferrolin
