// The follow button of a call-to-action card: a green button with the upper-cased follow or
// following title and its icon, only a spinner while a request runs.
#pragma once

#include "Views/FollowChannelButton.h"

namespace ferrolin {

class FollowSingleChannelButton : public FollowChannelButton {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 3;

    FollowSingleChannelButton();

    void updateAppearance() override;
};

} // namespace ferrolin
