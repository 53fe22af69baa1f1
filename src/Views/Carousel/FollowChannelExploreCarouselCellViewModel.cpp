/*
 * Passes the base class a title from V330, no picture URL and an empty detail string.
 */
#include "Views/Carousel/FollowChannelExploreCarouselCellViewModel.h"

#include "Extensions/V330.h"

namespace ferrolin {

FollowChannelExploreCarouselCellViewModel::FollowChannelExploreCarouselCellViewModel()
    : CarouselCellViewModel(std::nullopt, V330::followCarouselExploreTitle(), QString()) {}

} // namespace ferrolin
