// The share extension as the desktop starts it, after the app: the app signs the member in and
// stores the session, membership, profile and channels in the shared container, then the
// extension's own window, router, checks, composer and submission pipeline run against the test
// service with what was shared. Its request ends completed after a post, or cancelled with the
// alert of the failed check.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/FingerprintStandIn.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/NetworkManagerStandIn.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include "Lib/ScriptedTaps.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricPromptController.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "ShareExtension/ApplicationRouter.h"
#include "ShareExtension/RootViewController.h"
#include "ShareExtension/ShareExtensionHost.h"
#include "platform/extension/ItemProvider.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

using namespace ferrolin;
using namespace journeys;
using extension::ExtensionContext;
using extension::ExtensionItem;
using extension::ItemProvider;

namespace {

// Wraps one value in an item with a single attachment. The type identifier decides how the value
// is offered: sharedLink() hands over a QUrl and sharedText() a QString, each under its own
// identifier.
ExtensionItem sharedItem(const char* type, const QVariant& value) {
    return ExtensionItem{std::vector{ItemProvider::withItem(QString::fromLatin1(type), value)}};
}
// The address is not checked here, so a test can also share one that the extension must refuse,
// such as a file: link.
ExtensionItem sharedLink(const QString& url) {
    return sharedItem(ItemProvider::urlTypeIdentifier, QUrl(url));
}
// Plain text carries no link of its own: the extension has to find one in the words, and text
// without a web link ends in the "Invalid Link" alert.
ExtensionItem sharedText(const QString& text) {
    return sharedItem(ItemProvider::plainTextTypeIdentifier, text);
}

// Starts nothing by itself. A test that needs a member calls appStoresSession() first and then
// startShare(); one that skips the first call runs the extension without a session.
class ShareExtensionJourneyTest : public JourneyTest {
protected:
    void TearDown() override {
        // The extension's clients are its own: their answers are out before it goes.
        EXPECT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
        // Null when a test never started a share or has already reset it. The extension goes
        // before the base fixture takes down what it set up.
        if (host)
            host.reset();
        JourneyTest::TearDown();
    }

    /// The app signs the seeded member in, its start fills in the membership, the profile and
    /// the channels, and it stops; what it stored stays in the shared container.
    void appStoresSession() {
        startSignedIn();
        // Membership, profile and channels are waited for together, because the extension's checks
        // read the first two from the session and signing in does not by itself mean they have
        // arrived. A failed ASSERT leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor([] {
            const SessionCache& session = SessionCache::sharedInstance();
            return session.programMembership() && session.profile() && !storeIsEmpty();
        }));
        // Its first screen's requests are answered before it stops, so none of them is
        // recorded after the count starts again.
        ASSERT_TRUE(waitFor([] {
            // Having every request answered is also true before the feed is asked for, so a feed
            // request must be on record first.
            return !service().requestsTo("GET", "/api/v2/feed").empty() &&
                   service().answeredEveryRequest();
        }));
        stopApp();
        ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
        // From here the service's record holds the extension's requests alone. The tests compare
        // exact counts and whole lists, which a leftover request of the app would upset.
        service().clearRequests();
    }

    // Begins a share and returns while it is under way; the tests then poll for screens and for
    // `exitStatus`. The status is cleared first, so that one left by an earlier share cannot end
    // the next wait at once.
    void startShare(std::vector<ExtensionItem> items) {
        exitStatus.reset();
        // The new host is built before the assignment destroys an old one. A test that shares
        // several times therefore resets `host` in between, or two would exist for a moment.
        host = std::make_unique<share::ShareExtensionHost>(
            std::move(items), [this](int status) { exitStatus = status; });
        host->run();
    }

    // Asks the extension's own router, not the app's. Host, root and router are checked in turn,
    // so a poll that comes before the router is made gets null and simply tries again.
    ui::ViewController* topScreen() const {
        share::RootViewController* root = host ? host->rootViewController() : nullptr;
        return root && root->applicationRouter()
                   ? root->applicationRouter()->topMostVisibleViewController()
                   : nullptr;
    }
    template <typename Screen> Screen* waitForShareScreen() {
        Screen* screen = nullptr;
        // The result of the wait is not needed: after a timeout the last cast has left `screen`
        // null, which callers must check. Only the topmost screen counts, so a composer under an
        // alert is not found.
        waitFor([&] { return (screen = dynamic_cast<Screen*>(topScreen())) != nullptr; });
        return screen;
    }

    /// The alert on top once it shows, with its view laid out.
    ui::AlertController* waitForAlert() {
        auto* alert = waitForShareScreen<ui::AlertController>();
        if (alert)
            host->window()->layoutIfNeeded();
        return alert;
    }
    // Takes the first action with exactly this title and leaves the loop right after the tap, as
    // the tap may dismiss the alert. A missing title is recorded as a failure without ending the
    // test.
    void tapAction(ui::AlertController* alert, const QString& title) {
        for (const auto& action : alert->actions())
            if (action->title() == title) {
                testsupport::tap(*host->window(), *alert->buttonFor(action.get()));
                return;
            }
        ADD_FAILURE() << "no action " << title.toStdString();
    }

    /// The composer once the link's preview fills it.
    SubmissionViewController* waitForPreview() {
        // The composer's content view stays hidden until the preview is in, so its becoming
        // visible is the signal. Returns null if either the composer or the preview does not come
        // in time.
        auto* composer = waitForShareScreen<SubmissionViewController>();
        if (!composer || !waitFor([&] { return !composer->contentView()->isHidden(); }))
            return nullptr;
        host->window()->layoutIfNeeded();
        return composer;
    }

    /// Whether `alert` is presented over the composer (by its navigation controller).
    static bool overComposer(const ui::AlertController* alert) {
        // `alert` must not be null. An alert presented by anything but a navigation controller
        // makes the cast null and the answer false.
        const auto* navigation =
            dynamic_cast<const ui::NavigationController*>(alert->presentingViewController());
        return navigation &&
               dynamic_cast<const SubmissionViewController*>(navigation->topViewController());
    }

    // A body that is not a JSON object gives an empty object, so a comparison on one of its values
    // fails instead of crashing.
    static QJsonObject bodyOf(const testservice::RecordedRequest& request) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
    }
    /// Method and path of every request to the service's interface, in order (pictures load
    /// beside them).
    static std::vector<std::string> requestLines() {
        // rfind() with position 0 can match only at the very start, which makes it a prefix test:
        // "/api/v2/submissions" gives 0 and is kept, while a path with "/api/" further in gives
        // npos and is left out.
        std::vector<std::string> lines;
        for (const testservice::RecordedRequest& request : service().requests())
            if (request.path.rfind("/api/", 0) == 0)
                lines.push_back(request.method + " " + request.path);
        return lines;
    }

    // The running extension, owned by the fixture; null before a share and after a reset.
    std::unique_ptr<share::ShareExtensionHost> host;
    // Empty until the host reports its end, then 0 for a completed request or the host's cancelled
    // status. Waiting for has_value() is how the tests notice that the extension has finished.
    std::optional<int> exitStatus;
};

TEST_F(ShareExtensionJourneyTest, ALinkSharedAfterTheAppSignedInIsPostedWithItsPreview) {
    ASSERT_NO_FATAL_FAILURE(appStoresSession());
    // Counted before the share starts, since nextEvent() is given this number to tell the new
    // event from those already queued.
    const qsizetype eventsBefore =
        testsupport::queuedAnalyticsEvents(u"Submit:Session:valid"_qs).size();
    startShare({sharedLink(u"https://northwind.example/depot"_qs)});
    SubmissionViewController* composer = waitForPreview();
    ASSERT_TRUE(composer);
    EXPECT_TRUE(nextEvent(u"Submit:Session:valid"_qs, eventsBefore));
    EXPECT_EQ(composer->titleTextView()->textView()->text(), u"Lisbon harbour depot opens"_qs);
    EXPECT_TRUE(composer->model()->hideChangeContent()) << "extension mode";
    const auto previews = service().requestsTo("POST", "/api/v2/link_previews");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(bodyOf(previews[0]).value(u"url").toString(), u"https://northwind.example/depot"_qs);
    // The extension did not sign in, so the session id in this header has to come from what the
    // app stored.
    EXPECT_EQ(previews[0].header("authorization"), "CorvantisAuth sessionId=\"s-1\"");

    // Post without channels opens channel selection first.
    testsupport::tap(*host->window(), *composer->postButton());
    auto* channels = waitForShareScreen<SubmissionChannelsViewController>();
    ASSERT_TRUE(channels);
    // The rows exist only after a layout, hence the layout inside the poll. The screen must also
    // have finished coming in, or the tap could miss the row while it is still moving.
    ASSERT_TRUE(waitFor([&] {
        channels->tableView()->layoutIfNeeded();
        return !channels->tableView()->visibleCells().empty() && !channels->isBeingPresented();
    }));
    ui::TableViewCell* first = channels->tableView()->visibleCells().front();
    testsupport::tapAt(*host->window(), first->convertTo(first->bounds().center(), nullptr));
    ui::Label* done = nullptr;
    ASSERT_TRUE(waitFor([&] {
        return (done = ScriptedTaps::reachableLabel(*host->window(), u"Done"_qs)) != nullptr;
    })) << "Done takes a tap once a channel is chosen";
    testsupport::tapAt(*host->window(), done->convertTo(done->bounds().center(), nullptr));
    // The same composer object has to come back, not a new one, because it holds the preview
    // loaded before the channels were chosen.
    ASSERT_EQ(waitForShareScreen<SubmissionViewController>(), composer);
    // Waits out the way back from channel selection, so that the second tap on Post reaches a
    // settled button. This time a channel is chosen, and the post goes out.
    ASSERT_TRUE(waitFor([&] { return !composer->isBeingPresented() && composer->isAppeared(); }));
    host->window()->layoutIfNeeded();
    testsupport::tap(*host->window(), *composer->postButton());

    ASSERT_TRUE(waitFor([&] { return exitStatus.has_value(); }));
    EXPECT_EQ(*exitStatus, 0);
    EXPECT_EQ(host->context()->outcome(), ExtensionContext::Outcome::completed);
    // The whole list is compared, so it also proves that the first tap on Post sent no submission
    // and that the preview was not fetched again after channel selection.
    EXPECT_EQ(requestLines(), (std::vector<std::string>{"POST /api/v2/link_previews",
                                                        "GET /api/v2/program_memberships",
                                                        "POST /api/v2/submissions"}));
    const QJsonObject post = bodyOf(service().requestsTo("POST", "/api/v2/submissions").front());
    EXPECT_EQ(post.value(u"title").toString(), u"Lisbon harbour depot opens"_qs);
    // The post carries the address the preview gave, not the shared one, which ended in "/depot".
    EXPECT_TRUE(post.value(u"url").toString().endsWith(u"/news/lisbon-harbour-depot-opens"_qs));
}

// appStoresSession() is left out on purpose: there is no member. The check has to fail before
// anything is sent, which the empty request record at the end confirms.
TEST_F(ShareExtensionJourneyTest, WithoutASessionTheSignInAlertCancelsTheRequest) {
    const qsizetype eventsBefore =
        testsupport::queuedAnalyticsEvents(u"Submit:Session:invalid"_qs).size();
    startShare({sharedLink(u"https://northwind.example/depot"_qs)});
    auto* alert = waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), u"Sign In for Access"_qs);
    EXPECT_EQ(alert->message(), u"This feature is available only upon Signing in"_qs);
    EXPECT_TRUE(overComposer(alert));
    EXPECT_TRUE(nextEvent(u"Submit:Session:invalid"_qs, eventsBefore));
    tapAction(alert, u"OK"_qs);
    ASSERT_TRUE(waitFor([&] { return exitStatus.has_value(); }));
    EXPECT_EQ(*exitStatus, share::ShareExtensionHost::cancelledExitStatus);
    ASSERT_TRUE(host->context()->cancelError());
    EXPECT_EQ(host->context()->cancelError()->domain, u"com.corvantis.share"_qs);
    EXPECT_EQ(host->context()->cancelError()->code, 0);
    EXPECT_TRUE(service().requests().empty());
}

// Every failed check, one cause each, shows its own alert over the composer, and its OK cancels
// the request.
TEST_F(ShareExtensionJourneyTest, EachFailedCheckShowsItsAlertAndCancels) {
    // Before the app, whose reachability notifier then listens to it.
    testsupport::NetworkManagerStandIn networkManager;
    ASSERT_TRUE(networkManager.start());
    ASSERT_NO_FATAL_FAILURE(appStoresSession());
    SessionCache& session = SessionCache::sharedInstance();
    // Copies, not references: the cases overwrite the session's values, and these are what each
    // case starts from and what the loop puts back.
    const Program program = *session.program();
    const ProgramMembership membership = *session.programMembership();
    const ProfileModel profile = *session.profile();
    // Sets the script, announces it and waits until the app's reachability agrees, so that a share
    // never starts on the old state. A script with the default state counts as reachable:
    // setNetwork({}) therefore waits for the network to be back.
    const auto setNetwork = [&networkManager](
                                const testsupport::NetworkManagerStandIn::Script& script) {
        networkManager.setScript(script);
        networkManager.announceChange();
        const bool reachable = script.state == testsupport::NetworkManagerStandIn::Script().state;
        EXPECT_TRUE(waitFor([reachable] { return net::Reachability::isReachable() == reachable; }));
    };

    // `arrange` spoils one thing in the session or the network before the share. It does nothing
    // where the shared item itself is at fault. An empty `message` means the alert has a title
    // only.
    struct Case {
        const char* cause;
        std::function<void()> arrange;
        ExtensionItem shared;
        QString title;
        QString message;
    };
    const ExtensionItem link = sharedLink(u"https://northwind.example/depot"_qs);
    const std::vector<Case> cases = {
        {"a guest's membership",
         [&] {
             ProgramMembership guest = membership;
             guest.status = UserStatus::guest;
             session.setProgramMembership(guest);
         },
         link, u"Sign In for Access"_qs, u"This feature is available only upon Signing in"_qs},
        {"a lock turned on, and no fingerprint reader answers",
         [&] { session.setProgramIdsWithBiometricsConfigured({program.programId}); }, link,
         u"Biometric Authentication Failed"_qs,
         u"Please open main application to resolve this issue and continue sharing"_qs},
        {"a program without submissions",
         [&] {
             // Starts from the saved copy and changes a single field, so the checks on membership,
             // lock and name still pass and only this one can raise the alert.
             Program closed = program;
             closed.allowMobileSubmission = false;
             session.setProgram(closed);
         },
         link, u"Feature Unavailable"_qs, u"This feature is not available."_qs},
        {"a profile without a last name",
         [&] {
             ProfileModel nameless = profile;
             nameless.lastName = u""_qs;
             session.setProfile(nameless);
         },
         link, u"What's your name?"_qs,
         u"First name and last name are required to submit content. Please open main "
         u"application to update your profile and continue sharing"_qs},
        {"no network",
         [&] {
             setNetwork({true, 20, 1, QString()});
         },
         link, u"Network Error"_qs, u"There is no internet connection."_qs},
        {"a link of another scheme", [] {}, sharedLink(u"file:///etc/passwd"_qs),
         u"Invalid Link"_qs, QString()},
        {"text without a web link", [] {},
         sharedText(u"see javascript:alert(1) or ftp://northwind.example/x"_qs), u"Invalid Link"_qs,
         QString()},
        {"a relative link", [] {}, sharedText(u"depot"_qs), u"Invalid Link"_qs, QString()},
        {"an item without attachments", [] {}, ExtensionItem{}, u"Invalid Link"_qs, QString()},
        {"an attachment that cannot be loaded", [] {},
         ExtensionItem{std::vector{std::make_shared<ItemProvider>(
             QString::fromLatin1(ItemProvider::plainTextTypeIdentifier),
             [] {
                 // The item is well formed and fails only when it is loaded. The error's own text
                 // then becomes the alert's title, in place of "Invalid Link".
                 return ItemProvider::LoadResult(
                     extension::ExtensionError{u"test"_qs, 7, u"The file is gone."_qs});
             })}},
         u"The file is gone."_qs, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Must come before startShare(), as the checks run on what the session and the network
        // hold once the extension starts.
        c.arrange();
        startShare({c.shared});
        auto* alert = waitForAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_TRUE(overComposer(alert));
        tapAction(alert, u"OK"_qs);
        ASSERT_TRUE(waitFor([&] { return exitStatus.has_value(); }));
        EXPECT_EQ(*exitStatus, share::ShareExtensionHost::cancelledExitStatus);
        EXPECT_TRUE(waitFor([&] { return !host->rootViewController()->presentedViewController(); }))
            << "the composer went";
        // The extension goes before the session is restored, so that it does not see the values
        // change under it. Everything is put back whatever the case touched; only the network is
        // restored on demand, because that involves a wait.
        host.reset();
        session.setProgram(program);
        session.setProgramMembership(membership);
        session.setProfile(profile);
        session.setProgramIdsWithBiometricsConfigured({});
        if (!net::Reachability::isReachable())
            setNetwork({});
    }
    // Looks back over all the cases: none of the failed checks let its link through to the
    // service.
    EXPECT_TRUE(service().requestsTo("POST", "/api/v2/link_previews").empty());
}

TEST_F(ShareExtensionJourneyTest, SharedTextGivesItsFirstWebLinkAndAPreviewErrorKeepsTheComposer) {
    ASSERT_NO_FATAL_FAILURE(appStoresSession());
    testservice::Failure broken;
    broken.kind = testservice::Failure::Kind::Status;
    broken.status = 500;
    // Set after the app has stopped, so that the failure meets the extension's preview request.
    service().fail("POST", "/api/v2/link_previews", broken);
    startShare({ExtensionItem{std::vector{
        ItemProvider::withItem(QString::fromLatin1(ItemProvider::plainTextTypeIdentifier),
                               u"Read mailto:x@y first, then https://northwind.example/depot."_qs),
    }}});
    auto* alert = waitForAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QString());
    EXPECT_FALSE(alert->message().isEmpty());
    const auto previews = service().requestsTo("POST", "/api/v2/link_previews");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(bodyOf(previews[0]).value(u"url").toString(), u"https://northwind.example/depot"_qs);
    tapAction(alert, u"OK"_qs);
    EXPECT_TRUE(waitForShareScreen<SubmissionViewController>()) << "the composer stays";
    // Unlike a failed check, a failed preview does not end the request: after OK it is neither
    // completed nor cancelled, and the member can go on in the composer.
    EXPECT_EQ(host->context()->outcome(), ExtensionContext::Outcome::pending);
}

// A stop lands while the link's preview is under way (its answer held by the service): the
// application's loop ends and the program takes the extension's window down, and nothing of the
// composer stays behind, although the preview's request never ended. A task that held its
// completion, and through it the module that owns the task's client, would keep them all for
// good.
TEST_F(ShareExtensionJourneyTest, AStopWhileThePreviewLoadsLeavesNothingOfTheComposerBehind) {
    ASSERT_NO_FATAL_FAILURE(appStoresSession());
    // Local to the test body, so it is destroyed before TearDown() waits for the service to have
    // answered every request.
    const testsupport::HeldAnswer held;
    service().route("POST", "/api/v2/link_previews",
                    held.holding([](const testservice::RecordedRequest&) {
                        return testsupport::answer(200, "{}");
                    }));
    startShare({sharedLink(u"https://northwind.example/depot"_qs)});
    // The request has to be on record at the service before the stop, or the test would not be
    // stopping in the middle of a preview.
    ASSERT_TRUE(
        waitFor([] { return !service().requestsTo("POST", "/api/v2/link_previews").empty(); }));
    auto* router = dynamic_cast<share::ApplicationRouter*>(
        host->rootViewController()->applicationRouter().get());
    ASSERT_TRUE(router && router->hasSubmissionModuleController());
    // Both are watched without being owned: a shared_ptr here would itself keep the module alive,
    // and a QPointer turns null when the composer is destroyed.
    const std::weak_ptr<SubmissionModuleController> module = router->submissionModuleController();
    const QPointer<SubmissionViewController> composer =
        waitForShareScreen<SubmissionViewController>();
    ASSERT_TRUE(composer);

    // As the program ends after a stop: the loop ends, then the window goes.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    // A quit before the loop runs would have no effect, so it is queued by the timer above; exec()
    // then starts, handles it and returns.
    QCoreApplication::exec();
    host.reset();
    EXPECT_TRUE(module.expired());
    EXPECT_FALSE(composer);
}

// A lock the member turned on is asked of the fingerprint reader itself, under its prompt; a
// matching finger lets the link through to its preview.
TEST_F(ShareExtensionJourneyTest, ALockTurnedOnIsAnsweredByTheReaderBeforeTheLinkGoesOn) {
    ASSERT_NO_FATAL_FAILURE(appStoresSession());
    testsupport::FingerprintStandIn& reader = testsupport::FingerprintStandIn::shared();
    ASSERT_TRUE(reader.isStarted());
    reader.setScript({});
    // The lock is kept as a set of program ids, and 101 is the program the member is signed in to.
    SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({101});
    // Forgets earlier calls, so that the single "Claim" expected below belongs to this share.
    reader.clearCalls();
    startShare({sharedLink(u"https://northwind.example/depot"_qs)});
    auto* prompt = waitForShareScreen<BiometricPromptController>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->title(), u"Use fingerprint to verify"_qs);
    EXPECT_TRUE(waitForPreview()) << "the link went on once the finger matched";
    EXPECT_EQ(reader.calls().count(u"Claim"_qs), 1);
    SessionCache::sharedInstance().setProgramIdsWithBiometricsConfigured({});
    testsupport::FingerprintStandIn::Script absent;
    absent.present = false;
    reader.setScript(absent);
}

// A composer that cannot be opened (here the entry screen already presents another screen)
// never leaves the extension waiting: the generic alert shows, and its OK cancels the request.
TEST_F(ShareExtensionJourneyTest, AComposerThatCannotOpenEndsInAnAlertAndACancel) {
    // Built by hand instead of through startShare(), because the root has to be presenting another
    // screen before it appears. The callback only has to set some status; the outcome itself is
    // read from the context.
    auto context = std::make_shared<ExtensionContext>(
        std::vector{sharedLink(u"https://northwind.example/depot"_qs)},
        [this](ExtensionContext::Outcome outcome, const std::optional<extension::ExtensionError>&) {
            exitStatus = outcome == ExtensionContext::Outcome::completed ? 0 : 3;
        });
    auto root = std::make_shared<share::RootViewController>();
    root->setExtensionContext(context);
    ui::Window window;
    window.setRootViewController(root);
    root->view(); // loaded: its router is made
    root->present(std::make_shared<ui::ViewController>(), false);
    window.makeKeyAndVisible();
    // Called after the other screen is up, so that opening the composer finds the root already
    // occupied.
    root->viewDidAppear(false);
    ui::AlertController* alert = nullptr;
    // Asks this root's router directly, since topScreen() goes through `host`, which is null in
    // this test.
    ASSERT_TRUE(waitFor([&] {
        alert = dynamic_cast<ui::AlertController*>(
            root->applicationRouter()->topMostVisibleViewController());
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->title(), u"There was a problem. Please try again."_qs);
    EXPECT_EQ(alert->message(), QString());
    window.layoutIfNeeded();
    for (const auto& action : alert->actions())
        testsupport::tap(window, *alert->buttonFor(action.get()));
    ASSERT_TRUE(waitFor([&] { return exitStatus.has_value(); }));
    EXPECT_EQ(context->outcome(), ExtensionContext::Outcome::cancelled);
    EXPECT_EQ(context->cancelError()->domain, u"com.corvantis.share"_qs);
}

} // namespace
