// The member follows a channel on the explore tab; back on home, the card recommending that
// channel shows it followed, as the stored channel says.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Explore/ExploreViewController.h"
#include "Views/CallToActionCard.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "Views/FollowSingleChannelButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

using FollowJourneyTest = MemberJourneyTest;

TEST_F(FollowJourneyTest, AChannelFollowedOnExploreShowsFollowedOnItsHomeCard) {
    start();
    auto* recommended = cardOf<CallToActionCard>(1189);
    ASSERT_TRUE(recommended);
    EXPECT_FALSE(recommended->ctaButton()->isFollowing());

    ASSERT_TRUE(tabBar()->selectTab(Tab::explore));
    ExploreViewController* explore = nullptr;
    ExploreTableViewCell* engineering = nullptr;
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
    ASSERT_TRUE(waitFor([&] {
        for (ui::TableViewCell* cell : explore->tableView()->visibleCells()) {
            auto* row = qobject_cast<ExploreTableViewCell*>(cell);
            if (row && row->nameLabel()->text() == u"Engineering"_qs)
                return row->followButton()->isSelected();
        }
        return false;
    }));

    ASSERT_TRUE(tabBar()->selectTab(Tab::home));
    ASSERT_TRUE(waitFor([&] {
        auto* card = cardOf<CallToActionCard>(1189);
        return card && card->ctaButton()->isFollowing();
    }));
}

} // namespace
