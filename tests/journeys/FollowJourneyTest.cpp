// The member follows a channel on the explore tab; back on home, the card recommending that
// channel shows it followed, as the stored channel says; on the profile tab the channel is among
// the member's channels, with its picture.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Models/Channel.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/CallToActionCard.h"
#include "Views/Carousel/FollowChannelCarouselCellViewModel.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "Views/FollowSingleChannelButton.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

using FollowJourneyTest = MemberJourneyTest;

// Goes from the home card to the explore row and back to the card. The flag is read as off on both
// before the tap, so finding it on afterwards can only come from the follow.
TEST_F(FollowJourneyTest, AChannelFollowedOnExploreShowsFollowedOnItsHomeCard) {
    start();
    auto* recommended = cardOf<CallToActionCard>(1189);
    ASSERT_TRUE(recommended);
    EXPECT_FALSE(recommended->ctaButton()->isFollowing());

    ASSERT_TRUE(tabBar()->selectTab(Tab::explore));
    ExploreViewController* explore = nullptr;
    ExploreTableViewCell* engineering = nullptr;
    // The screen and its row may not be there at once, so each pass fetches the controller again
    // and lays its table out before reading the cells; both pointers outlive the lambda for the
    // tap below.
    ASSERT_TRUE(waitFor([&] {
        explore = shownController<ExploreViewController>(tabBar());
        if (!explore)
            return false;
        explore->tableView()->layoutIfNeeded();
        for (ui::TableViewCell* cell : explore->tableView()->visibleCells()) {
            auto* row = qobject_cast<ExploreTableViewCell*>(cell);
            if (row && row->nameLabel()->text() == u"Engineering"_qs)
                engineering = row;
        }
        return engineering != nullptr;
    }));
    window()->layoutIfNeeded();
    EXPECT_FALSE(engineering->followButton()->isSelected());
    testsupport::tap(*window(), *engineering->followButton());
    EXPECT_TRUE(waitFor([&] {
        return service().requestsTo("PUT", "/api/v2/content_channels/1003/follow").size() == 1;
    }));
    // The row is searched for anew on each pass, not read through the pointer from before the tap,
    // because the table may give the row another cell when it reloads. A pass that finds no such
    // row counts as not yet followed.
    ASSERT_TRUE(waitFor([&] {
        for (ui::TableViewCell* cell : explore->tableView()->visibleCells()) {
            auto* row = qobject_cast<ExploreTableViewCell*>(cell);
            if (row && row->nameLabel()->text() == u"Engineering"_qs)
                return row->followButton()->isSelected();
        }
        return false;
    }));

    ASSERT_TRUE(tabBar()->selectTab(Tab::home));
    // The card is looked up again too, since the pointer taken before the tab change may no longer
    // be the cell that is shown.
    ASSERT_TRUE(waitFor([&] {
        auto* card = cardOf<CallToActionCard>(1189);
        return card && card->ctaButton()->isFollowing();
    }));
}

TEST_F(FollowJourneyTest, AChannelFollowedOnExploreIsAmongTheProfilesChannelsWithItsPicture) {
    start();
    ASSERT_TRUE(tabBar()->selectTab(Tab::explore));
    ExploreTableViewCell* sales = exploreRow(u"Sales"_qs);
    ASSERT_TRUE(sales);
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *sales->followButton());
    ASSERT_TRUE(waitFor([&] {
        ExploreTableViewCell* row = exploreRow(u"Sales"_qs);
        return row && row->followButton()->isSelected();
    }));
    // The service's answer is the channel whole: stored, it keeps its picture and description.
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
    // An answer sent is not yet an answer stored: the calls it queued in the app have to run
    // before the channel is read back, or the old record could be found.
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    const std::optional<Channel> stored = Channel::channel(1002);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description, u"Customers, wins and the plans of the sales team."_qs);
    ASSERT_TRUE(stored->backgroundImage);
    EXPECT_TRUE(stored->backgroundImage->path().endsWith(u"/sales-team-city.jpg"_qs));

    ASSERT_TRUE(tabBar()->selectTab(Tab::profile));
    auto* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    std::shared_ptr<ZRFeedCallToActionItem> card;
    ASSERT_TRUE(waitFor([&] {
        // The items are optional until the carousel has content, so an empty list stands in and
        // the wait goes on. The subject id is text here, "1002", while the store is asked with the
        // number 1002.
        const auto& items = profile->followingCarouselView()->viewModel()->carouselViewModel->items;
        for (const auto& item :
             items.value_or(std::vector<std::shared_ptr<CarouselCellViewModel>>()))
            if (auto channel = std::dynamic_pointer_cast<FollowChannelCarouselCellViewModel>(item);
                channel && channel->item->subjectId == u"1002"_qs)
                card = channel->item;
        return card != nullptr;
    }));
    EXPECT_EQ(card->title, u"Sales"_qs);
    ASSERT_TRUE(card->imageUrl);
    // Only the end of the path is compared, which leaves the service's host and port out of the
    // check.
    EXPECT_TRUE(card->imageUrl->path().endsWith(u"/sales-team-city.jpg"_qs));
}

} // namespace
