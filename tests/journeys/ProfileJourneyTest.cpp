// The member's profile tab and other members' profiles in the started app: the header, the
// bookmarks, followed channels and activity of the seeded organisation, and where their taps
// lead, through the app's own router, screens and actions against the test service.
#include "tests/journeys/ProfileJourneyTest.h"
#include "tests/support/Tap.h"

#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/ContentShortListActionsController.h"
#include "Controllers/ContentViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/PostsViewController.h"
#include "Controllers/Profile/ProfileNavigationController.h"
#include "Controllers/Profile/ProfileViewController.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/SessionCache.h"
#include "Models/Channel.h"
#include "Models/ZRFeedCallToActionItem.h"
#include "Views/Carousel/FollowChannelCarouselCell.h"
#include "Views/Carousel/FollowChannelExploreCarouselCell.h"
#include "Views/ContentShortListItemView.h"
#include "Views/FollowChannelCarouselButton.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/PrivateProfileView.h"
#include "Views/Profile/ProfileNavigationBarView.h"
#include "Views/Profile/UserInformation/UserInformationFieldView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/Item/ShortListItemView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/ZRRefreshControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"

using namespace ferrolin;
using namespace journeys;

namespace {

// The texts expected in the header's labels. A text may be set on a row that is hidden, so these
// say nothing about visibility.
struct HeaderTexts {
    QString name;
    QString position;
    QString location;
    QString birthday;
};

// Compares texts and visibility separately: the location label holds its text, such as "1100-148",
// even though its row is hidden. It reads the labels once, so the header must have loaded already.
void expectHeader(UserInformationView& header, const HeaderTexts& expected) {
    EXPECT_EQ(header.nameLabel()->text(), expected.name);
    EXPECT_EQ(header.positionFieldView()->label()->text(), expected.position);
    EXPECT_EQ(header.locationFieldView()->label()->text(), expected.location);
    EXPECT_EQ(header.birthdayFieldView()->label()->text(), expected.birthday);
    EXPECT_FALSE(header.positionFieldView()->isHidden());
    // The seeded program hides the city, and with it the line that says where a member lives.
    EXPECT_TRUE(header.locationFieldView()->isHidden());
    EXPECT_FALSE(header.birthdayFieldView()->isHidden());
}

TEST_F(ProfileJourneyTest, TheOwnProfileShowsTheMembersHeaderBookmarksChannelsAndActivity) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    // The tab's root stands in its own kind of navigation controller. Further down, the test for
    // the member's own id uses the same sign to tell the tab from a pushed profile.
    EXPECT_TRUE(dynamic_cast<ProfileNavigationController*>(screen->navigationController()));
    // Everything below reads the views without waiting, so all sections have to be loaded first.
    ASSERT_TRUE(waitForSections(*screen));

    // The position joins job title and start month with " · ", and the birthday gives month and
    // day without the year.
    expectHeader(*screen->userInformationView(),
                 {u"Dana Moreno"_qs, u"Communications lead · March 2019"_qs, u"1100-148"_qs,
                  u"Birthday June 21"_qs});
    EXPECT_FALSE(screen->navigationBarView());
    // Compares view pointers in order, so a missing, extra or swapped section fails, not just a
    // wrong number of them.
    EXPECT_EQ(
        sections(*screen),
        (std::vector<ui::View*>{screen->userInformationView(), screen->bookmarkShortListView(),
                                screen->followingCarouselView(), screen->activityShortListView()}));
    EXPECT_EQ(rowTitles(screen->bookmarkShortListView()),
              (std::vector<QString>{u"Our Lisbon harbour depot opens its doors"_qs,
                                    u"Two hundred volunteers, one park"_qs,
                                    u"More freight moves from road to rail"_qs}));
    EXPECT_EQ(rowTitles(screen->activityShortListView()),
              (std::vector<QString>{u"Breakfast with the Lisbon comms team"_qs,
                                    u"A lunchtime walk along the harbour"_qs,
                                    u"Five tips for a better team newsletter"_qs}));
    // The button shows because the service has more posts than the three rows.
    EXPECT_FALSE(screen->activityShortListView()->seeMoreButton()->isHidden());
    // The two followed channels and the card that leads to more.
    EXPECT_EQ(screen->followingCarouselView()->viewModel()->carouselViewModel->items->size(), 3u);
    // Each short list asks for four items: three rows and whether there are more.
    const auto bookmarks = service().requestsTo("GET", "/api/v2/profiles/5/contents/bookmarked");
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(bookmarks.empty());
    // Looks at the latest request. The iterator is dereferenced unchecked, so this line relies on
    // the request carrying a page_size.
    EXPECT_EQ(bookmarks.back().queryItems.find("page_size")->second, "4");
}

TEST_F(ProfileJourneyTest, AnotherMembersPublicProfileHasABarChannelsAndActivityButNoBookmarks) {
    ProfileViewController* screen = openProfileOf(34);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    expectHeader(*screen->userInformationView(),
                 {u"Ana Lee"_qs, u"Warehouse planner · September 2016"_qs, u"4050-262"_qs,
                  u"Birthday February 3"_qs});
    // Fatal, because the next line and the tap on the back button go through this pointer.
    ASSERT_TRUE(screen->navigationBarView());
    EXPECT_EQ(screen->navigationBarView()->titleLabel()->text(), u"Profile"_qs);
    EXPECT_EQ(sections(*screen), (std::vector<ui::View*>{screen->userInformationView(),
                                                         screen->followingCarouselView(),
                                                         screen->activityShortListView()}));
    // The prompt for an empty list is left unset on someone else's profile.
    EXPECT_FALSE(screen->activityShortListView()->viewModel()->emptyPrompt);
    // The bookmarks are not merely hidden: they are not even asked for.
    EXPECT_TRUE(service().requestsTo("GET", "/api/v2/profiles/34/contents/bookmarked").empty());
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/profiles/34/contents/following").size(), 1u);

    // Back restores the bar the tab had before.
    ui::NavigationController* stack = screen->navigationController();
    // Read before the tap, as the pop may destroy the screen. After it, only the stack and this
    // copied value are used.
    const std::optional<bool> barWasHidden = screen->navigationBarWasHidden();
    ASSERT_TRUE(barWasHidden);
    testsupport::tap(*window(), *screen->navigationBarView()->backButton());
    // Asks the router for the top screen instead of touching `screen`, which may be gone by now.
    ASSERT_TRUE(waitFor([&] {
        return !dynamic_cast<ProfileViewController*>(router()->topMostVisibleViewController());
    }));
    EXPECT_EQ(stack->isNavigationBarHidden(), *barWasHidden);
}

// Asking the router for profile 5 while member 5 is signed in has to lead to the existing tab. A
// pushed copy would show as a second controller on the stack.
TEST_F(ProfileJourneyTest, TheMembersOwnIdSelectsTheProfileTabInsteadOfPushingAProfile) {
    // The stored profile is what says who the member is, so the navigation waits until it is
    // there.
    EXPECT_TRUE(waitFor([&] { return SessionCache::sharedInstance().profile().has_value(); }));
    // The id is written as qint64 so that the typed context holds a 64-bit value and not a plain
    // int.
    EXPECT_TRUE(router()->navigate(
        ApplicationRouterDestination::profile,
        ApplicationRouterTypedContext{{ApplicationRouterContextKey::profileId, qint64(5)}}));
    ProfileViewController* screen = waitForTopScreen<ProfileViewController>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->controller().isPersonal());
    // One controller means that the profile is the root of its stack and nothing was pushed.
    EXPECT_EQ(screen->navigationController()->viewControllers().size(), 1u);
    EXPECT_TRUE(dynamic_cast<ProfileNavigationController*>(screen->navigationController()));
}

TEST_F(ProfileJourneyTest, APrivateProfileShowsOnlyTheHeaderAndTheNotice) {
    ProfileViewController* screen = openProfileOf(77);
    ASSERT_TRUE(screen);
    // Waits for the header alone, since a private profile has no carousel or lists whose loading
    // could be awaited.
    ASSERT_TRUE(
        waitFor([&] { return !screen->userInformationView()->viewModel()->detailsIsHidden; }));
    EXPECT_EQ(screen->userInformationView()->nameLabel()->text(), u"Sam Ortiz"_qs);
    EXPECT_EQ(sections(*screen), (std::vector<ui::View*>{screen->userInformationView(),
                                                         screen->privateProfileView()}));
    // The screen must not ask for what it won't show: neither the channels nor the posts of a
    // private profile are requested.
    EXPECT_TRUE(service().requestsTo("GET", "/api/v2/profiles/77/contents/following").empty());
    EXPECT_TRUE(service().requestsTo("GET", "/api/v2/profiles/77/contents/submitted").empty());
}

// A member who has posted nothing: the list of recent activity loads empty, and the page it
// read is no unreadable feed page (which the list would also show empty, but as an error kept
// in the log of non-fatal errors).
TEST_F(ProfileJourneyTest, AMemberWithoutPostsHasAnEmptyActivityListAndNoFeedError) {
    // Counts the logged errors that name this member's activity path, so errors from other
    // requests don't disturb the comparison.
    const auto feedErrorsOfTheList = [] {
        const auto entries = NonFatalErrorLog::shared()->entries();
        return std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.description.contains(u"profiles/7/contents/submitted"_qs);
        });
    };
    // The log is shared and may hold entries from before, so the test compares two counts instead
    // of expecting zero.
    const auto errorsBefore = feedErrorsOfTheList();
    ProfileViewController* screen = openProfileOf(7);
    ASSERT_TRUE(screen);
    ShortListView* activity = screen->activityShortListView();
    // Being loaded is not enough of a proof: an unreadable page would also set an empty list. The
    // comparison of error counts at the end tells the two apart.
    ASSERT_TRUE(waitFor([&] { return activity->viewModel()->allItems.has_value(); }))
        << "the list of recent activity never loaded";
    EXPECT_TRUE(activity->viewModel()->allItems->empty());
    EXPECT_TRUE(activity->itemViews().empty());
    // One request exactly, so an empty answer doesn't make the list ask again.
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/profiles/7/contents/submitted").size(), 1u);
    EXPECT_EQ(feedErrorsOfTheList(), errorsBefore);
}

// The second organisation's member has a profile of that organisation: its own header, its own
// bookmarks and its own posts, each answered by the service.
class SecondOrganisationProfileJourneyTest : public ProfileJourneyTest {
protected:
    // Calls JourneyTest::SetUp directly and passes over ProfileJourneyTest::SetUp, because this
    // fixture signs in to another program. The sign-in has to precede startApp for the app to
    // start as that member.
    void SetUp() override {
        JourneyTest::SetUp();
        signInToSeededProgram(202);
        startApp();
        // The tab bar shows that the start has got as far as the main screens, which
        // openOwnProfile needs.
        ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    }
};

TEST_F(SecondOrganisationProfileJourneyTest, TheProfileTabShowsItsOwnMemberBookmarksAndPosts) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    // The name is the same as in the first organisation, so it proves little here; the position,
    // the row titles and the request paths below tell the two profiles apart.
    EXPECT_EQ(screen->userInformationView()->nameLabel()->text(), u"Dana Moreno"_qs);
    EXPECT_EQ(screen->userInformationView()->positionFieldView()->label()->text(),
              u"Port liaison, Northwind Logistics · May 2024"_qs);
    EXPECT_EQ(rowTitles(screen->bookmarkShortListView()),
              (std::vector<QString>{u"Storm plan: how we moor in a winter gale"_qs,
                                    u"A mooring course for new deckhands"_qs,
                                    u"Holiday pay: what changes in January"_qs}));
    // Two rows only: a list with fewer items than the three it can show simply shows those.
    EXPECT_EQ(rowTitles(screen->activityShortListView()),
              (std::vector<QString>{u"Our new neighbours at the Lisbon depot"_qs,
                                    u"Pictures from the open day at Pier 2"_qs}));
    // The profile id is 205 here, not the 5 of the first organisation, so these requests show that
    // the screen uses the id of the present program.
    EXPECT_FALSE(service().requestsTo("GET", "/api/v2/profiles/205/contents/bookmarked").empty());
    EXPECT_FALSE(service().requestsTo("GET", "/api/v2/profiles/205/contents/submitted").empty());
}

TEST_F(ProfileJourneyTest, PullToRefreshReturnsEverySectionToLoadingAndLoadsAgain) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    // The start and the first opening have already asked for the profile, so the test counts from
    // here.
    const size_t profileRequests = service().requestsTo("GET", "/api/v2/profiles/5").size();

    // The checks that follow run without waiting: the sections have to drop their models within
    // this call, before any new answer can arrive.
    screen->refreshControl()->refreshPulled();
    // The control stops at once because the sections show their own loading placeholders
    // meanwhile.
    EXPECT_FALSE(screen->refreshControl()->isRefreshing());
    EXPECT_TRUE(screen->userInformationView()->viewModel()->detailsIsHidden);
    EXPECT_FALSE(screen->bookmarkShortListView()->viewModel()->allItems);
    EXPECT_FALSE(screen->activityShortListView()->viewModel()->allItems);
    EXPECT_FALSE(screen->followingCarouselView()->viewModel()->carouselViewModel->items);

    ASSERT_TRUE(waitForSections(*screen));
    // One more request and no second one, so a pull doesn't load the header twice.
    EXPECT_EQ(service().requestsTo("GET", "/api/v2/profiles/5").size(), profileRequests + 1);
}

/// Where a tap on the own profile leads, and the event it sends.
TEST_F(ProfileJourneyTest, SeeAllAndRowTapsOpenTheirScreensAndReportThem) {
    ProfileViewController* screen = openOwnProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    ui::NavigationController* stack = screen->navigationController();
    // Back on the profile once its own views take the touches again.
    const auto backToProfile = [&] {
        // A pop started during a running transition could be lost or clash with it, so the push
        // has to finish first.
        EXPECT_TRUE(waitFor([&] { return !stack->isTransitioning(); }));
        stack->popToRootViewController(true);
        // Earlier taps may have scrolled the screen. The header has to be in view, or the hit test
        // below would look for it outside the window.
        screen->scrollView()->setContentOffset(QPointF());
        // Polls with a hit test at the centre of the header: as long as the outgoing screen or a
        // transition covers it, the touched view is no descendant of the profile's view and the
        // next tap would land elsewhere.
        return waitFor([&] {
            window()->layoutIfNeeded();
            ui::View* header = screen->userInformationView();
            ui::View* touched =
                window()->hitTest(header->convertTo(header->bounds().center(), nullptr));
            return touched && touched->isDescendantOf(screen->view());
        });
    };

    // Taken before the tap, so that nextEvent finds the event this tap causes and not an earlier
    // one of the same name.
    qsizetype before = eventCount("Bookmarks:seeall");
    testsupport::tap(*window(), *screen->bookmarkShortListView()->seeMoreButton());
    ASSERT_TRUE(waitForTopScreen<BookmarksViewController>());
    // The bookmarks screen is pushed on the profile's own stack, which is what lets backToProfile
    // return by popping to the root.
    EXPECT_EQ(stack->topViewController()->navigationController(), stack);
    EXPECT_EQ(nextEvent(u"Bookmarks:seeall"_qs, before),
              (QJsonObject{{u"profile_id"_qs, 5}, {u"location"_qs, u"personal_profile"_qs}}));
    ASSERT_TRUE(backToProfile());

    before = eventCount("RecentActivity:seeall");
    tapOn(*screen, *screen->activityShortListView()->seeMoreButton());
    PostsViewController* posts = waitForTopScreen<PostsViewController>();
    ASSERT_TRUE(posts);
    EXPECT_EQ(nextEvent(u"RecentActivity:seeall"_qs, before),
              (QJsonObject{{u"profile_id"_qs, 5}, {u"location"_qs, u"personal_profile"_qs}}));
    ASSERT_TRUE(backToProfile());

    before = eventCount("ContentCard:tap");
    // Index 1 is the second row, "Two hundred volunteers, one park". The event's position also
    // counts from zero and is 1 as well.
    tapOn(*screen, *screen->bookmarkShortListView()->itemViews().at(1));
    ContentViewController* content = waitForTopScreen<ContentViewController>();
    ASSERT_TRUE(content);
    const std::optional<QJsonObject> tapped = nextEvent(u"ContentCard:tap"_qs, before);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->value(u"location"_qs).toString(), u"personal_profile_bookmarks"_qs);
    EXPECT_EQ(tapped->value(u"content_id"_qs).toInteger(), 1182);
    EXPECT_EQ(tapped->value(u"position"_qs).toInt(), 1);
    // Actions taken from the opened content's tool bar carry the same location as the tap, so they
    // too are reported as coming from the bookmarks.
    EXPECT_EQ(screen->cardHandler()->toolBarActionsController()->trackingProperties->customLocation,
              u"personal_profile_bookmarks"_qs);
}

TEST_F(ProfileJourneyTest, CarouselCardsOpenTheChannelOrExploreAndFollowReportsOnlyOnSuccess) {
    ProfileViewController* screen = openProfileOf(34);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForSections(*screen));
    CarouselView* carousel = screen->followingCarouselView()->carouselView();

    // Following Sales from Ana's carousel: the event once the service said yes.
    FollowChannelCarouselCell* sales = nullptr;
    // Cells exist only after layout and only while visible, so each round lays out the window and
    // searches again. The Sales card is known by its button's subject id, "1002"; cells without an
    // action are passed over before that id is read.
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        for (ui::CollectionViewCell* cell : carousel->collectionView()->visibleCells())
            if (auto* channel = qobject_cast<FollowChannelCarouselCell*>(cell);
                channel && channel->followButton()->action() &&
                channel->followButton()->action()->subjectId == u"1002"_qs)
                sales = channel;
        return sales != nullptr;
    }));
    // Taken before the tap, as the follow event is sent only once the service has agreed.
    const qsizetype follows = eventCount("Channel:follow");
    testsupport::tap(*window(), *sales->followButton());
    ASSERT_TRUE(waitFor([&] { return Channel::channel(1002)->following; }));
    // Waits for the button to finish as well, so the request is over before the event is looked
    // up.
    ASSERT_TRUE(waitFor([&] { return !sales->followButton()->loading(); }));
    const std::optional<QJsonObject> followed = nextEvent(u"Channel:follow"_qs, follows);
    ASSERT_TRUE(followed);
    // Compares the whole object, so an extra property fails too. The channel id is a number here,
    // although the button's action holds it as text.
    EXPECT_EQ(*followed, (QJsonObject{{u"profile_id"_qs, 34},
                                      {u"location"_qs, u"public_profile"_qs},
                                      {u"content_channel_id"_qs, 1002},
                                      {u"content_channel_name"_qs, u"Sales"_qs}}));

    const qsizetype taps = eventCount("Channel:tap");
    // Item 1 of section 0 is the second card. The selection is called directly, without a touch,
    // so the card need not be on screen.
    carousel->didSelectItemAt(ui::IndexPath::forItem(1, 0));
    ChannelViewController* page = waitForTopScreen<ChannelViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->channel()->name, u"Engineering"_qs);
    const std::optional<QJsonObject> tapped = nextEvent(u"Channel:tap"_qs, taps);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->value(u"location"_qs).toString(), u"public_profile"_qs);

    // The last card leads to the explore tab.
    screen->navigationController()->popViewController(false);
    // Compares pointers: going back must reveal the same profile screen, not a new one, because
    // `carousel` still points into it.
    ASSERT_EQ(waitForTopScreen<ProfileViewController>(), screen);
    FollowChannelExploreCarouselCell* explore = nullptr;
    // The explore card is the last one and may take a layout pass to become a visible cell, so it
    // is searched for in rounds like the Sales card.
    ASSERT_TRUE(waitFor([&] {
        window()->layoutIfNeeded();
        for (ui::CollectionViewCell* cell : carousel->collectionView()->visibleCells())
            if (auto* last = qobject_cast<FollowChannelExploreCarouselCell*>(cell))
                explore = last;
        return explore != nullptr;
    }));
    explore->tapped();
    EXPECT_TRUE(waitForTopScreen<ExploreViewController>());
}

} // namespace
