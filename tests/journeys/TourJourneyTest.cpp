// A tour of the started app: every tab, and the screens reached from them (a post, a channel,
// the notifications; from the profile its posts, editor and settings), each shown until it has
// its answers. Every screen lays out as its constraints say: a layout that asks for what
// cannot be had (a constraint the engine must leave out) is a fault of that screen.
#include "tests/journeys/JourneyTest.h"

#include "Application/Settings/SettingsViewController.h"
#include "Application/SideMenuViewController.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Controllers/PostsViewController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Lib/SessionCache.h"
#include "Modules/Assistant/AssistantLandingViewController.h"
#include "Modules/Assistant/AssistantNotificationsViewController.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Views/Carousel/CarouselView.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"
#include "Views/ChannelBanner/ChannelBannerView.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ZRActionButtonsView.h"
#include "Views/ZRFeedVideoCard.h"
#include "Views/ZRLoginFlowButtonView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/RecordedQtWarnings.h"
#include "tests/support/Tap.h"

using namespace ferrolin;
using namespace journeys;

namespace {

constexpr auto brokenConstraint = "Unable to satisfy a layout constraint";

class TourJourneyTest : public JourneyTest {
protected:
    /// Waits until `Screen` is the top screen with the service's answers in and laid out, and
    /// records the constraints the layouts on the way to it had to leave out.
    template <typename Screen> Screen* visit(const char* name) {
        Screen* screen = waitForTopScreen<Screen>();
        EXPECT_TRUE(screen) << name;
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitFor([&] {
            window()->layoutIfNeeded();
            return testsupport::noRequestUnderWay();
        })) << name;
        window()->layoutIfNeeded();
        const QStringList broken = warnings_.containing(QString::fromLatin1(brokenConstraint));
        for (qsizetype index = seen_; index < broken.size(); ++index)
            ADD_FAILURE() << name << ": " << broken.at(index).toStdString();
        seen_ = broken.size();
        return screen;
    }
    /// Shows `tab`, once the member's tabs are all built (the bar rebuilds its stacks while
    /// the membership and the profile arrive).
    void selectTab(Tab tab) {
        EXPECT_TRUE(waitFor([&] {
            const std::optional<QList<Tab>>& tabs = tabBar()->enabledTabs();
            return tabs && tabs->contains(Tab::profile) &&
                   tabBar()->viewControllers().size() == size_t(tabs->size()) &&
                   tabBar()->selectTab(tab);
        }));
    }
    /// Turns the wheel over `screen`'s scroll view until `view` shows in it, then clicks it.
    void clickWheeledInto(ProfileViewController& screen, ui::View& view) {
        ui::ScrollView* scroll = screen.scrollView();
        const QPointF wheelAt = scroll->convertTo(scroll->bounds().center(), nullptr);
        const auto centre = [&] {
            window()->layoutIfNeeded();
            return view.convertTo(view.bounds().center(), nullptr);
        };
        const auto inSight = [&] {
            ui::View* hit = window()->hitTest(centre());
            return hit && (hit == &view || hit->isDescendantOf(&view));
        };
        // A section's buttons show once its answer is in.
        ASSERT_TRUE(waitFor([&] { return view.isVisibleTo(window()); }));
        for (int turn = 0; turn < 40 && !inSight(); ++turn) {
            const QPointF before = scroll->contentOffset();
            // Towards the view: a notch away from the member brings earlier content in.
            turnWheel(wheelAt, centre().y() < wheelAt.y() ? 1 : -1);
            EXPECT_TRUE(waitFor([&] { return scroll->contentOffset() != before; }))
                << "the wheel moves the profile";
        }
        ASSERT_TRUE(inSight());
        testsupport::tapAt(*window(), centre());
    }
    /// Clicks the back button of the selected tab's bar once the stack has settled.
    void clickBack() {
        ui::NavigationController* stack = selectedStack();
        ASSERT_TRUE(waitFor([&] { return !stack->isTransitioning(); }));
        window()->layoutIfNeeded();
        ui::Button* back = nullptr;
        for (ui::Button* button : stack->navigationBar()->findChildren<ui::Button*>())
            if (!back ||
                button->convertTo(QPointF(), nullptr).x() < back->convertTo(QPointF(), nullptr).x())
                back = button;
        ASSERT_TRUE(back);
        testsupport::tap(*window(), *back);
    }
    void back() {
        ui::NavigationController* stack = selectedStack();
        ASSERT_TRUE(waitFor([&] { return !stack->isTransitioning(); }));
        stack->popViewController(false);
    }

    void TearDown() override {
        // Nor on the way out of the last screen.
        const QStringList broken = warnings_.containing(QString::fromLatin1(brokenConstraint));
        for (qsizetype index = seen_; index < broken.size(); ++index)
            ADD_FAILURE() << "after the last screen: " << broken.at(index).toStdString();
        JourneyTest::TearDown();
    }

    testsupport::RecordedQtWarnings warnings_;
    qsizetype seen_ = 0;
};

TEST_F(TourJourneyTest, TheTabsAndTheScreensFromThemLayOutWithoutLeavingAConstraintOut) {
    startSignedIn();
    selectTab(Tab::home);
    visit<ui::ViewController>("home");
    // The welcome card's button: the card goes and the feed comes again.
    auto* feed = shownController<FeedViewController>(tabBar());
    ASSERT_TRUE(feed);
    ZRFeedVideoCard* welcome = nullptr;
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        for (ui::TableViewCell* cell : feed->tableView()->visibleCells())
            if (auto* card = qobject_cast<ZRFeedVideoCard*>(cell))
                welcome = card;
        return welcome && !welcome->actionButtonsContainerView()->buttons().empty();
    }));
    testsupport::tap(*window(), *welcome->actionButtonsContainerView()->buttons().front());
    EXPECT_TRUE(waitFor(
        [&] { return !service().requestsTo("PUT", "/api/v2/program_memberships/12").empty(); }));
    visit<ui::ViewController>("home after the welcome card's button");
    delegate->openHandedOverURL(QUrl(u"zr://post/1187"_qs));
    visit<WebContentViewController>("a post");
    back();

    selectTab(Tab::explore);
    visit<ExploreViewController>("explore");
    delegate->openHandedOverURL(QUrl(u"zr://explore/1002"_qs));
    visit<ChannelViewController>("a channel");
    back();

    selectTab(Tab::submit);
    visit<SubmissionLandingViewController>("the submission landing");

    selectTab(Tab::assistant);
    visit<AssistantLandingViewController>("the assistant");
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::notifications));
    visit<AssistantNotificationsViewController>("the notifications");
}

// The profile's sections and header lead to their screens as the member reaches them: the
// wheel brings each into sight and a click opens it; Escape leaves the editor, and settings
// come from the side menu.
TEST_F(TourJourneyTest, TheProfileAndTheScreensFromItLayOutWithoutLeavingAConstraintOut) {
    startSignedIn();
    selectTab(Tab::profile);
    ProfileViewController* profile = visit<ProfileViewController>("the profile");
    ASSERT_TRUE(profile);

    clickWheeledInto(*profile, *profile->bookmarkShortListView()->seeMoreButton());
    visit<BookmarksViewController>("the member's bookmarks");
    clickBack();
    ASSERT_EQ(visit<ProfileViewController>("the profile again"), profile);

    clickWheeledInto(*profile, *profile->activityShortListView()->seeMoreButton());
    visit<PostsViewController>("the member's posts");
    clickBack();
    ASSERT_EQ(visit<ProfileViewController>("the profile again"), profile);

    CarouselView* carousel = profile->followingCarouselView()->carouselView();
    ui::CollectionViewCell* channelCard = nullptr;
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        for (ui::CollectionViewCell* cell : carousel->collectionView()->visibleCells())
            if (qobject_cast<FollowChannelCarouselCell*>(cell) &&
                !qobject_cast<FollowChannelExploreCarouselCell*>(cell))
                channelCard = cell;
        return channelCard != nullptr;
    }));
    clickWheeledInto(*profile, *channelCard);
    ChannelViewController* channel = visit<ChannelViewController>("a followed channel");
    ASSERT_TRUE(channel);
    // The channel's own banner holds its back button, taken at once: the profile comes back
    // whole even while the channel still slides in.
    testsupport::tap(*window(), *channel->bannerView()->backButton());
    ASSERT_EQ(visit<ProfileViewController>("the profile again"), profile);

    clickWheeledInto(*profile, *profile->userInformationView()->editButton());
    visit<ProfileEditViewController>("the profile editor");
    pressKey(Qt::Key_Escape);
    ASSERT_EQ(visit<ProfileViewController>("the profile after the editor"), profile);

    selectTab(Tab::home);
    tapMenuButton();
    SideMenuViewController* menu = waitForTopScreen<SideMenuViewController>();
    ASSERT_TRUE(menu);
    testsupport::tap(*window(), *menu->settingsButton());
    visit<SettingsViewController>("the settings");
}

} // namespace
