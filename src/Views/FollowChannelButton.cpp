/*
 * Keeps the look in step with the stored follow state by calling updateAppearance() after the base
 * has taken the change.
 */
#include "Views/FollowChannelButton.h"

namespace ferrolin {

void FollowChannelButton::setAction(std::shared_ptr<ZRFeedCallToActionItem> action) {
    ZRButton::setAction(std::move(action));
    updateAppearance();
}

void FollowChannelButton::setLoading(bool loading) {
    ZRButton::setLoading(loading);
    // Must come before updateAppearance(), or the icon set there would be wiped again.
    if (clearsImageAfterLoading_)
        setImage(ui::Image(), ui::ControlState::Normal);
    if (!loading)
        updateAppearance();
}

} // namespace ferrolin
