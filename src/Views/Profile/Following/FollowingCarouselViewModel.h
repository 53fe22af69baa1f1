// The profile's "Following" section: the carousel of the channels the member follows, ending
// with the card that leads to more channels. While the channels load the carousel has no items;
// with none followed, the empty state, which on the member's own profile prompts and offers a
// way to channel discovery.
#pragma once

#include "Views/Carousel/CarouselViewModel.h"
#include "Views/ShortList/ShortListSectionViewModel.h"

#include <memory>

namespace ferrolin {

class FollowingCarouselViewModel : public ShortListSectionViewModel {
public:
    FollowingCarouselViewModel(std::shared_ptr<CarouselViewModel> carouselViewModel,
                               bool isPersonal);

    const std::shared_ptr<CarouselViewModel> carouselViewModel;
};

} // namespace ferrolin
