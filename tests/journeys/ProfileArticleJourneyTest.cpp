// Screens pushed on the profile tab and the way back: an article opened from a short list shows
// its back chevron on the tab's bar, a bookmarks link opens the bookmarks there, and back leads
// to the profile as the member left it.
#include "tests/journeys/ProfileJourneyTest.h"

#include "tests/journeys/BarBackButton.h"

#include "Controllers/BookmarksViewController.h"
#include "Controllers/Profile/ProfileNavigationController.h"
#include "Controllers/WebContentViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

#include <QImage>
#include <QUrl>

using namespace ferrolin;
using namespace journeys;

namespace {

using ProfileArticleJourneyTest = ProfileJourneyTest;

// Makes the same round trip twice on one profile screen, from the activity list and then from the
// bookmarks list: tap the first row, check the article's bar and back button, tap back, and
// compare the profile with what was recorded before. The second pass starts from whatever the
// first one left.
TEST_F(ProfileArticleJourneyTest, AnArticleFromAShortListHasABackButtonToTheProfileAsItWas) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    ui::NavigationController* stack = screen->navigationController();
    ASSERT_TRUE(stack);
    // The bar starts out hidden, so finding it shown over the article is an effect of the push.
    EXPECT_TRUE(stack->isNavigationBarHidden());

    struct Case {
        const char* list;
        ShortListView* view;
    };
    // Both list views are fetched once, before the first article opens, so the second pass relies
    // on the profile keeping the same views while it is covered.
    for (const Case& shortList : {Case{"activity", screen->activityShortListView()},
                                  Case{"bookmarks", screen->bookmarkShortListView()}}) {
        SCOPED_TRACE(shortList.list);
        // Both lists are recorded whichever one is tapped, so a return that alters the other list
        // fails as well.
        const std::vector<QString> bookmarks = rowTitles(screen->bookmarkShortListView());
        const std::vector<QString> activity = rowTitles(screen->activityShortListView());
        tapOn(*screen, *shortList.view->itemViews().at(0));
        // Read after the tap, so that any scrolling done to reach the row is already part of the
        // offset expected on return.
        const double offset = screen->scrollView()->bounds().top();
        auto* article = waitForTopScreen<WebContentViewController>();
        ASSERT_TRUE(article);
        ASSERT_EQ(article->navigationController(), stack);
        // The article's bar is on screen with its back chevron, and the chevron takes the tap.
        ui::Button* back = settledBackButton(*stack, *window());
        ui::NavigationBar* bar = stack->navigationBar();
        EXPECT_FALSE(stack->isNavigationBarHidden());
        ASSERT_TRUE(bar->isVisibleTo(window()));
        ASSERT_TRUE(back);
        EXPECT_TRUE(standsOutFromBar(*window(), *back)) << "the chevron shows on the bar";
        const QPointF middle = back->convertTo(back->bounds().center(), nullptr);
        // The tap goes to a point in the window, not to the button itself, so this first makes
        // sure that the view found there is the button or something inside it.
        ui::View* touched = window()->hitTest(middle);
        ASSERT_TRUE(touched && (touched == back || touched->isDescendantOf(back)));
        testsupport::tapAt(*window(), middle);

        ASSERT_EQ(waitForTopScreen<ProfileViewController>(), screen);
        // The profile can be the top screen while the pop is still running; the bar and the offset
        // are compared only once it has ended.
        ASSERT_TRUE(waitFor([&] { return !stack->isTransitioning(); }));
        window()->layoutIfNeeded();
        EXPECT_EQ(stack->viewControllers().size(), 1u);
        EXPECT_TRUE(stack->isNavigationBarHidden()) << "the profile draws its own bar";
        EXPECT_FALSE(bar->isVisibleTo(window()));
        EXPECT_EQ(screen->scrollView()->bounds().top(), offset);
        EXPECT_EQ(rowTitles(screen->bookmarkShortListView()), bookmarks);
        EXPECT_EQ(rowTitles(screen->activityShortListView()), activity);
        EXPECT_TRUE(waitForSections(*screen));
    }
}

// The profile names its way back: a screen pushed from it shows the chevron and "Back" on the
// tab's dark bar, both in the bar's light tint.
TEST_F(ProfileArticleJourneyTest, AScreenPushedFromTheProfileShowsBackBesideTheChevron) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    ui::NavigationController* stack = screen->navigationController();
    testsupport::tap(*window(), *screen->bookmarkShortListView()->seeMoreButton());
    ASSERT_TRUE(waitForTopScreen<BookmarksViewController>());

    ui::Button* back = settledBackButton(*stack, *window());
    ASSERT_TRUE(back);
    expectBackBesideTheChevron(*window(), *back);
    testsupport::tap(*window(), *back);
    // Compares pointers: back must lead to the same profile screen, not to a new one.
    EXPECT_EQ(waitForTopScreen<ProfileViewController>(), screen);
}

TEST_F(ProfileArticleJourneyTest, ABookmarksLinkOpensTheBookmarksOnTheProfileTab) {
    // No profile screen is opened first here, so the test waits for the session to hold the
    // member's profile before it hands over the link.
    ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
    delegate->openHandedOverURL(QUrl(u"zr://bookmarks"_qs));
    auto* bookmarks = waitForTopScreen<BookmarksViewController>();
    ASSERT_TRUE(bookmarks);
    auto* stack = dynamic_cast<ProfileNavigationController*>(bookmarks->navigationController());
    ASSERT_TRUE(stack);
    EXPECT_EQ(tabBar()->selectedViewController(), stack);
    // Two screens on the stack mean that the bookmarks have one beneath them for back to return
    // to, though the test never opened it.
    ASSERT_EQ(stack->viewControllers().size(), 2u);
    ui::Button* back = settledBackButton(*stack, *window());
    ASSERT_TRUE(back);
    EXPECT_TRUE(standsOutFromBar(*window(), *back));
    testsupport::tap(*window(), *back);
    auto* profile = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(profile);
    // With no earlier screen to compare against, the profile is recognised by the stack it sits
    // on.
    EXPECT_EQ(profile->navigationController(), stack);
    EXPECT_TRUE(waitForSections(*profile));
}

} // namespace
