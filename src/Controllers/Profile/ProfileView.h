// What the profile controller hands the profile screen: one finished model per section, or
// none and the error (which may be absent), and the screen's view model once another member's
// profile has arrived. Every call comes on the main thread.
#pragma once

#include "Models/ZRAPIError.h"

#include <memory>
#include <optional>

namespace ferrolin {

class FollowingCarouselViewModel;
class ProfileViewModel;
class ShortListViewModel;
class UserInformationViewModel;
class ZRFeedCallToActionItem;

class ProfileView {
public:
    virtual ~ProfileView() = default;

    virtual void didLoadProfile(std::shared_ptr<const UserInformationViewModel> model,
                                const std::optional<ZRAPIError>& error) = 0;
    virtual void didLoadBookmarks(std::shared_ptr<const ShortListViewModel> model,
                                  const std::optional<ZRAPIError>& error) = 0;
    virtual void didLoadFollowingChannels(std::shared_ptr<const FollowingCarouselViewModel> model,
                                          const std::optional<ZRAPIError>& error) = 0;
    /// `following`: the channel's new state, none when the request failed.
    virtual void didUpdateFollowing(std::optional<bool> following,
                                    const std::shared_ptr<ZRFeedCallToActionItem>& item,
                                    const std::optional<ZRAPIError>& error) = 0;
    virtual void didLoadActivities(std::shared_ptr<const ShortListViewModel> model,
                                   const std::optional<ZRAPIError>& error) = 0;
    virtual void setViewModel(std::shared_ptr<ProfileViewModel> viewModel) = 0;
};

} // namespace ferrolin
