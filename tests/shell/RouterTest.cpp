// The router's vocabulary, the conversion of contexts, and the destinations the app can open so
// far (root, tab bar, sign-in completion, feeds, content, programs, biometric unlock, explore,
// a channel); every other destination opens nothing yet.
#include "tests/shell/ShellEnvironment.h"

#include "API/ProgramsAPI.h"
#include "Controllers/SingleSignOn/SsoViewController.h"
#include "Modules/Login/ZRLoginEmailConfirmationViewController.h"
#include "Modules/Login/ZRLoginModuleController.h"

#include "Application/ApplicationController.h"
#include "Application/SideMenuViewController.h"
#include "Application/TabBarController.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/Channel/ChannelViewController.h"
#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Home/HomeViewController.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/PostsViewController.h"
#include "Controllers/SingleItemFeedViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Controllers/WebPages/CommentsViewController.h"
#include "Controllers/ZRProgramListViewController.h"
#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"
#include "Models/ZRFeedVideoItem.h"
#include "Modules/Multitenant/LandingViewController.h"
#include "Modules/Multitenant/MultitenantController.h"
#include "Modules/Multitenant/MultitenantNavigationController.h"
#include "Modules/Multitenant/ProgramsFinderViewController.h"
#include "Views/NativeVideoViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QUrl>
#include <set>

#include <set>

using namespace ferrolin;
using namespace shelltest;
using Destination = ApplicationRouterDestination;
using Key = ApplicationRouterContextKey;

namespace {

class RouterRecordingDeeplinks : public DeeplinkHandling {
public:
    bool openLink(const QUrl& url, const std::optional<QString>&, bool) override {
        links.append(url);
        return false;
    }
    bool open(const QUrl&) override { return false; }
    void openDeferredDeepLink() override { ++deferredOpened; }
    QList<QUrl> links;
    int deferredOpened = 0;
};

TEST(RouterVocabularyTest, EveryDestinationHasItsRawValue) {
    const std::pair<Destination, int> destinations[] = {
        {Destination::root, 0},
        {Destination::tabBar, 1},
        {Destination::channel, 2},
        {Destination::contentItem, 3},
        {Destination::submit, 4},
        {Destination::ssoLogin, 5},
        {Destination::likesList, 6},
        {Destination::bookmarks, 7},
        {Destination::settings, 8},
        {Destination::posts, 9},
        {Destination::explore, 10},
        {Destination::profile, 11},
        {Destination::profileEdit, 12},
        {Destination::nativeVideo, 13},
        {Destination::home, 14},
        {Destination::login, 15},
        {Destination::organizationMenu, 16},
        {Destination::programList, 17},
        {Destination::feedItem, 18},
        {Destination::landing, 19},
        {Destination::programSelection, 20},
        {Destination::switchProgram, 21},
        {Destination::invite, 22},
        {Destination::feedback, 23},
        {Destination::enableBiometrics, 24},
        {Destination::biometricLogin, 25},
        {Destination::disableBiometrics, 26},
        {Destination::emailConfirmation, 27},
        {Destination::passwordReset, 28},
        {Destination::signedIn, 29},
        {Destination::submissions, 30},
        {Destination::comments, 31},
        {Destination::notifications, 32},
        {Destination::assistantSearch, 33},
        {Destination::assistant, 34},
    };
    for (const auto& [destination, raw] : destinations) {
        EXPECT_EQ(qint64(destination), raw);
        EXPECT_EQ(applicationRouterDestination(raw), destination);
    }
    EXPECT_FALSE(applicationRouterDestination(35));
    EXPECT_FALSE(applicationRouterDestination(-1));

    // The keys' integers are fixed beside their enumeration, at compile time.
    EXPECT_EQ(Key::fromRawValue(29), Key::Case::assistantSubject);
    EXPECT_FALSE(Key::fromRawValue(30));
    EXPECT_FALSE(Key::fromRawValue(-1));
}

TEST(RouterContextTest, NilValuesNeverCrossAndForeignKeysAreDropped) {
    using Protocol = ApplicationRouterProtocol;
    EXPECT_FALSE(Protocol::wireContext(std::nullopt));
    const auto onlyNil =
        Protocol::wireContext(ApplicationRouterTypedContext{{Key::url, std::nullopt}});
    ASSERT_TRUE(onlyNil);
    EXPECT_TRUE(onlyNil->empty());
    const auto wire = Protocol::wireContext(ApplicationRouterTypedContext{
        {Key::program, seededProgram(101)}, {Key::resetPasswordToken, std::optional<QString>()}});
    ASSERT_TRUE(wire);
    EXPECT_EQ(wire->size(), 1u);
    EXPECT_TRUE(wire->contains(13));

    // A value that converts to its key's type is stored as that type: a video under the key of
    // content items, an int under a key of 64-bit integers.
    auto video = std::make_shared<ZRFeedVideoItem>(QJsonObject{{u"id"_qs, 8}});
    ApplicationRouterTypedContext converted{{Key::feedItem, video}, {Key::profileId, 12}};
    EXPECT_TRUE(std::any_cast<std::shared_ptr<ZRFeedContentItem>>(
        &converted.wireContext().at(qint64(Key::feedItem))));
    EXPECT_EQ(converted.get(Key::profileId), 12);
    converted.set(Key::profileId, std::optional<qint64>());
    EXPECT_FALSE(converted.contains(Key::profileId));

    const auto [absent, wasAbsent] = ApplicationRouter::typedContext(std::nullopt);
    EXPECT_TRUE(wasAbsent);
    EXPECT_TRUE(absent.empty());
    // From the wire (the share extension's side) a value may come in another type: it counts as
    // missing, except an int under an integer key.
    const auto [typed, typedAbsent] = ApplicationRouter::typedContext(ApplicationRouterWireContext{
        {40, QString(u"x"_qs)}, {11, QString(u"12"_qs)}, {15, 7}, {0, 1}, {17, true}});
    EXPECT_FALSE(typedAbsent);
    EXPECT_EQ(typed.size(), 4u); // 40 is no key
    EXPECT_FALSE(typed.get(Key::profileId));
    EXPECT_TRUE(typed.contains(Key::profileId));
    EXPECT_EQ(typed.get(Key::programId), 7);
    EXPECT_EQ(typed.get(Key::fromSwitchTeams), true);
}

class RouterTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        deeplinks = std::make_shared<RouterRecordingDeeplinks>();
        ApplicationController::shared().setDeeplinkController(deeplinks);
    }
    void TearDown() override {
        ApplicationController::shared().setDeeplinkController(nullptr);
        ShellTest::TearDown();
    }
    /// A window whose root has run its start-up already, with the landing screen that it
    /// opened taken away again.
    void showIdleRoot() {
        showWindow();
        if (root()->presentedViewController())
            root()->dismiss(false);
        ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() == nullptr; }));
        router->destinations.clear();
    }
    TabBarController* tabBar() const {
        return dynamic_cast<TabBarController*>(root()->presentedViewController());
    }

    std::shared_ptr<RouterRecordingDeeplinks> deeplinks;
};

TEST_F(RouterTest, NothingOpensWithoutTheRootScreen) {
    showWindow(std::make_shared<ui::ViewController>());
    for (int raw = 0; raw <= 34; ++raw)
        EXPECT_FALSE(router->navigateWithDestination(raw, ApplicationRouterWireContext(), false))
            << raw;
    EXPECT_EQ(delegate->window()->rootViewController()->presentedViewController(), nullptr);
}

TEST_F(RouterTest, TabBarIsBuiltOnceAndOpensTheDeferredDeepLink) {
    showIdleRoot();
    EXPECT_FALSE(router->navigateWithDestination(35, std::nullopt, false));
    EXPECT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return deeplinks->deferredOpened == 1; }));
    ASSERT_TRUE(tabBar());
    // Already up and covered by nothing: nothing to do.
    EXPECT_FALSE(router->navigate(Destination::tabBar));
    EXPECT_EQ(deeplinks->deferredOpened, 1);

    // Something over the tab bar is taken away, then the deferred link opens.
    tabBar()->present(std::make_shared<ui::ViewController>(), false);
    EXPECT_FALSE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return deeplinks->deferredOpened == 2; }));
    EXPECT_EQ(tabBar()->presentedViewController(), nullptr);
}

TEST_F(RouterTest, TabBarReplacesWhatCoversTheRoot) {
    showIdleRoot();
    root()->present(std::make_shared<ui::ViewController>(), false);
    EXPECT_TRUE(router->navigate(Destination::tabBar, std::nullopt, true));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return deeplinks->deferredOpened == 1; }));
}

TEST_F(RouterTest, RootDismissesWhatCoversItAndDecidesAgain) {
    showIdleRoot();
    root()->present(std::make_shared<ui::ViewController>(), false);
    EXPECT_TRUE(router->navigate(Destination::root));
    ASSERT_TRUE(waitFor([&] { return router->destinations.size() == 2; }));
    EXPECT_EQ(router->destinations.back(), qint64(Destination::landing));
    EXPECT_TRUE(waitFor([&] {
        return dynamic_cast<LandingViewController*>(root()->presentedViewController()) != nullptr;
    }));
}

TEST_F(RouterTest, SignedInStoresTheSessionAndRestartsAtTheRoot) {
    showIdleRoot();
    SessionCache& session = SessionCache::sharedInstance();
    // Required keys missing or mistyped: the session is left alone.
    EXPECT_FALSE(router->navigate(Destination::signedIn,
                                  ApplicationRouterTypedContext{{Key::sessionId, u"s-9"_qs}}));
    EXPECT_FALSE(router->navigateWithDestination(
        qint64(Destination::signedIn),
        ApplicationRouterWireContext{{qint64(Key::sessionId), 9},
                                     {qint64(Key::program), seededProgram(101)}},
        false));
    EXPECT_FALSE(session.hasPersistedSession());
    EXPECT_EQ(router->destinations.size(), 2u);

    // Presence alone marks single sign-on, even with false.
    EXPECT_FALSE(router->navigate(Destination::signedIn,
                                  ApplicationRouterTypedContext{{Key::sessionId, u"s-1"_qs},
                                                                {Key::program, seededProgram(101)},
                                                                {Key::isSsoSession, false}}));
    EXPECT_EQ(session.sessionId(), u"s-1"_qs);
    EXPECT_EQ(session.program()->programId, 101);
    EXPECT_TRUE(session.ssoSession());
    EXPECT_EQ(router->destinations.back(), qint64(Destination::root));

    // Another program signs out of the first before the new session is stored.
    session.setProgramIdsWithBiometricsConfigured({101});
    EXPECT_FALSE(router->navigate(
        Destination::signedIn, ApplicationRouterTypedContext{{Key::sessionId, u"s-2"_qs},
                                                             {Key::program, seededProgram(202)}}));
    EXPECT_EQ(session.sessionId(), u"s-2"_qs);
    EXPECT_EQ(session.program()->programId, 202);
    EXPECT_FALSE(session.ssoSession());
    EXPECT_TRUE(session.programIdsWithBiometricsConfigured().empty());
}

// Destinations whose screens are not part of the app yet open nothing and say so, whatever the
// context, also with the tab bar up.
TEST_F(RouterTest, DestinationsWithoutTheirScreensReturnFalse) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    Program program = seededProgram(101);
    program.allowMobileSubmission = true;
    SessionCache::sharedInstance().setProgram(program);
    showIdleRoot();
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    const ApplicationRouterTypedContext context{
        {Key::program, program},
        {Key::programs, QList<Program>{program}},
        {Key::url, QUrl(u"https://example.com/northwind/reset"_qs)},
        {Key::commentsUrl, QUrl(u"https://example.com/c"_qs)},
        {Key::resetPasswordToken, u"t"_qs},
        {Key::profileId, qint64(5)},
        {Key::feedItemId, qint64(1)}};
    // The biometric destinations open their screens too (BiometricRouterTest), the comments
    // page opens with the address of the context, another member's profile is pushed, submit
    // selects the submit tab and a state's posts are pushed on the stack of the context
    // (SubmissionLandingJourneyTest), and the bookmarks and the organisation menu
    // are tried over the tab bar (below). Settings and the feedback mail open from the side
    // menu (SettingsJourneyTest); the profile edit screen needs the profile, which this context
    // does not carry.
    const std::set<Destination> opened{Destination::signedIn,
                                       Destination::submit,
                                       Destination::submissions,
                                       Destination::home,
                                       Destination::bookmarks,
                                       Destination::profile,
                                       Destination::organizationMenu,
                                       Destination::feedItem,
                                       Destination::posts,
                                       Destination::comments,
                                       Destination::enableBiometrics,
                                       Destination::biometricLogin,
                                       Destination::disableBiometrics,
                                       Destination::landing,
                                       Destination::programList,
                                       Destination::programSelection,
                                       Destination::switchProgram,
                                       Destination::invite,
                                       Destination::explore,
                                       Destination::login,
                                       Destination::settings,
                                       Destination::feedback};
    for (int raw = 2; raw <= 34; ++raw) {
        if (opened.contains(Destination(raw)))
            continue;
        EXPECT_FALSE(router->navigate(Destination(raw), context)) << raw;
    }
    EXPECT_EQ(tabBar()->presentedViewController(), nullptr);

    // The bookmarks belong to the profile tab: without one (no profile stored) they open
    // nowhere; the menu comes in over home.
    EXPECT_FALSE(router->navigate(Destination::bookmarks, context));
    auto* stack = dynamic_cast<ui::NavigationController*>(tabBar()->selectedViewController());
    ASSERT_TRUE(stack);
    EXPECT_FALSE(dynamic_cast<BookmarksViewController*>(stack->topViewController()));
    EXPECT_TRUE(router->navigate(Destination::organizationMenu, context));
    EXPECT_TRUE(dynamic_cast<SideMenuViewController*>(router->topMostVisibleViewController()));
}

// The home tab is selected; a single item and a member's posts are pushed onto it, each with
// the router; without the ids they need nothing opens.
TEST_F(RouterTest, FeedDestinationsOpenTheirScreens) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    showIdleRoot();
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    auto* stack = dynamic_cast<ui::NavigationController*>(tabBar()->selectedViewController());
    ASSERT_TRUE(stack);
    EXPECT_TRUE(dynamic_cast<HomeViewController*>(stack->topViewController()));
    EXPECT_TRUE(router->navigate(
        Destination::home,
        ApplicationRouterTypedContext{{Key::scrollToTop, true}, {Key::feedFilterType, u"top"_qs}}));

    EXPECT_FALSE(router->navigate(Destination::feedItem));
    EXPECT_FALSE(router->navigate(Destination::posts));
    ASSERT_TRUE(router->navigate(Destination::feedItem,
                                 ApplicationRouterTypedContext{{Key::feedItemId, qint64(1187)},
                                                               {Key::location, u"push"_qs}}));
    auto* item = dynamic_cast<SingleItemFeedViewController*>(stack->topViewController());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->feedSource()->identifier(), u"SingleItemFeedId_101_1187"_qs);
    EXPECT_EQ(item->applicationRouter(), router);
    ASSERT_TRUE(router->navigate(Destination::posts,
                                 ApplicationRouterTypedContext{{Key::profileId, qint64(7)}}));
    auto* posts = dynamic_cast<PostsViewController*>(stack->topViewController());
    ASSERT_TRUE(posts);
    EXPECT_EQ(posts->feedSource()->advocateId, 7);
}

TEST_F(RouterTest, LandingAndProgramListOpenOverTheRoot) {
    showIdleRoot();
    EXPECT_TRUE(router->navigate(Destination::landing));
    ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
    auto* landing = dynamic_cast<LandingViewController*>(root()->presentedViewController());
    ASSERT_TRUE(landing);
    EXPECT_EQ(landing->applicationRouter(), router);
    root()->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() == nullptr; }));

    // The list needs its programs.
    EXPECT_FALSE(router->navigate(Destination::programList));
    EXPECT_TRUE(router->navigate(
        Destination::programList,
        ApplicationRouterTypedContext{
            {Key::programs, QList<Program>{seededProgram(101), seededProgram(202)}}}));
    ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
    auto* navigation = dynamic_cast<ui::NavigationController*>(root()->presentedViewController());
    ASSERT_TRUE(navigation);
    auto* list =
        dynamic_cast<ZRProgramListViewController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->programs().size(), 2);
    EXPECT_EQ(list->applicationRouter(), router);
}

TEST_F(RouterTest, ChooserOpensForASelectionOrASwitchWithAStoredLookup) {
    showIdleRoot();
    // A switch needs the lookup of the last sign-in.
    EXPECT_FALSE(router->navigate(Destination::switchProgram));
    EXPECT_EQ(root()->presentedViewController(), nullptr);
    // With it, the chooser comes in over what covers the root; over nothing it does not show.
    SessionCache::sharedInstance().setProgramsListAPIParams(ProgramsListAPIParams(
        ZRButtonModel::fromJSON(QJsonObject{{u"endpoint"_qs, u"programs/lookup"_qs}}), u"email"_qs,
        u"old@example.com"_qs));
    EXPECT_TRUE(router->navigate(Destination::switchProgram));
    EXPECT_EQ(root()->presentedViewController(), nullptr);
    SessionCache::sharedInstance().setProgramsListAPIParams(std::nullopt);
    EXPECT_TRUE(router->navigate(Destination::programSelection));
    ASSERT_TRUE(waitFor([&] { return root()->presentedViewController() != nullptr; }));
    auto* chooser =
        dynamic_cast<MultitenantNavigationController*>(root()->presentedViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->controller()->applicationRouter(), router);
    EXPECT_EQ(chooser->controller()->navigationController(), chooser);
    // Started: the discovery flow's default stage is the first screen.
    ASSERT_TRUE(waitFor([&] { return !chooser->viewControllers().empty(); }));
    EXPECT_TRUE(dynamic_cast<ProgramsFinderViewController*>(chooser->viewControllers()[0].get()));
    EXPECT_FALSE(chooser->controller()->storedParams());
}

// The sign-in destinations open the login screens: the module over the root (once), a reset
// link restarts a shown module or opens one with its token, and a confirmation link presents its
// screen for the link's program.
TEST_F(RouterTest, SignInDestinationsOpenTheLoginScreens) {
    showIdleRoot();
    const Program program = seededProgram(101);
    // The program list stores every program, which links are resolved against.
    bool listed = false;
    ProgramsAPI::shared().getPrograms(
        [&listed](const std::optional<QList<Program>>&, const std::optional<ZRAPIError>&) {
            listed = true;
        });
    ASSERT_TRUE(waitFor([&] { return listed; }));
    EXPECT_FALSE(router->navigate(Destination::login, ApplicationRouterTypedContext{}));
    EXPECT_TRUE(router->navigate(Destination::login,
                                 ApplicationRouterTypedContext{{Key::program, program}}));
    auto* module = dynamic_cast<ZRLoginModuleController*>(root()->presentedViewController());
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->resetPasswordToken.isEmpty());
    EXPECT_FALSE(router->navigate(Destination::login,
                                  ApplicationRouterTypedContext{{Key::program, program}}));

    const QUrl link(u"https://northwind.example/r/northwind/reset"_qs);
    EXPECT_FALSE(router->navigate(Destination::passwordReset,
                                  ApplicationRouterTypedContext{{Key::url, link}}));
    EXPECT_TRUE(router->navigate(
        Destination::passwordReset,
        ApplicationRouterTypedContext{{Key::url, link}, {Key::resetPasswordToken, u"tk"_qs}}));
    EXPECT_EQ(module->resetPasswordToken, u"tk"_qs);
    EXPECT_EQ(root()->presentedViewController(), module);

    EXPECT_TRUE(router->navigate(Destination::emailConfirmation,
                                 ApplicationRouterTypedContext{{Key::url, link}}));
    auto* confirmation =
        dynamic_cast<ZRLoginEmailConfirmationViewController*>(module->presentedViewController());
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->token, u"reset"_qs);
    EXPECT_EQ(confirmation->program.programId, 101);
    confirmation->dismiss(false);

    // Single sign-on opens over the module, in a navigation controller of its own.
    EXPECT_FALSE(router->navigate(Destination::ssoLogin,
                                  ApplicationRouterTypedContext{{Key::program, program}}));
    EXPECT_TRUE(router->navigate(
        Destination::ssoLogin,
        ApplicationRouterTypedContext{{Key::program, program},
                                      {Key::url, QUrl(u"http://127.0.0.1:1/sso"_qs)}}));
    auto* navigation = dynamic_cast<ui::NavigationController*>(module->presentedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(dynamic_cast<SsoViewController*>(navigation->topViewController()));
}

// A content item opens in the in-app browser on the selected tab, with the tool-bar actions
// it was given; an image item opens full screen.
TEST_F(RouterTest, ContentItemsOpenInTheInAppBrowser) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    showIdleRoot();
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    // A tab of the app's kind: a navigation stack on a feed screen.
    tabBar()->setViewControllers(
        {std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>())});
    auto item = std::make_shared<ZRFeedContentItem>(
        QJsonObject{{u"id"_qs, 7}, {u"internal_content"_qs, u"<p>Hello</p>"_qs}});
    EXPECT_FALSE(router->navigate(Destination::contentItem,
                                  ApplicationRouterTypedContext{{Key::feedItemId, qint64(7)}}));
    EXPECT_TRUE(router->navigate(
        Destination::contentItem,
        ApplicationRouterTypedContext{{Key::feedItem, item}, {Key::delegate, std::nullopt}}));
    auto* screen = dynamic_cast<WebContentViewController*>(router->topMostVisibleViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->item(), item);
    EXPECT_EQ(router->contentViewControllerInApplicationHierarchy(), screen);

    // A video that the app plays itself plays in its card: nothing opens over it.
    auto native = std::make_shared<ZRFeedVideoItem>(
        QJsonObject{{u"id"_qs, 9}, {u"video"_qs, QJsonObject{{u"url"_qs, u"file:///v.mp4"_qs}}}});
    native->type = ZRFeedItemType::content_video;
    ASSERT_TRUE(native->isNativeVideo());
    EXPECT_FALSE(router->navigate(Destination::contentItem,
                                  ApplicationRouterTypedContext{{Key::feedItem, native}}));
    EXPECT_EQ(router->topMostVisibleViewController(), screen);

    // The comments page opens with where the member came from: the location, then the channel
    // of a channel's feed or the member of a member's posts.
    const Channel news(7, 1, u"News"_qs, {}, std::nullopt, std::nullopt, false, false, 0);
    const struct {
        QString url;
        std::optional<QString> location;
        std::optional<FeedSource> source;
        QString expected;
    } cases[] = {
        {u"https://example.com/c?a=1"_qs, u"feed"_qs,
         FeedSource(FeedType::channel, news, std::nullopt, std::nullopt),
         u"https://example.com/c?a=1&location_data[location]=feed"
         "&location_data[content_channel_id]=7&location_data[content_channel_name]=News"_qs},
        {u"https://example.com/c"_qs, std::nullopt,
         FeedSource(FeedType::posts, std::nullopt, qint64(12), std::nullopt),
         u"https://example.com/c?location_data[profile_id]=12"_qs},
        {u"https://example.com/c"_qs, u"channel"_qs, std::nullopt,
         u"https://example.com/c?location_data[location]=channel"_qs},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.expected.toStdString());
        EXPECT_TRUE(router->navigate(Destination::comments, ApplicationRouterTypedContext{
                                                                {Key::commentsUrl, QUrl(given.url)},
                                                                {Key::location, given.location},
                                                                {Key::feedSource, given.source}}));
        auto* comments =
            dynamic_cast<CommentsViewController*>(router->topMostVisibleViewController());
        ASSERT_TRUE(comments);
        EXPECT_EQ(comments->url()->toString(QUrl::FullyDecoded), given.expected);
    }
    // Without an address nothing opens, and the tab bar was there.
    const ui::ViewController* before = router->topMostVisibleViewController();
    EXPECT_TRUE(router->navigate(Destination::comments, ApplicationRouterTypedContext{}));
    EXPECT_EQ(router->topMostVisibleViewController(), before);

    auto image = std::make_shared<ZRFeedContentItem>(QJsonObject{{u"id"_qs, 8}});
    image->type = ZRFeedItemType::content_image;
    EXPECT_TRUE(router->navigate(Destination::contentItem,
                                 ApplicationRouterTypedContext{{Key::feedItem, image}}));
    EXPECT_TRUE(dynamic_cast<ImageContentViewController*>(router->topMostVisibleViewController()));
}

// A native video opens full screen over whatever is on top and starts by itself; anything but
// a video item opens nothing.
TEST_F(RouterTest, ANativeVideoPlaysFullScreenOverTheTopScreen) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    showIdleRoot();
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    auto article = std::make_shared<ZRFeedContentItem>(QJsonObject{{u"id"_qs, 7}});
    EXPECT_FALSE(router->navigate(Destination::nativeVideo,
                                  ApplicationRouterTypedContext{{Key::feedItem, article}}));
    EXPECT_FALSE(router->navigate(Destination::nativeVideo, ApplicationRouterTypedContext{}));

    auto video = std::make_shared<ZRFeedVideoItem>(QJsonObject{{u"id"_qs, 8}});
    EXPECT_TRUE(router->navigate(Destination::nativeVideo,
                                 ApplicationRouterTypedContext{{Key::feedItem, video}}));
    auto* player = dynamic_cast<NativeVideoViewController*>(router->topMostVisibleViewController());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->presentingViewController(), tabBar());
    EXPECT_EQ(player->item(), video);
    EXPECT_TRUE(player->autoPlayVideo()) << "waits for its video to start";
    player->dismiss(false);
    ASSERT_TRUE(waitFor([&] { return tabBar()->presentedViewController() == nullptr; }));
}

TEST_F(RouterTest, ExploreSelectsItsTabAndAChannelOpensItsPage) {
    SessionCache::sharedInstance().setSessionId(u"s-1"_qs);
    SessionCache::sharedInstance().setProgram(seededProgram(101));
    showIdleRoot();
    ASSERT_TRUE(router->navigate(Destination::tabBar));
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    ASSERT_TRUE(router->navigate(Destination::explore, {{{Key::profileId, qint64(42)}}}));
    auto* stack = dynamic_cast<ui::NavigationController*>(tabBar()->selectedViewController());
    ASSERT_TRUE(stack);
    auto* explore = dynamic_cast<ExploreViewController*>(stack->viewControllers().front().get());
    ASSERT_TRUE(explore);
    EXPECT_EQ(explore->originatedFromProfileId(), 42);

    const Channel sales(1002, 1, u"Sales"_qs, {}, std::nullopt, std::nullopt, false, false, 40);
    ASSERT_TRUE(router->navigate(
        Destination::channel,
        {{{Key::feedSource, FeedSource(FeedType::channel, sales, std::nullopt,
                                       SessionCache::sharedInstance().program())}}}));
    auto* page = dynamic_cast<ChannelViewController*>(stack->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->channel()->name, u"Sales"_qs);
    EXPECT_EQ(page->bannerView()->titleLabel()->text(), u"Sales"_qs);
}

} // namespace
