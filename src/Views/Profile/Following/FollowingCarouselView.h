// The profile's "Following" section view: the section frame with, by the model's carousel
// items, the shimmering placeholder (none yet), the empty state (none followed) or the carousel
// of channel cards, 180 points high. Card selections go straight from the carousel to the
// owner; follow and explore taps of the cards come here and go on to the owner, the follow
// button showing its spinner until the owner resets it when the request has ended.
#pragma once

#include "Views/Carousel/CarouselView.h"
#include "Views/Carousel/FollowChannelCarouselCellDelegate.h"
#include "Views/Profile/Following/FollowingCarouselViewModel.h"
#include "Views/ShortList/Section/ShortListSectionView.h"

#include <memory>

namespace ferrolin {

class FollowingCarouselView;
class ZRFeedCallToActionItem;

/// The owner of the section; held weakly.
class FollowingCarouselViewDelegate : public CarouselViewDelegate,
                                      public ShortListSectionViewDelegate {
public:
    virtual void followingCarouselViewDidTapFollow(FollowChannelCarouselButton& button,
                                                   const FollowChannelCarouselCellViewModel& model,
                                                   FollowingCarouselView* view) = 0;
    virtual void followingCarouselViewDidTapExplore(FollowChannelExploreCarouselCell& cell) = 0;
};

class FollowingCarouselView : public ShortListSectionView {
    Q_OBJECT
public:
    static constexpr double carouselHeight = 180;

    static FollowingCarouselView* make(std::shared_ptr<const FollowingCarouselViewModel> viewModel,
                                       std::weak_ptr<FollowingCarouselViewDelegate> delegate);
    ~FollowingCarouselView() override;

    std::shared_ptr<const FollowingCarouselViewModel> viewModel() const;
    /// Shows `viewModel` and makes this section the cell delegate of its channel carousel.
    void setViewModel(std::shared_ptr<const FollowingCarouselViewModel> viewModel);

    std::shared_ptr<FollowingCarouselViewDelegate> followingDelegate() const {
        return followingDelegate_.lock();
    }
    /// Also the following delegate when `delegate` is one, else none.
    void setDelegate(std::weak_ptr<ShortListSectionViewDelegate> delegate) override;

    /// Built on first use.
    CarouselView* carouselView();
    /// Ends the spinner of the visible follow buttons of `item`; their look is read anew from
    /// the stored channel.
    void resetFollowButton(const std::shared_ptr<ZRFeedCallToActionItem>& item);

    /// What the cells report: with an owner, the follow button shows its spinner and the
    /// owner hears of the tap; without one nothing happens.
    void didTapFollowButton(FollowChannelCarouselButton& button,
                            const FollowChannelCarouselCellViewModel& viewModel);
    void didTapExploreCell(FollowChannelExploreCarouselCell& cell);

protected:
    FollowingCarouselView(std::shared_ptr<const FollowingCarouselViewModel> viewModel,
                          std::weak_ptr<FollowingCarouselViewDelegate> delegate);
    void configure(const ShortListSectionViewModel& viewModel) override;
    ui::View* placeholderView() const override;

private:
    class CellRelay;

    std::weak_ptr<FollowingCarouselViewDelegate> followingDelegate_;
    CarouselView* carouselView_ = nullptr;
    /// The cells' delegate (they hold it weakly); lives exactly as long as this view.
    std::shared_ptr<CellRelay> cellRelay_;
};

} // namespace ferrolin
