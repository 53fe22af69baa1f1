// The deep-link controller against the app's router in an offscreen window: what each link
// opens and records, the program-switch alert, deferral until the tab bar shows, the banner of a
// push that arrives while the app is in use, and the linked feed item fetched from the test
// service.
#include "tests/shell/SessionFixtures.h"
#include "tests/shell/ShellEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include "Application/ApplicationController.h"
#include "Application/DeeplinkController.h"
#include "Controllers/WebContentViewController.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/BookmarkSorting.h"
#include "Models/ChannelObject.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/FloatingAlertView.h"
#include "Views/InAppNotificationView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

// A readable form of a wire context: "key=value" by key, for the types the links put there.
std::string describe(const std::optional<ApplicationRouterWireContext>& context) {
    // A missing context reads "none", while one that is present but holds no pairs comes out as an
    // empty string; callers can tell the two apart.
    if (!context)
        return "none";
    std::string text;
    // The pairs keep the order in which the context yields them, and the expected strings rely on
    // it: "3=505 4=true" lists the lower key first.
    for (const auto& [key, value] : *context) {
        text += (text.empty() ? "" : " ") + std::to_string(key) + "=";
        // The pointer form of any_cast returns null on another type instead of throwing, so the
        // chain tries one type after the next. The match is exact: a plain int is not taken for a
        // qint64 and would end as "?".
        if (const auto* string = std::any_cast<QString>(&value))
            text += string->toStdString();
        else if (const auto* number = std::any_cast<qint64>(&value))
            text += std::to_string(*number);
        else if (const auto* flag = std::any_cast<bool>(&value))
            text += *flag ? "true" : "false";
        else if (const auto* url = std::any_cast<QUrl>(&value))
            text += url->toString().toStdString();
        else if (const auto* sorting = std::any_cast<BookmarkSorting>(&value))
            text += *sorting == BookmarkSorting::unread ? "unread" : "other";
        else if (const auto* source = std::any_cast<FeedSource>(&value))
            text += "channel " + std::to_string(source->channel ? source->channel->id : -1);
        else
            text += "?";
    }
    return text;
}

using testsupport::nextQueuedAnalyticsEvent;

// QJsonObject keeps its keys sorted, so equal objects give equal text; expected strings must list
// their keys alphabetically, as in "destination" before "location".
std::string compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

// Runs the deep-link controller against the recording router, signed in as an active member of
// program 101 with profile 7. Both of its timers are replaced: toasts stay up until takeToast
// reads them, and the end of a banner's display time is a stored task that the test runs itself.
// Tests that need an open app call showTabBar first; without it, ordinary links are held.
class DeeplinkControllerTest : public ShellTest {
protected:
    // The session is filled before the controller exists, and the controller is installed before
    // the window appears, so nothing on screen runs with the previous test's member or reports to
    // another controller.
    void SetUp() override {
        ShellTest::SetUp();
        SessionCache& session = SessionCache::sharedInstance();
        session.setProgram(seededProgram(101));
        session.setProgramMembership(membership(UserStatus::active));
        session.setProfile(profile(7));
        // This scheduler drops the task it is given, so no timer takes the toast away before a
        // test has read it.
        alerts = std::make_unique<ZRStatusAlertController>([](double, std::function<void()>) {});
        controller = std::make_shared<DeeplinkController>(router);
        controller->setStatusAlerts(alerts.get());
        // The task that ends the banner's display is kept instead of timed, which lets a test
        // decide when that time is over.
        controller->setBannerScheduler(
            [this](double, std::function<void()> task) { bannerEnd = std::move(task); });
        // The application controller is shared by the whole process, so its own deep-link
        // controller is kept here for TearDown to put back.
        launched = ApplicationController::shared().deeplinkController();
        ApplicationController::shared().setDeeplinkController(controller);
        showWindow();
        // Showing the window may already navigate. Tests that also read contexts or animations
        // start from clearRecords, which empties those lists too.
        router->destinations.clear();
    }
    void TearDown() override {
        // The application state is process-wide, and a test that set it to Active would otherwise
        // change how the next one handles a push.
        ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
        // The shared application controller lets go of the test's controller first; then the
        // fixture drops its own reference, before the toast presenter that the controller points
        // to is destroyed.
        ApplicationController::shared().setDeeplinkController(launched);
        controller.reset();
        ShellTest::TearDown();
    }
    // Waits until the router finds the tab bar, because links are held before that, and then
    // clears the records so that front() is the link's own navigation and not the tab bar's.
    void showTabBar() {
        ASSERT_TRUE(router->navigate(Destination::tabBar));
        ASSERT_TRUE(waitFor([&] { return router->tabBarControllerInApplicationHeirarchy(); }));
        clearRecords();
    }
    // The tests read the front entries of the three lists as one navigation, so the lists must be
    // emptied together.
    void clearRecords() {
        router->destinations.clear();
        router->contexts.clear();
        router->animations.clear();
    }
    /// The toast's text, or "" when none shows; a new presenter is ready for the next.
    QString takeToast() {
        // The text is copied out before the presenter that owns the label is replaced below.
        const QString text = alerts->floatingAnimating()
                                 ? alerts->floatingAlertView()->messageLabel()->text()
                                 : QString();
        alerts = std::make_unique<ZRStatusAlertController>([](double, std::function<void()>) {});
        // The controller gets a raw pointer to an object the fixture owns, so a new presenter has
        // to be handed over as soon as the old one is gone.
        controller->setStatusAlerts(alerts.get());
        return text;
    }
    /// The alert over the screen on top, while one shows.
    ui::AlertController* presentedAlert() const {
        // Follows the chain of presented screens to its end, since an alert may sit on a screen
        // that is itself presented over the tab bar.
        ui::ViewController* top = router->topMostVisibleViewController();
        while (top && top->presentedViewController())
            top = top->presentedViewController();
        // The cast gives null both when there is no screen and when the last one is not an alert,
        // so tests can poll this for an alert's arrival and its removal.
        return dynamic_cast<ui::AlertController*>(top);
    }
    // Owned here and lent to the controller; takeToast replaces it.
    std::unique_ptr<ZRStatusAlertController> alerts;
    std::shared_ptr<DeeplinkController> controller;
    std::shared_ptr<DeeplinkHandling> launched;
    // The end of the latest banner's display time; empty until a banner has been scheduled and
    // again once a test has run it.
    std::function<void()> bannerEnd;
};

// Opens the links one after another in the same app and compares destination, context, animation,
// analytics event and toast with the table. Each round clears what it recorded, so the order of
// the rows does not matter to the checks.
TEST_F(DeeplinkControllerTest, EachLinkOpensItsDestinationAndRecordsItsEvent) {
    showTabBar();
    // The context is written as describe gives it, with "{}" for one that is present but empty. A
    // null event means the analytics check is left out, and an empty toast means that none may
    // show.
    struct Case {
        const char* link;
        Destination destination;
        std::string context;
        bool animated;
        const char* event;
        const char* properties;
        const char* toast;
    };
    const std::string push = std::to_string(qint64(Key::location)) + "=push_deeplink";
    // Rows to compare: profile 7 is the member's own and is recorded as personal_profile, while 8
    // is public_profile. Channel 55 is not known, so the explore tab opens with a toast and the
    // name "Invalid Channel". Bookmarks without loc pass no context, loc=1 asks for unread, and
    // loc=2 passes an empty context. The password reset keeps its address encoded under key 6, but
    // the token under key 12 is decoded from "tok%2F1" to "tok/1".
    const Case cases[] = {
        {"zr://home?tok=c1", Destination::home, "none", false, "DeeplinkPush:open",
         R"({"location":"personalized_feed","tok":"c1"})", ""},
        {"https://app.ferrolin.example/zr4", Destination::home, "none", false, "DeeplinkEmail:open",
         R"({"location":"personalized_feed"})", ""},
        {"zr://explore", Destination::explore, "none", false, "DeeplinkPush:open",
         R"({"location":"explore"})", ""},
        {"zr://explore/55", Destination::explore, "none", false, "DeeplinkPush:open",
         R"({"content_channel_id":"55","content_channel_name":"Invalid Channel","location":"channel"})",
         "Sorry, channel is not available"},
        {"zr://explore/general", Destination::explore, "none", false, "DeeplinkPush:open",
         R"({"location":"explore"})", ""},
        {"zr://profile", Destination::profile, "{}", false, "DeeplinkPush:open",
         R"({"location":"personal_profile"})", ""},
        {"zr://profile/7", Destination::profile, "11=7", false, "DeeplinkPush:open",
         R"({"location":"personal_profile","profile_id":7})", ""},
        {"zr://profile/8?tok=t", Destination::profile, "11=8", false, "DeeplinkPush:open",
         R"({"location":"public_profile","profile_id":8,"tok":"t"})", ""},
        {"zr://bookmarks", Destination::bookmarks, "none", true, "DeeplinkPush:open",
         R"({"destination":"recent","location":"bookmarks"})", ""},
        {"zr://bookmarks?loc=1", Destination::bookmarks, "20=unread", true, "DeeplinkPush:open",
         R"({"destination":"unread","location":"bookmarks"})", ""},
        {"zr://bookmarks?loc=2", Destination::bookmarks, "{}", true, "DeeplinkPush:open",
         R"({"destination":"recent","location":"bookmarks"})", ""},
        {"zr://activities", Destination::posts, "11=7", false, "DeeplinkPush:open",
         R"({"location":"recent_activity"})", ""},
        {"zr://menu", Destination::organizationMenu, "none", false, "DeeplinkPush:open",
         R"({"location":"organization_menu"})", ""},
        {"zr://feedfilter/news", Destination::home, "27=news", false, "DeeplinkPush:open",
         R"({"location":"news"})", ""},
        {"zr://notifications?tok=x", Destination::notifications, "none", false, "DeeplinkPush:open",
         "{}", ""},
        {"zr://search?category=people", Destination::assistantSearch, "29=people", false,
         "DeeplinkPush:open", "{}", ""},
        {"zr://assistant", Destination::assistant, "none", false, "DeeplinkPush:open", "{}", ""},
        {"zr://comments/42", Destination::comments,
         "21=push_deeplink 26=" +
             ZRFeedContentItem::commentsURL(42, SessionCache::sharedInstance().program())
                 ->toString()
                 .toStdString(),
         false, "DeeplinkPush:open", "{}", ""},
        {"https://app.ferrolin.example/password_resets/tok%2F1", Destination::passwordReset,
         "6=https://app.ferrolin.example/password_resets/tok%2F1 12=tok/1", false, nullptr, nullptr,
         ""},
        {"https://app.ferrolin.example/email_confirmations/9", Destination::emailConfirmation,
         "6=https://app.ferrolin.example/email_confirmations/9", false, nullptr, nullptr, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.link);
        const QString event = test.event ? QString::fromLatin1(test.event) : QString();
        // Many rows share one event name and the queue keeps growing, so the count taken before
        // opening marks where this link's event will be.
        const qsizetype before = test.event ? queuedEvents(event).size() : 0;
        EXPECT_TRUE(controller->openLink(QUrl(QString::fromLatin1(test.link)), std::nullopt, true));
        // openLink's answer says that the link was accepted; the navigation itself may follow
        // later and has to be waited for.
        ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations.front(), qint64(test.destination));
        std::string context = describe(router->contexts.front());
        // An empty description means a context without pairs; naming it "{}" keeps it distinct
        // from "none" in the table and in failure messages.
        if (context.empty())
            context = "{}";
        EXPECT_EQ(context, test.context);
        EXPECT_EQ(router->animations.front(), test.animated);
        if (test.event) {
            const std::optional<QJsonObject> properties = nextQueuedAnalyticsEvent(event, before);
            ASSERT_TRUE(properties);
            EXPECT_EQ(compact(*properties), test.properties);
        }
        // Reading the toast also installs a fresh presenter, so the message for channel 55 cannot
        // be mistaken for the next row's.
        EXPECT_EQ(takeToast().toStdString(), test.toast);
        clearRecords();
    }
}

// The member's status decides what a link may do. The same kinds of link that open for an active
// member lead a guest or a registering member to the explore tab or to a toast that gives the
// reason.
TEST_F(DeeplinkControllerTest, StatusFallbacksAndCommentBlocks) {
    showTabBar();
    SessionCache& session = SessionCache::sharedInstance();
    // Replaces the active membership from SetUp; the controller was built before this, so it has
    // to look the status up when a link arrives.
    session.setProgramMembership(membership(UserStatus::guest));
    // A guest: the explore tab for a channel link, a toast for a stranger's profile.
    controller->openLink(QUrl(u"zr://explore/3"_qs), std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    // The whole list is compared, so a second navigation would fail the test as well. No toast
    // follows, unlike the unknown channel of an active member.
    EXPECT_EQ(router->destinations, std::vector<qint64>{qint64(Destination::explore)});
    EXPECT_EQ(takeToast(), QString());
    clearRecords();
    controller->openLink(QUrl(u"zr://profile/8"_qs), std::nullopt, true);
    // A blocked link never navigates, so the toast is the sign that it has been handled; checking
    // the destinations earlier would prove nothing.
    ASSERT_TRUE(waitFor([&] { return alerts->floatingAnimating(); }));
    EXPECT_EQ(takeToast(), u"This feature is not available."_qs);
    EXPECT_TRUE(router->destinations.empty());

    const std::pair<UserStatus, QString> blocks[] = {
        {UserStatus::guest, u"Hold on there! You have to join before you can comment."_qs},
        {UserStatus::registering,
         u"Hold on there! You have to complete registration before you can comment."_qs},
    };
    // The link stays the same and the status alone changes, so the differing texts come from the
    // status.
    for (const auto& [status, text] : blocks) {
        session.setProgramMembership(membership(status));
        controller->openLink(QUrl(u"zr://comments/4"_qs), std::nullopt, true);
        ASSERT_TRUE(waitFor([&] { return alerts->floatingAnimating(); }));
        EXPECT_EQ(takeToast(), text);
        EXPECT_TRUE(router->destinations.empty());
    }
}

// Covers three outcomes: a familiar path on a foreign host is refused, a post whose id is not a
// number is refused, and a recognised address with nothing to open is accepted without navigating.
TEST_F(DeeplinkControllerTest, OpenAcceptsOnlyDeepLinksAndDropsOthers) {
    EXPECT_FALSE(controller->open(QUrl(u"https://evil.example/password_resets/abc"_qs)));
    EXPECT_FALSE(controller->openLink(QUrl(u"zr://post/abc"_qs), std::nullopt, true));
    // A true result means only that the link was taken as the app's own; the fragment "submit"
    // leads to no destination.
    EXPECT_TRUE(controller->open(QUrl(u"https://app.ferrolin.example/zr4#submit"_qs)));
    // Queued work runs first, so a navigation that was merely late would show in the list.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(router->destinations.empty());
}

// Starts without showTabBar on purpose. It follows a held link from its arrival, past an account
// link that overtakes it, to its opening when the tab bar shows.
TEST_F(DeeplinkControllerTest, LinksWaitForTheTabBarExceptAccountLinks) {
    // No tab bar yet: the link is held, the newest replacing the older.
    controller->openLink(QUrl(u"zr://explore"_qs), std::nullopt, true);
    // The title is held together with its link, and both replace the earlier pair: explore, which
    // came without a title, is gone.
    controller->openLink(QUrl(u"zr://menu"_qs), u"Title"_qs, true);
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(router->destinations.empty());
    EXPECT_EQ(controller->deferredDeepLink(), QUrl(u"zr://menu"_qs));
    EXPECT_EQ(controller->deeplinkNotificationTitle(), u"Title"_qs);

    // An account link opens at once.
    controller->openLink(QUrl(u"https://app.ferrolin.example/email_confirmations/1"_qs),
                         std::nullopt, true);
    // Opening the account link leaves the held menu link in place, which is why the tab bar can
    // still open it below.
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    EXPECT_EQ(router->destinations.back(), qint64(Destination::emailConfirmation));
    clearRecords();

    // Showing the tab bar opens the held link, once.
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    // The tab bar's own navigation is in the list too, so the test counts the menu's entries
    // instead of looking at the front.
    ASSERT_TRUE(waitFor([&] {
        return std::count(router->destinations.begin(), router->destinations.end(),
                          qint64(Destination::organizationMenu)) == 1;
    }));
    // Link and title are both forgotten after opening; left behind, they would open again the next
    // time the tab bar shows.
    EXPECT_FALSE(controller->deferredDeepLink());
    EXPECT_FALSE(controller->deeplinkNotificationTitle());

    // Something the tab bar presents goes first.
    auto tabBar = router->tabBarControllerInApplicationHeirarchy();
    // Presented without animation, so the screen is in place when the link arrives and the
    // controller has something to dismiss.
    tabBar->present(std::make_shared<ui::ViewController>(), false);
    clearRecords();
    controller->openLink(QUrl(u"zr://home"_qs), std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    // The presented screen is already gone when the navigation is recorded, so the destination is
    // not opened beneath it.
    EXPECT_EQ(tabBar->presentedViewController(), nullptr);
}

// The program value in a link is compared with the signed-in program 101. 101 itself and the
// unreadable "x" open directly, while 202 raises the alert, which is then answered in both ways.
TEST_F(DeeplinkControllerTest, ProgramSwitchAlertCancelsOrSignsIntoTheLinkedProgram) {
    showTabBar();
    // The signed-in program: nothing to ask.
    controller->openLink(QUrl(u"zr://menu?program=101"_qs), std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    clearRecords();
    // Not a number: no program check.
    controller->openLink(QUrl(u"zr://menu?program=x"_qs), std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    clearRecords();

    // The alert shows over the screen on top of the tab bar.
    router->tabBarControllerInApplicationHeirarchy()->present(
        std::make_shared<ui::ViewController>(), false);
    const QUrl link(u"zr://menu?program=202"_qs);
    // Cancel goes first because it leaves the app as it was; confirming moves on to login and
    // leaves a held link behind.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        controller->openLink(link, std::nullopt, true);
        ASSERT_TRUE(waitFor([&] { return presentedAlert() != nullptr; }));
        ui::AlertController* alert = presentedAlert();
        EXPECT_EQ(alert->title(), u"This is in another community"_qs);
        EXPECT_EQ(alert->message(),
                  u"To view it you will have to sign out of Northwind Voices."_qs);
        ASSERT_EQ(alert->actions().size(), 2u);
        EXPECT_EQ(alert->actions()[0]->title(), u"Switch communities"_qs);
        EXPECT_EQ(alert->actions()[1]->title(), u"Cancel"_qs);
        EXPECT_EQ(alert->actions()[1]->style(), ui::AlertAction::Style::Cancel);
        testsupport::settle();
        // Action 0 switches and action 1 cancels, matching the order checked above. The tap goes
        // through the window to the button, so the alert must really be on screen to receive it.
        testsupport::tap(*delegate->window(),
                         *alert->buttonFor(alert->actions()[confirm ? 0 : 1].get()));
        if (!confirm) {
            // After Cancel the link is dropped altogether: nothing opens and nothing is held for a
            // later tab bar.
            ASSERT_TRUE(waitFor([&] { return presentedAlert() == nullptr; }));
            ASSERT_TRUE(waitForQueuedCalls());
            EXPECT_TRUE(router->destinations.empty());
            EXPECT_FALSE(controller->deferredDeepLink());
            continue;
        }
        // The program is fetched, then login for it opens and the link waits for sign-in.
        ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
        EXPECT_EQ(router->destinations.front(), qint64(Destination::login));
        // The context is optional, so it is checked before its program entry is read; the cast
        // then gives null if the entry holds another type.
        ASSERT_TRUE(router->contexts.front());
        const auto program =
            std::any_cast<Program>(&router->contexts.front()->at(qint64(Key::program)));
        ASSERT_TRUE(program);
        // Login receives the program named in the link, 202, and not the 101 that is still in use
        // when the alert shows.
        EXPECT_EQ(program->programId, 202);
        EXPECT_TRUE(router->animations.front());
        EXPECT_EQ(controller->deferredDeepLink(), link);
    }
}

// With false as openLink's last argument, a link that arrives while the app is active waits behind
// a banner, and only a tap opens it. The same call while the app is inactive opens the link
// directly.
TEST_F(DeeplinkControllerTest, PushWhileInUseShowsTheBannerFirst) {
    showTabBar();
    ui::Application::shared().setApplicationState(ui::Application::State::Active);
    // A push without a title shows the standard text; the tap flag decides whether the link is
    // expected to open.
    struct Case {
        std::optional<QString> title;
        QString shown;
        bool tap;
    };
    const Case cases[] = {
        {u"New story"_qs, u"New story"_qs, true},
        {std::nullopt, u"Tap to view new content."_qs, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown.toStdString());
        // The banner of the round before may still be set, so the wait looks for a different view
        // and for a newly stored end task.
        const InAppNotificationView* previous = controller->inAppNotification();
        controller->openLink(QUrl(u"zr://menu"_qs), test.title, false);
        ASSERT_TRUE(waitFor(
            [&] { return controller->inAppNotification() != previous && bannerEnd != nullptr; }));
        InAppNotificationView* banner = controller->inAppNotification();
        EXPECT_EQ(banner->label()->text(), test.shown);
        // While the banner is up, the link has not been opened yet.
        EXPECT_TRUE(router->destinations.empty());
        if (test.tap)
            banner->viewTapped();
        ASSERT_TRUE(bannerEnd);
        // The member is emptied before the task is called, so the next round's wait cannot be
        // satisfied by this round's task.
        std::exchange(bannerEnd, nullptr)(); // the display time's end, after a tap too
        ASSERT_TRUE(waitForQueuedCalls());
        // A tapped banner opens its link exactly once, even though its display time ends
        // afterwards; an untapped one lets the link go.
        EXPECT_EQ(router->destinations.size(), test.tap ? 1u : 0u);
        clearRecords();
    }
    // Tapped from outside the app (not in use): no banner.
    ui::Application::shared().setApplicationState(ui::Application::State::Inactive);
    controller->openLink(QUrl(u"zr://menu"_qs), u"x"_qs, false);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
}

// Feed item links ask the service for the item before choosing a screen, so the answer decides the
// outcome: the content screen, the single-item feed or a toast. The last part checks that without
// a program no request is made.
TEST_F(DeeplinkControllerTest, FeedItemLinksFetchTheItemFirst) {
    showTabBar();
    // An ordinary content item opens in the content screen, with the tool-bar actions, and is
    // recorded as read where the link came from.
    const qsizetype reads = queuedEvents(u"ContentCard:read"_qs).size();
    controller->openLink(QUrl(u"zr://post/1187?tok=c"_qs), std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    EXPECT_EQ(router->destinations.front(), qint64(Destination::contentItem));
    EXPECT_TRUE(router->animations.front());
    EXPECT_TRUE(router->contexts.front()->contains(qint64(Key::delegate)));
    // One tap must cost one request; the screen that opens does not ask for the item again.
    ASSERT_EQ(service().requestsTo("GET", "/api/v2/feed/1187").size(), 1u);
    auto* article = dynamic_cast<WebContentViewController*>(router->topMostVisibleViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->item()->Id, 1187);
    // The count taken before the link was opened separates this read from earlier ones in the
    // queue.
    const std::optional<QJsonObject> read = nextQueuedAnalyticsEvent(u"ContentCard:read"_qs, reads);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(u"location"_qs).toString(), u"push_deeplink"_qs);
    EXPECT_EQ(read->value(u"tok"_qs).toString(), u"c"_qs);
    EXPECT_EQ(read->value(u"content_id"_qs).toInteger(), 1187);
    clearRecords();

    // A message item opens in the single-item feed with the link's values.
    QFile message(QString::fromLatin1(buildpaths::fixturesDir) + u"/items/content-message.json"_qs);
    // The stored file holds a single item, while the service answers with a list under "feed", so
    // the item is wrapped before it is served.
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    const std::string body = "{\"feed\":[" + message.readAll().toStdString() + "]}";
    service().route("GET", "/api/v2/feed/505/show_contents", [body](const auto&) {
        testservice::Response response;
        response.body = body;
        return response;
    });
    controller->openLink(QUrl(u"https://app.ferrolin.example/zr4?tok=e1#contents/505"_qs),
                         std::nullopt, true);
    ASSERT_TRUE(waitFor([&] { return !router->destinations.empty(); }));
    EXPECT_EQ(router->destinations.front(), qint64(Destination::feedItem));
    // The item's id travels under key 3, the origin under 21 and the tok value under 22; the
    // origin is email_deeplink here because the link came in its web form.
    EXPECT_EQ(describe(router->contexts.front()), "3=505 4=true 21=email_deeplink 22=e1");
    EXPECT_FALSE(router->animations.front());
    clearRecords();

    // A deleted item: the short toast, nothing opens.
    service().fail("GET", "/api/v2/feed/9",
                   testsupport::failure(testservice::Failure::Kind::Status, 404));
    controller->openLink(QUrl(u"zr://post/9"_qs), std::nullopt, true);
    // Nothing is opened for a 404, so the toast is what shows that the answer has arrived and been
    // handled.
    ASSERT_TRUE(waitFor([&] { return alerts->floatingAnimating(); }));
    EXPECT_EQ(takeToast(), u"Sorry, that post is not currently available."_qs);
    EXPECT_TRUE(router->destinations.empty());

    // Signed out of every program: no request at all.
    SessionCache::sharedInstance().setProgram(std::nullopt);
    // Cleared after the program is removed, so the requests examined below are those made without
    // one.
    service().clearRequests();
    // Calls the item controller directly, past the link handling, so it is this controller's own
    // check of the program that is tested.
    controller->deeplinkFeedItemController()->openFeedItem(1187, false, u"push_deeplink"_qs,
                                                           std::nullopt);
    ASSERT_TRUE(waitForQueuedCalls());
    // Waiting for requests to finish as well as for queued calls gives a stray item request time
    // to reach the service and be seen.
    ASSERT_TRUE(waitFor(noRequestUnderWay));
    // Pictures of the screens before may still load; no item is asked for.
    for (const auto& request : service().requests())
        EXPECT_FALSE(request.path.starts_with("/api/")) << request.path;
}
