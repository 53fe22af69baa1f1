// Tool-bar actions against the test service: optimistic likes set back on failure, the
// membership gate, a share from the link request to the recorded engagement, and the content
// screen's share icon in the shared colour once a share is recorded.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/ContentViewController.h"
#include "Extensions/ColorPalette.h"
#include "Views/ContentViewModelProtocol.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "tests/support/DrawnColours.h"
#include "tests/support/WaitFor.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

// Taps the shared tool-bar actions and follows each tap through its stages: the stored record
// changes at once, the request reaches the test service, and its outcome shows in the record, the
// tracker's events or a toast. Checks made right after a tap therefore cover the immediate change,
// and those behind waitFor cover the answer. The tests share the fixture's record 501, session and
// services; the one on membership rebuilds the actions for each row to give them a presenter of
// their own.
class ToolBarActionsTest : public ContentActionsTest {
protected:
    ui::Button likeButton;
};

// Both directions use this path: POST likes, DELETE takes the like back.
const std::string likePath = "/api/v2/contents/501/reactions/like";

TEST_F(ToolBarActionsTest, ALikeIsStoredAtOnceAndSetBackWhenTheRequestFails) {
    const auto item = storedItem(3);
    actions->likeTapped(likeButton, item);
    EXPECT_TRUE(record().liked());
    // Three stored likes plus the member's own, counted before any answer.
    EXPECT_EQ(record().likesCount(), 4);
    // The like has to reach the service before the unlike is set up and tapped.
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("POST", likePath).empty(); }));
    ASSERT_EQ(tracker->names(), QStringList{u"Reaction:tap"_qs});
    EXPECT_EQ(tracker->events[0].second.value(u"reaction_type"_qs).toString(), u"like"_qs);
    // The event carries the count from before the tap, 3, although the record already says 4.
    EXPECT_EQ(tracker->events[0].second.value(u"reaction_count"_qs).toInteger(), 3);

    // An unlike the service refuses: the like comes back, counted once.
    service.fail("DELETE", likePath, testservice::Failure{});
    actions->likeTapped(likeButton, item);
    EXPECT_FALSE(record().liked());
    // The unlike also counts at once, 4 to 3; the refusal then adds the like back, giving 4 and
    // not 5.
    EXPECT_EQ(record().likesCount(), 3);
    ASSERT_TRUE(waitFor([&] { return record().liked(); }));
    EXPECT_EQ(record().likesCount(), 4);
    // The item the caller holds follows the record back, not just the stored copy.
    EXPECT_TRUE(item->liked);
    // The second event stays an unlike: it reports the tap, whatever the service made of it.
    EXPECT_EQ(tracker->events[1].second.value(u"reaction_type"_qs).toString(), u"unlike"_qs);
}

// The second tap comes before the first request can be answered. It has to see the like just
// stored and undo it, 3 to 4 to 3, where a tap working from old state would count to 5.
TEST_F(ToolBarActionsTest, AQuickDoubleTapNeverCountsTwice) {
    const auto item = storedItem(3);
    actions->likeTapped(likeButton, item);
    actions->likeTapped(likeButton, item);
    // Both requests must have arrived before the record is judged, or a late one could still
    // change it.
    ASSERT_TRUE(waitFor([&] { return service.requests().size() >= 2; }));
    EXPECT_FALSE(record().liked());
    EXPECT_EQ(record().likesCount(), 3);
}

TEST_F(ToolBarActionsTest, GuestsAndRegisteringMembersAreToldWhatToDo) {
    const auto item = storedItem(3);
    struct Row {
        UserStatus status;
        // Run later, inside the loop. The lambdas reach the fixture's actions through this, so
        // they tap the object built for their row and not the one that existed when the table was
        // written.
        std::function<void()> tap;
        QString text;
    };
    const std::vector<Row> rows{
        {UserStatus::guest, [&] { actions->likeTapped(likeButton, item); },
         u"Hold on there 🤔 You have to join before you can like."_qs},
        {UserStatus::registering, [&] { actions->shareTapped(item); },
         u"Hold on there 🤔 You have to complete registration before you can share."_qs},
        {UserStatus::guest, [&] { actions->commentTapped(item); },
         u"Hold on there! You have to join before you can comment."_qs},
        {UserStatus::guest, [&] { actions->likesListTapped(item); },
         u"Join now to see likes list"_qs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        ProgramMembership membership;
        membership.status = row.status;
        // The status is in the session before the actions are made and tapped, so the gate meets
        // the row's member.
        session.setProgramMembership(membership);
        // A presenter for each row: one that is showing a toast drops the next.
        ZRStatusAlertController presenter{[](double, std::function<void()>) {}};
        // A copy, so that exchanging the presenter leaves the fixture's services as they were.
        ToolBarActions::Services rowServices = services;
        rowServices.alerts = &presenter;
        actions = ToolBarActions::make(router, {}, rowServices);
        row.tap();
        EXPECT_EQ(presenter.floatingAlertView()->messageLabel()->text(), row.text);
        // Nothing is expected to happen, so there is no event to wait for. Queued calls and open
        // requests are run out first; otherwise a request sent late would slip past the checks
        // below.
        ASSERT_TRUE(waitForQueuedCalls());
        ASSERT_TRUE(waitFor([&] { return requestsEnded(); }));
        EXPECT_TRUE(service.requests().empty());
        EXPECT_TRUE(tracker->events.empty());
        EXPECT_TRUE(router->destinations.empty());
        EXPECT_FALSE(record().liked());
    }
    // Bookmarks are open to guests.
    actions->bookmarkTapped(item);
    // The last row left the session a guest, so this tap is a guest's, and it is stored like a
    // member's.
    EXPECT_TRUE(record().bookmarked());
}

TEST_F(ToolBarActionsTest, ACompletedShareRecordsItsEngagementWithTheTrackableLink) {
    const auto item = storedItem(0);
    actions->shareTapped(item);
    // The cast gives null while nothing, or another kind of controller, is presented, so the wait
    // ends only when the sheet itself is up. That also makes the static cast below valid.
    ASSERT_TRUE(waitFor([&] {
        return dynamic_cast<ui::AlertController*>(router->root->presentedViewController());
    }));
    // By the time the sheet is up the spinner has come and gone once: it covers the link request
    // only.
    EXPECT_EQ(spinnerShown, 1);
    EXPECT_EQ(spinnerDismissed, 1);
    auto* sheet = static_cast<ui::AlertController*>(router->root->presentedViewController());
    sheet->actions().front()->handler()(); // copy the link
    // The handler was called directly and not through a button, so the sheet is dismissed by hand.
    sheet->dismiss(false);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].copiedText, QString::fromStdString(service.baseUrl() + "/t/501"));

    // Success is reported at the end of the chain, so waiting for it lets the engagement request
    // be counted next.
    ASSERT_TRUE(waitFor([&] { return tracker->names().contains(u"ShareButton:success"_qs); }));
    // The whole list is compared: one tap, one success, in that order, and no error.
    EXPECT_EQ(tracker->names(), (QStringList{u"ShareButton:tap"_qs, u"ShareButton:success"_qs}));
    const auto posted = service.requestsTo("POST", "/api/v2/contents/501/engagements");
    ASSERT_EQ(posted.size(), 1u);
    // Searched as plain text, so the link must stand in the body with its slashes unescaped.
    EXPECT_NE(posted[0].body.find(service.baseUrl() + "/t/501"), std::string::npos);
    EXPECT_NE(posted[0].body.find("CopyToPasteboard"), std::string::npos);
    EXPECT_EQ(tracker->events[1].second.value(u"trackable_url"_qs).toString(),
              QString::fromStdString(service.baseUrl() + "/t/501"));
    EXPECT_TRUE(record().sharedSocialNetworks().contains(u"linkedin"_qs));
    EXPECT_TRUE(waitFor([&] { return router->root->presentedViewController() == nullptr; }));
}

// The share icon is drawn in its button's tint, not in its artwork's colour: black, then the
// shared colour as soon as the share is stored, on the screen that stays open.
TEST_F(ToolBarActionsTest, TheContentScreensShareIconTakesTheSharedColourOnceShared) {
    const auto item = storedItem(0);
    item->publicationState = u"published"_qs;
    const auto screen = std::make_shared<ContentViewController>(item, actions, store);
    ui::Window screenWindow(QSizeF(375, 667));
    screenWindow.setRootViewController(screen);
    // Gives the views their frames before the button is drawn.
    screenWindow.layoutIfNeeded();
    ASSERT_TRUE(screen->showsToolBar());
    EXPECT_TRUE(testsupport::drawsIn(*screen->shareButton(), ui::Color::black()));

    // Written straight to storage with no tap, sheet or request, so the new colour can only come
    // from the open screen following its record.
    storage.updateFeedItem(itemId, std::nullopt, std::nullopt, std::nullopt, u"linkedin"_qs, store);
    ASSERT_TRUE(
        waitFor([&] { return screen->viewModel()->shareTintColor() == ColorPalette::sharedBlue; }));
    // The view model alone would not prove it: the tint must also have reached the button.
    EXPECT_TRUE(testsupport::drawsIn(*screen->shareButton(), ColorPalette::sharedBlue));
}

TEST_F(ToolBarActionsTest, AShareWhoseLinkFailsShowsTheErrorAndNoSheet) {
    auto item = storedItem(0);
    item->externalContentUrl.reset();
    // Set up before the tap. The answer has a status of 500 and an error code of 9 in its body,
    // two numbers that the event check below can tell apart.
    service.fail("POST", "/api/v2/contents/501/trackable_links",
                 testservice::Failure{testservice::Failure::Kind::Status, 500,
                                      R"({"errors":[{"title":"Links are down","code":9}]})"});
    actions->shareTapped(item);
    ASSERT_TRUE(waitFor([&] { return tracker->names().contains(u"ShareButton:error"_qs); }));
    // Shown as often as dismissed: a failed link must not leave the spinner standing.
    EXPECT_EQ(spinnerShown, spinnerDismissed);
    EXPECT_EQ(router->root->presentedViewController(), nullptr);
    EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(), u"Links are down"_qs);
    // The event's status_code is the 9 from the error body, not the HTTP 500.
    EXPECT_EQ(tracker->events.back().second.value(u"status_code"_qs).toInt(), 9);

    // Offline, the share does not start.
    reachable = false;
    // Emptied so that the next check speaks of the offline tap alone; not even a tap event may be
    // recorded for it.
    tracker->events.clear();
    actions->shareTapped(item);
    EXPECT_TRUE(tracker->events.empty());
}

} // namespace
