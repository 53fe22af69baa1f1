// What the cells of a carousel of channels report to the carousel's owner.
#pragma once

namespace ferrolin {

class FollowChannelCarouselButton;
class FollowChannelCarouselCell;
class FollowChannelCarouselCellViewModel;
class FollowChannelExploreCarouselCell;

class FollowChannelCarouselCellDelegate {
public:
    virtual ~FollowChannelCarouselCellDelegate() = default;

    /// The follow button of a channel cell was tapped; the owner runs the request.
    virtual void didTapFollowButton(FollowChannelCarouselButton& button,
                                    const FollowChannelCarouselCellViewModel& viewModel,
                                    FollowChannelCarouselCell& cell) = 0;
    /// The cell that leads to more channels was tapped.
    virtual void didTapExploreCell(FollowChannelExploreCarouselCell& cell) = 0;
};

} // namespace ferrolin
