// The member's own profile by the keys: the first Tab after a click on the profile tab starts at
// the screen's first control, and the focus comes back to the bookmark row that opened a video
// once the video closes.
#include "tests/journeys/ProfileJourneyTest.h"

#include "Views/NativeVideoViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TabBar.h"
#include "tests/support/Settle.h"

using namespace ferrolin;
using namespace journeys;

namespace {

class ProfileKeysJourneyTest : public ProfileJourneyTest {
protected:
    void SetUp() override {
        // The member's bookmarks hold the seeded videos of the home feed's two pages, which the
        // app plays itself.
        bookmarkNativeVideos(
            {"api/v2/feeds/home-101-page1.json", "api/v2/feeds/home-101-page2.json"});
        ProfileJourneyTest::SetUp();
    }

    /// The profile tab clicked on the tab bar, and the own profile with its sections loaded.
    ProfileViewController* clickTheProfileTab() {
        const auto profileAt = [] {
            return int(Tabs::memberTabs(SessionCache::sharedInstance()).indexOf(Tab::profile));
        };
        if (!waitFor([&] { return profileAt() >= 0; }))
            return nullptr;
        window()->layoutIfNeeded();
        ui::TabBar* bar = tabBar()->tabBar();
        clickAt(bar->convertTo(bar->itemRect(profileAt()).center(), nullptr));
        auto* profile = waitForTopScreen<ProfileViewController>();
        if (!profile || !waitForSections(*profile))
            return nullptr;
        testsupport::settle();
        return profile;
    }
    /// Whether the focus is on a followed channel of the carousel.
    bool onAFollowedChannel(ProfileViewController& profile) const {
        ui::View* focused = focusedView();
        return focused && focused->isDescendantOf(profile.followingCarouselView());
    }
};

// After a click on the profile tab, Tab goes to Edit profile, then on through SEE ALL and the
// bookmark rows before the followed channels.
TEST_F(ProfileKeysJourneyTest, TheFirstTabStartsAtTheScreensFirstControl) {
    ProfileViewController* profile = clickTheProfileTab();
    ASSERT_TRUE(profile);
    ASSERT_FALSE(focusedView()) << "a click draws no ring";
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedView(), profile->userInformationView()->editButton());
    std::vector<ui::View*> before;
    while (before.size() < 20 && focusedView() && !onAFollowedChannel(*profile)) {
        before.push_back(focusedView());
        pressKey(Qt::Key_Tab);
    }
    const auto reached = [&](ui::View* view) {
        return std::find(before.begin(), before.end(), view) != before.end();
    };
    ShortListView* bookmarks = profile->bookmarkShortListView();
    EXPECT_TRUE(reached(bookmarks->seeMoreButton()));
    for (ShortListItemView* row : bookmarks->itemViews())
        EXPECT_TRUE(reached(row)) << "each bookmark row before the followed channels";
}

// Return on a bookmark row opens its video; Escape closes it, and the row that opened it has the
// focus again, ringed in sight.
TEST_F(ProfileKeysJourneyTest, BackFromABookmarkedVideoTheFocusIsOnItsRow) {
    ProfileViewController* profile = clickTheProfileTab();
    ASSERT_TRUE(profile);
    ShortListView* bookmarks = profile->bookmarkShortListView();
    ASSERT_GE(bookmarks->itemViews().size(), 2u);
    const auto secondRow = [&]() -> ui::View* {
        const auto rows = bookmarks->itemViews();
        return rows.size() >= 2 ? rows[1] : nullptr;
    };
    ASSERT_TRUE(pressUntil([&] { return focusedView() && focusedView() == secondRow(); }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForTopScreen<NativeVideoViewController>());
    testsupport::settle();
    pressKey(Qt::Key_Escape);
    ASSERT_EQ(waitForTopScreen<ProfileViewController>(), profile);
    // The profile loads its sections again as it comes back.
    ASSERT_TRUE(waitForSections(*profile));
    testsupport::settle();
    EXPECT_TRUE(waitFor([&] { return focusedView() && focusedView() == secondRow(); }))
        << "the focus is on " << (focusedView() ? focusedView()->metaObject()->className() : "none")
        << (onAFollowedChannel(*profile) ? ", a followed channel" : "");
    EXPECT_TRUE(focusRingWhollyInSight());
}

} // namespace
