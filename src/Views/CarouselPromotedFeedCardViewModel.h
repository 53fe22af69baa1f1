// The promoted card of recommended channels: the heading "RECOMMENDED CHANNELS" with the
// following-list icon, and the carousel's data under it.
#pragma once

#include "Views/PromotedFeedCardViewModel.h"

#include <memory>

namespace ferrolin {

class CarouselViewModel;

class CarouselPromotedFeedCardViewModel : public PromotedFeedCardViewModel {
public:
    explicit CarouselPromotedFeedCardViewModel(
        std::shared_ptr<CarouselViewModel> carouselViewModel);

    std::shared_ptr<CarouselViewModel> carouselViewModel;
};

} // namespace ferrolin
