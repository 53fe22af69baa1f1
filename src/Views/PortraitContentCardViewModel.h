// The model of a portrait content card: the base model and where the title and the picture
// start below the tag row.
#pragma once

#include "Views/FeedContentCardViewModel.h"

namespace ferrolin {

class PortraitContentCardViewModel : public FeedContentCardViewModel {
public:
    using FeedContentCardViewModel::FeedContentCardViewModel;

    /// From the top of the card to the title and the picture: the tag row and 16 points.
    int contentTopOffset() const { return contentTagHeight() + 16; }
};

} // namespace ferrolin
