// The router's destinations as the member reaches them in the started app: the cards, buttons
// and menu rows of the real screens, and the links a second start hands over, all through the
// app's own router against the test service.
#include "tests/journeys/BarBackButton.h"
#include "tests/journeys/JourneyTest.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include "Application/SideMenuViewController.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/LikesListViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
#include "Lib/SessionCache.h"
#include "Models/BootstrapModel.h"
#include "Models/ZRFeedContentItem.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "Views/NativeVideoContentCard.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SideMenuManager.h"
#include "platform/ui/Window.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <mutex>

using namespace ferrolin;
using namespace journeys;

namespace {

class RouterJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }
    /// The first shown card of `Card` under `screen` that `usable` accepts, once there is one.
    template <typename Card>
    Card* waitForCard(ui::ViewController& screen, const std::function<bool(Card&)>& usable) {
        Card* found = nullptr;
        const bool shown = waitFor([&] {
            window()->layoutIfNeeded();
            for (Card* card : screen.view()->findChildren<Card*>()) {
                if (card->isVisible() && card->item() && usable(*card)) {
                    found = card;
                    return true;
                }
            }
            return false;
        });
        return shown ? found : nullptr;
    }
    /// Whether the middle of `view` is within the window, where a tap reaches it.
    bool inWindow(ui::View& view) const {
        return window()->bounds().contains(view.convertTo(view.bounds().center(), nullptr));
    }
    static bool sideMenuShown() {
        const auto& menu = ui::SideMenuManager::defaultManager().leftMenuNavigationController();
        return menu && menu->presentingViewController();
    }
};

// The home feed holds one video that the app plays itself (no embed code).
class NativeVideoJourneyTest : public RouterJourneyTest {
protected:
    void SetUp() override {
        answerFeed("program=101",
                   seededNativeVideos("api/v2/feeds/home-101-page1.json", [](QJsonObject& video) {
                       // Nothing to decode: what the tap opens is the point, not the film.
                       video[u"url"_qs] = u"file:///nonexistent/video.mp4"_qs;
                   }));
        RouterJourneyTest::SetUp();
    }
};

TEST_F(NativeVideoJourneyTest, ThePlaySymbolPlaysTheVideoInItsCardAndOpensNothing) {
    ui::NavigationController* home = stack(Tab::home);
    ASSERT_TRUE(home);
    auto* homeScreen = dynamic_cast<HomeViewController*>(home->topViewController());
    ASSERT_TRUE(homeScreen);
    NativeVideoContentCard* card =
        waitForCard<NativeVideoContentCard>(*homeScreen, [this](NativeVideoContentCard& shown) {
            return !shown.playImageView()->isHidden() && inWindow(*shown.playImageView());
        });
    ASSERT_TRUE(card);
    const qsizetype taps = testsupport::queuedAnalyticsEvents(u"ContentCard:tap"_qs).size();
    ui::ImageView* play = card->playImageView();
    testsupport::tapAt(*window(), play->convertTo(play->bounds().center(), nullptr));
    EXPECT_TRUE(card->isPlaying());
    EXPECT_TRUE(waitFor(
        [&] { return testsupport::queuedAnalyticsEvents(u"ContentCard:tap"_qs).size() > taps; }));
    // Nothing covers the playing card.
    EXPECT_EQ(home->viewControllers().size(), 1u);
    EXPECT_EQ(router()->topMostVisibleViewController(), homeScreen);
}

// The home screen's menu button and a menu link both bring the organisation menu in over the
// home tab, from whichever tab the member is on.
TEST_F(RouterJourneyTest, TheMenuButtonAndAMenuLinkOpenTheOrganisationMenu) {
    tapMenuButton();
    ASSERT_TRUE(waitForTopScreen<SideMenuViewController>());
    EXPECT_TRUE(sideMenuShown());
    tabBar()->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return !sideMenuShown(); }));

    ASSERT_TRUE(tabBar()->selectTab(Tab::explore));
    delegate->openHandedOverURL(QUrl(u"zr://menu"_qs));
    ASSERT_TRUE(waitForTopScreen<SideMenuViewController>());
    EXPECT_EQ(tabBar()->selectedViewController(), stack(Tab::home));
}

// The bookmarks link opens the member's bookmarks, with the sorting it names.
TEST_F(RouterJourneyTest, ABookmarksLinkOpensTheBookmarks) {
    delegate->openHandedOverURL(QUrl(u"zr://bookmarks?loc=1"_qs));
    auto* bookmarks = waitForTopScreen<BookmarksViewController>();
    ASSERT_TRUE(bookmarks);
    EXPECT_EQ(bookmarks->sorting(), BookmarkSorting::unread);
    EXPECT_EQ(bookmarks->applicationRouter(), router());
    EXPECT_TRUE(waitFor([&] {
        for (const auto& request : service().requests()) {
            if (request.path.ends_with("/contents/bookmarked") &&
                request.query.find("viewed=false") != std::string::npos)
                return true;
        }
        return false;
    }));
}

// Switching communities from the menu takes the menu away and shows the chooser over the tab
// bar, started on the member's stored lookup.
TEST_F(RouterJourneyTest, SwitchingCommunitiesReplacesTheMenuWithTheChooser) {
    rememberSeveralCommunities();
    tapMenuButton();
    auto* menu = waitForTopScreen<SideMenuViewController>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->switchTeamButton());
    testsupport::tap(*window(), *menu->switchTeamButton());
    ASSERT_TRUE(waitFor([&] {
        return dynamic_cast<MultitenantNavigationController*>(tabBar()->presentedViewController());
    }));
    EXPECT_FALSE(sideMenuShown());
    EXPECT_TRUE(
        waitFor([&] { return !service().requestsTo("POST", "/api/programs/lookup").empty(); }));
}

// A home or explore link shows the root of its tab, whatever the member had opened on it.
TEST_F(RouterJourneyTest, HomeAndExploreLinksShowTheRootOfTheirTab) {
    for (const Tab tab : {Tab::home, Tab::explore}) {
        SCOPED_TRACE(tab == Tab::home ? "home" : "explore");
        ASSERT_TRUE(tabBar()->selectTab(tab));
        delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs));
        ASSERT_TRUE(waitForTopScreen<ChannelViewController>());
        EXPECT_EQ(stack(tab)->viewControllers().size(), 2u);
        delegate->openHandedOverURL(QUrl(tab == Tab::home ? u"zr://home"_qs : u"zr://explore"_qs));
        ui::ViewController* top = nullptr;
        if (tab == Tab::home)
            top = waitForTopScreen<HomeViewController>();
        else
            top = waitForTopScreen<ExploreViewController>();
        ASSERT_TRUE(top);
        EXPECT_EQ(stack(tab)->viewControllers().size(), 1u);
    }
}

// The comment button of a card on a channel's page opens the comments with where the member
// is: the page's location and its channel.
TEST_F(RouterJourneyTest, CommentsFromAChannelPageCarryTheChannel) {
    answerFeed("content_channel=1002",
               seededFeed(
                   "api/v2/feeds/channel-1002.json", [](const QJsonObject&) { return true; },
                   [](QJsonObject& attributes) { attributes[u"is_commentable"_qs] = true; }));
    delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs));
    auto* page = waitForTopScreen<ChannelViewController>();
    ASSERT_TRUE(page);
    FeedContentCard* card = waitForCard<FeedContentCard>(*page, [this](FeedContentCard& shown) {
        return shown.hudView() && !shown.hudView()->commentButton()->isHidden() &&
               inWindow(*shown.hudView()->commentButton());
    });
    ASSERT_TRUE(card);
    testsupport::tap(*window(), *card->hudView()->commentButton());
    auto* comments = waitForTopScreen<CommentsViewController>();
    ASSERT_TRUE(comments);
    ASSERT_TRUE(comments->url());
    const QUrlQuery query(*comments->url());
    EXPECT_EQ(query.queryItemValue(u"location_data[content_channel_id]"_qs), u"1002"_qs);
    EXPECT_EQ(query.queryItemValue(u"location_data[content_channel_name]"_qs), u"Sales"_qs);
    EXPECT_FALSE(query.hasQueryItem(u"location_data[profile_id]"_qs));
}

// The channel page names its way back: the likes list pushed from one of its cards shows the
// chevron and "Back" on its bar, and Back returns to the page.
TEST_F(RouterJourneyTest, AScreenPushedFromAChannelPageShowsBackBesideTheChevron) {
    delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs));
    auto* page = waitForTopScreen<ChannelViewController>();
    ASSERT_TRUE(page);
    FeedContentCard* card = waitForCard<FeedContentCard>(*page, [this](FeedContentCard& shown) {
        return shown.hudView() && !shown.hudView()->likesListButton()->isHidden() &&
               inWindow(*shown.hudView()->likesListButton());
    });
    ASSERT_TRUE(card);
    testsupport::tap(*window(), *card->hudView()->likesListButton());
    ASSERT_TRUE(waitForTopScreen<LikesListViewController>());

    ui::NavigationController* stack = page->navigationController();
    ui::Button* back = settledBackButton(*stack, *window());
    ASSERT_TRUE(back);
    expectBackBesideTheChevron(*window(), *back);
    testsupport::tap(*window(), *back);
    EXPECT_EQ(waitForTopScreen<ChannelViewController>(), page);
}

} // namespace
