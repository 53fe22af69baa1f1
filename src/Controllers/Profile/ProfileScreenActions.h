// What the profile screen's header, sections and bar report, handed to the screen: the
// delegate they hold weakly, owned by the screen and gone with it.
#pragma once

#include "Controllers/Profile/ProfileViewController.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/ProfileNavigationBarView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/ShortListView.h"

namespace ferrolin {

// One object serves all four delegate interfaces, so the header, the lists, the carousel and the
// bar can be given the same pointer. It is nested in the screen's class to reach the private
// section pointers and the router, which keeps these handlers out of the screen's own interface.
class ProfileViewController::Actions : public UserInformationViewDelegate,
                                       public ShortListViewDelegate,
                                       public FollowingCarouselViewDelegate,
                                       public ProfileNavigationBarViewDelegate {
public:
    // Runs while the screen is still being constructed, so it may only keep the reference and must
    // not call into the screen.
    explicit Actions(ProfileViewController& screen) : screen_(screen) {}

    void userInformationViewDidTapEdit(UserInformationView* view) override;
    void userInformationViewDidTapConnect(UserInformationView* view) override;
    void userInformationViewDidTapPromotion(UserInformationView* view) override;
    // Both short lists report here; the list argument is what tells them apart.
    void shortListSeeMoreTapped(ShortListView* list) override;
    void shortListItemTapped(const ShortListViewModel::Item& viewModel, int index,
                             ShortListView* list) override;
    void shortListSectionEmptyActionTapped(ShortListSectionView* section) override;
    void didSelect(const std::shared_ptr<CarouselCellViewModel>& item,
                   CarouselView* carousel) override;
    void followingCarouselViewDidTapFollow(FollowChannelCarouselButton& button,
                                           const FollowChannelCarouselCellViewModel& model,
                                           FollowingCarouselView* view) override;
    void followingCarouselViewDidTapExplore(FollowChannelExploreCarouselCell& cell) override;
    void profileNavigationBarDidTapBack(ProfileNavigationBarView* bar) override;

private:
    void navigate(ApplicationRouterDestination destination,
                  const std::optional<ApplicationRouterTypedContext>& context, bool animated);

    // Valid only as long as the screen lives, so no one else may keep a lasting strong pointer to
    // this object.
    ProfileViewController& screen_;
};

} // namespace ferrolin
