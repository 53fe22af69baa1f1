// The details drawer against the test service: the first likers of the item with the count of
// the others, the lock texts of members who are not active, and answers for an item the drawer
// no longer shows.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/ZRFeedCardDrawerViewController.h"
#include "platform/ui/Label.h"
#include "tests/support/WaitFor.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

class CardDrawerTest : public ContentActionsTest {
protected:
    // The drawer gets plain pointers to the fixture's reactions and session, so it must not be
    // used after the fixture is gone.
    std::shared_ptr<ZRFeedCardDrawerViewController> makeDrawer() {
        CardDrawerServices drawerServices;
        drawerServices.reactions = reactions.get();
        drawerServices.session = &session;
        drawerServices.tracker = tracker;
        return std::make_shared<ZRFeedCardDrawerViewController>(router, drawerServices);
    }
    const std::string likesPath = "/api/v2/contents/501/reactions/like";
};

TEST_F(CardDrawerTest, TheMenuShowsTheFirstLikersAndTheCountOfTheOthers) {
    // The fixture made its tool-bar actions before the services held a drawer, so they are made
    // again with one.
    services.drawer = makeDrawer();
    actions = ToolBarActions::make(router, {}, services);
    auto item = storedItem(12);
    item->reactionCounts[u"likes"_qs] = 12;
    item->contentHost = u"example.org"_qs;
    actions->menuTapped(item);
    auto drawer = actions->drawerViewController();
    ASSERT_TRUE(waitFor([&] { return drawer->isPresented(); }));
    EXPECT_EQ(router->root->presentedViewController(), drawer.get());
    ASSERT_TRUE(waitFor([&] { return !drawer->likesModel().empty(); }));
    const auto requests = service.requestsTo("GET", likesPath);
    ASSERT_EQ(requests.size(), 1u);
    // 335 / 50 is 6.7, cut to 6 whole places. One of them goes to the count item, which leaves 5
    // avatars and 12 - 5 = 7 others.
    EXPECT_EQ(requests[0].queryItems.find("page_size")->second, "6"); // (375 - 40) / 50
    // The two seeded likers, then "+7 more": 12 likes, 5 avatars fit beside the count item.
    ASSERT_EQ(drawer->likesView()->itemViews().size(), 3u);
    EXPECT_EQ(drawer->hostLabel()->text(), u"example.org"_qs);
    EXPECT_TRUE(drawer->internalContentLabel()->isHidden()); // shareable: not internal

    // A second tap while it is up does nothing; closing lets the next item fetch again.
    actions->menuTapped(item);
    EXPECT_EQ(service.requestsTo("GET", likesPath).size(), 1u);
    drawer->dismissDrawer();
    // Waits for the item to be let go as well as for the sheet to close, because both have to
    // happen before the drawer is free for another item.
    ASSERT_TRUE(waitFor([&] { return !drawer->isPresented() && !drawer->feedItem(); }));
    // Two taps but one event: the second tap is dropped before it is tracked.
    EXPECT_EQ(tracker->names(), QStringList{u"ContentCard:Menu:tap"_qs});
}

TEST_F(CardDrawerTest, AnAnswerForAnotherItemIsDroppedAndGuestsSeeTheLocks) {
    auto drawer = makeDrawer();
    // This drawer is never presented, so the test asks for its view itself.
    drawer->view();
    auto first = storedItem(3);
    drawer->setFeedItem(first);
    // The copy differs from the first item in its id alone, so nothing but the id can tell the
    // drawer that the likers of 501 are no longer wanted.
    auto second = std::make_shared<ZRFeedContentItem>(*first);
    second->Id = 502;
    drawer->setFeedItem(second); // shown before the first item's likers arrive
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("GET", likesPath).empty(); }));
    // An empty list proves something only after the late answer has come and its completion and
    // queued calls have run; checked earlier, it would be empty anyway.
    ASSERT_TRUE(waitFor([&] { return requestsEnded(); }) && waitForQueuedCalls());
    EXPECT_TRUE(drawer->likesModel().empty());

    ProgramMembership membership;
    membership.status = UserStatus::guest;
    session.setProgramMembership(membership);
    // Forgets the requests of the first drawer, so the check at the end speaks for the guest's
    // drawer alone.
    service.clearRequests();
    auto guestDrawer = makeDrawer();
    guestDrawer->view();
    guestDrawer->setFeedItem(first);
    EXPECT_TRUE(guestDrawer->channelsLabel()->text().endsWith(u"Join now to see channel list"_qs));
    EXPECT_FALSE(guestDrawer->inactiveUserLikesLabel()->isHidden());
    EXPECT_TRUE(
        guestDrawer->inactiveUserLikesLabel()->text().endsWith(u"Join now to see likes list"_qs));
    // Queued calls run first, since one of them could still start a request; only then is it worth
    // waiting for requests to end.
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor([&] { return requestsEnded(); }));
    // A guest gets the lock text in place of the likers, and the service is not asked for them at
    // all.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(CardDrawerTest, TheSheetComesUpFromBelowTheScreenAndGoesBackDown) {
    auto drawer = makeDrawer();
    drawer->setFeedItem(storedItem(0));
    // Frames are set by layout, so it is forced before they are measured.
    drawer->view()->layoutIfNeeded();
    const double height = drawer->view()->bounds().height();
    EXPECT_EQ(drawer->drawerView()->frame().top(), height) << "waits below the screen";

    drawer->present(router->root.get());
    ASSERT_TRUE(waitFor([&] { return drawer->isPresented(); }));
    EXPECT_EQ(drawer->view()->alpha(), 1);
    EXPECT_EQ(drawer->drawerView()->frame().bottom(), height);
    // A sheet without height would have its top and bottom both on the lower edge and pass the
    // other frame checks, shown or hidden.
    EXPECT_GT(drawer->drawerView()->frame().height(), 0);

    bool closed = false;
    drawer->dismissDrawer([&] { closed = true; });
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_FALSE(drawer->isPresented());
    EXPECT_EQ(drawer->view()->alpha(), 0);
    EXPECT_EQ(drawer->drawerView()->frame().top(), height);
    EXPECT_EQ(router->root->presentedViewController(), nullptr);
}

} // namespace
