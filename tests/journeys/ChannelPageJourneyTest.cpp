// A channel the member opens for the first time from the explore tab: once its feed shows, the
// banner above it shows the picture of the feed's fourth story.
#include "tests/journeys/MemberJourneyTest.h"

#include "Controllers/Channel/ChannelViewController.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/ChannelBanner/ChannelBannerView.h"
#include "tests/support/ShownFeed.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

using ChannelPageJourneyTest = MemberJourneyTest;

TEST_F(ChannelPageJourneyTest, AChannelsFirstVisitShowsTheFourthStorysPictureInTheBanner) {
    start();
    ASSERT_TRUE(tabBar()->selectTab(Tab::explore));
    ExploreTableViewCell* sales = exploreRow(u"Sales"_qs);
    ASSERT_TRUE(sales);
    window()->layoutIfNeeded();
    ui::View* name = sales->nameLabel();
    testsupport::tapAt(*window(), name->convertTo(name->bounds().center(), nullptr));
    auto* page = waitForTopScreen<ChannelViewController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return testsupport::showsItsFirstFeed(*page); }));
    ASSERT_TRUE(waitForQueuedCalls());
    const auto& items = page->controller()->feedItems();
    ASSERT_EQ(items.size(), 7u);
    const auto fourth = std::dynamic_pointer_cast<ZRFeedContentItem>(items[3]);
    ASSERT_TRUE(fourth && fourth->backgroundImageUrl);
    // The rows may come from a read that began after the page was stored and before the store's
    // word of it; the banner follows the read that word asks for.
    EXPECT_TRUE(waitFor([&] {
        return page->bannerView()->viewModel().backgroundImageUrl == fourth->backgroundImageUrl;
    })) << "the banner shows no picture of the fourth story";
}

} // namespace
