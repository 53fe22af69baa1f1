// The last item of a carousel of channels, leading to more of them: "Discover more channels",
// without picture or details.
#pragma once

#include "Views/Carousel/CarouselCellViewModel.h"

namespace ferrolin {

class FollowChannelExploreCarouselCellViewModel : public CarouselCellViewModel {
public:
    FollowChannelExploreCarouselCellViewModel();
};

} // namespace ferrolin
