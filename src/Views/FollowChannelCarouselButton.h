// The 44-point icon button in the corner of a channel carousel cell: a plus in white when the
// member does not follow the channel, a check in green when they do, only a spinner while a
// request runs.
#pragma once

#include "Views/FollowChannelButton.h"

namespace ferrolin {

class FollowChannelCarouselButton : public FollowChannelButton {
    Q_OBJECT
public:
    static constexpr int sideWidth = 44;

    FollowChannelCarouselButton();

    void updateAppearance() override;
};

} // namespace ferrolin
