/*
 * Turns taps on the profile screen into route requests, analytics events and follow requests. The
 * object keeps nothing but a reference to the screen and reads the controller, the router and the
 * section pointers from it at the moment of the tap. Handlers that several sections share compare
 * the sender with those pointers to tell which one was tapped. Where a handler needs the loaded
 * profile, the tap does nothing until there is one.
 */
#include "Controllers/Profile/ProfileScreenActions.h"

#include "Controllers/ContentShortListActionsController.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/ContentShortListItemViewModel.h"
#include "Views/FollowChannelCarouselButton.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

using Event = ProfileAnalyticsEvent;
using Key = ApplicationRouterContextKey;
using Destination = ApplicationRouterDestination;

// Without a router the request is dropped silently; handlers that track an event still do so.
void ProfileViewController::Actions::navigate(
    ApplicationRouterDestination destination,
    const std::optional<ApplicationRouterTypedContext>& context, bool animated) {
    if (const std::shared_ptr<ApplicationRouterProtocol>& router = screen_.applicationRouter_)
        router->navigate(destination, context, animated);
}

void ProfileViewController::Actions::userInformationViewDidTapEdit(UserInformationView*) {
    const std::optional<ProfileModel>& profile = screen_.controller_->profileModel();
    // The edit screen starts from the stored profile, so before one is loaded the tap is neither
    // routed nor tracked.
    if (!profile)
        return;
    navigate(Destination::profileEdit, ApplicationRouterTypedContext{{Key::profileModel, *profile}},
             true);
    screen_.track(Event(Event::Kind::editTap));
}

void ProfileViewController::Actions::userInformationViewDidTapConnect(UserInformationView*) {}

void ProfileViewController::Actions::userInformationViewDidTapPromotion(UserInformationView*) {
    const SessionCache& session = SessionCache::sharedInstance();
    const std::optional<ProgramMembership>& membership = session.programMembership();
    // Narrower than the controller's isGuest(), which also covers a missing membership: here only
    // the guest status leads to the login, and everything else goes home.
    if (membership && membership->status == UserStatus::guest) {
        ApplicationRouterTypedContext context{{Key::program, session.program()}};
        // The stack is passed along only if the screen is in one; otherwise the key is left out.
        if (ui::NavigationController* navigation = screen_.navigationController())
            context.set(Key::navigationController, navigation->shared_from_this());
        navigate(Destination::login, context, false);
        return;
    }
    navigate(Destination::home, ApplicationRouterTypedContext{{Key::scrollToTop, true}}, true);
}

void ProfileViewController::Actions::shortListSeeMoreTapped(ShortListView* list) {
    // The bookmarks route needs no context, so it works before the profile has loaded. The
    // activity route needs the profile's id and waits for it.
    if (list == screen_.bookmarkShortListView_) {
        navigate(Destination::bookmarks, std::nullopt, true);
        screen_.track(Event(Event::Kind::bookmarksSeeAllTap));
    } else if (list == screen_.activityShortListView_) {
        const std::optional<ProfileModel>& profile = screen_.controller_->profileModel();
        if (!profile)
            return;
        navigate(Destination::posts,
                 ApplicationRouterTypedContext{{Key::profileId, profile->userId}}, true);
        screen_.track(Event(Event::Kind::recentActivitySeeAllTap));
    }
}

void ProfileViewController::Actions::shortListItemTapped(const ShortListViewModel::Item& viewModel,
                                                         int index, ShortListView* list) {
    const auto row = std::dynamic_pointer_cast<ContentShortListItemViewModel>(viewModel);
    if (!row)
        return;
    const bool bookmarks = list == screen_.bookmarkShortListView_;
    // A list that is neither of the two is ignored, as everything below would label it as
    // activity.
    if (!bookmarks && list != screen_.activityShortListView_)
        return;
    // Tracked before the handler is looked up, so the tap counts even when there is nothing to
    // open the item with.
    screen_.track(Event::row(bookmarks ? Event::Kind::bookmarksShortListItemTap
                                       : Event::Kind::activityShortListItemTap,
                             row->item, index));
    ContentShortListActionsController* handler = screen_.cardHandler_.get();
    if (!handler)
        return;
    // The opened item's own events report where it was opened from.
    if (const auto& tracking = handler->toolBarActionsController()->trackingProperties)
        tracking->customLocation =
            Event::rawValue(bookmarks ? Event::Location::personalBookmarks
                                      : Event::Location::personalRecentActivity);
    handler->openItem(row->item);
}

void ProfileViewController::Actions::shortListSectionEmptyActionTapped(
    ShortListSectionView* section) {
    if (section != screen_.followingCarouselView_)
        return;
    // Takes the id from the controller and not from the loaded profile, so the action also works
    // when the profile request has failed.
    navigate(Destination::explore,
             ApplicationRouterTypedContext{{Key::profileId, screen_.controller_->userId()}}, false);
    screen_.track(Event(Event::Kind::exploreChannelsTap));
}

void ProfileViewController::Actions::didSelect(const std::shared_ptr<CarouselCellViewModel>& item,
                                               CarouselView* carousel) {
    const auto card = std::dynamic_pointer_cast<FollowChannelCarouselCellViewModel>(item);
    const std::optional<ProfileModel>& profile = screen_.controller_->profileModel();
    // The explore card is no channel card, so the cast leaves it null and it ends here; it has its
    // own handler below. The carousel is compared last because its section has to exist first.
    if (!card || !profile || !screen_.followingCarouselView_ ||
        carousel != screen_.followingCarouselView_->carouselView())
        return;
    const FeedSource source(FeedType::channel, card->channel, profile->userId,
                            SessionCache::sharedInstance().program());
    navigate(Destination::channel, ApplicationRouterTypedContext{{Key::feedSource, source}}, true);
    screen_.track(Event::channel(Event::Kind::carouselChannelTap, card->channel));
}

void ProfileViewController::Actions::followingCarouselViewDidTapFollow(
    FollowChannelCarouselButton& button, const FollowChannelCarouselCellViewModel& model,
    FollowingCarouselView*) {
    // The button still shows the state before the tap: if it says following, the event is an
    // unfollow and the controller is asked for false.
    const bool followed = button.isFollowing();
    const Event event = Event::channel(followed ? Event::Kind::carouselChannelUnfollow
                                                : Event::Kind::carouselChannelFollow,
                                       model.channel);
    // Reported once the service has accepted the change, never for a refused one.
    const ChannelFollowing::Event tracked{event.name(), screen_.trackingProperties(event)};
    screen_.controller_->toggleFollow(model.item, !followed, [tracked] { return tracked; });
}

void ProfileViewController::Actions::followingCarouselViewDidTapExplore(
    FollowChannelExploreCarouselCell&) {
    navigate(Destination::explore, std::nullopt, false);
}

void ProfileViewController::Actions::profileNavigationBarDidTapBack(ProfileNavigationBarView*) {
    ui::NavigationController* navigation = screen_.navigationController();
    if (!navigation)
        return;
    // Copied before the pop, while the screen is certain to exist. If the bar was visible when the
    // screen first appeared, this holds false and the bar is shown again; with no recorded state
    // the bar is left alone.
    const std::optional<bool> wasHidden = screen_.navigationBarWasHidden_;
    // Popping may release the screen; nothing of it is touched afterwards.
    std::shared_ptr<ui::ViewController> keep = navigation->shared_from_this();
    navigation->popViewController(true);
    if (wasHidden)
        navigation->setNavigationBarHidden(*wasHidden, true);
}

} // namespace ferrolin
