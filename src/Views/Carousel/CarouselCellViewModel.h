// The view model of one carousel item. The carousels' owners subclass it with what their
// cells show; the carousel itself only hands the selected one to its delegate.
#pragma once

namespace ferrolin {

class CarouselCellViewModel {
public:
    virtual ~CarouselCellViewModel() = default;
};

} // namespace ferrolin
