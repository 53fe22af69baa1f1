// The shapes a loading "Following" section shimmers over: a row of channel cards as the
// carousel lays them out, in light grey.
#pragma once

#include "platform/ui/View.h"

namespace ferrolin {

class FollowingCarouselPlaceholderView : public ui::View {
    Q_OBJECT
public:
    static constexpr int cardCount = 3;

    FollowingCarouselPlaceholderView();
};

} // namespace ferrolin
