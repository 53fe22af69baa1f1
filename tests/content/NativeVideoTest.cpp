// Native video players against the test service: each load asks for the video's credentials,
// whose cookies reach the clip's host; such a clip plays as it arrives; a clip plays to its end,
// goes back to its start and leaves another player playing; failures end a waiting start with a
// toast; late answers and interruptions.
#include "tests/content/ContentActionsFixture.h"

#include "API/ZRVideoLoader.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/NativeVideoViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/VideoPlayer.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"

#include <QFile>

using namespace ferrolin;
using contenttest::ContentActionsTest;
using media::VideoPlayer;

namespace {

// Plays real clips through the whole chain: a player asks the loader for its item's credentials,
// the service answers with a clip address and cookies, and the clip's route lets the request in
// only with that cookie. A test first serves the credentials for an item id, then makes a player
// for that id and starts it. The request counts show how often credentials were asked for, and
// waits on ended requests and queued calls make sure a late answer had its chance to do harm. A
// fixture that cannot be opened reads as empty bytes.
QByteArray videoFixture(const QString& name) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + u"/videos/"_qs + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RecordingVideoDelegate : public VideoLoadingDelegate {
public:
    void videoLoadingFailed(const std::optional<ZRAPIError>& error) override {
        // A failure that comes without an error object is kept as a null string, so the list's
        // length still counts it.
        errors.push_back(error ? error->title() : QString());
    }
    QStringList errors;
};

class NativeVideoTest : public ContentActionsTest {
protected:
    void SetUp() override {
        ContentActionsTest::SetUp();
        // The base set-up runs first because the loader is built from the fixture's client and
        // session.
        loader = std::make_unique<ZRVideoLoader>(client, session);
        // The video host lets only the credentials' cookie in.
        service.route("GET", "/videos/.+", [](const testservice::RecordedRequest& request) {
            // The whole header is compared, so a missing cookie, a different value or an
            // additional cookie is refused alike.
            if (request.header("Cookie") != "cdn=granted")
                return testsupport::answer(403, "", "text/plain");
            // The last part of the path names the fixture: "/videos/long.avi" reads "long.avi".
            const QString name = QString::fromStdString(request.path).section(u'/', -1);
            return testsupport::answer(200, videoFixture(name).toStdString(), "video/x-msvideo");
        });
    }

    /// The credentials of item `id` name `clip` on the service with the access cookie.
    void serveCredentials(qint64 id, const std::string& clip,
                          const std::string& cookies = R"({"cdn":{"value":"granted"}})") {
        // The cookies are pasted in as raw JSON, so the argument must be a complete object; "{}"
        // gives a clip address without the cookie its host demands.
        const std::string body = R"({"video_url":")" + service.baseUrl() + "/videos/" + clip +
                                 R"(","cookies":)" + cookies + "}";
        // The handler keeps its own copy of the body because it answers long after this function
        // has returned.
        service.route(
            "GET", "/api/v2/feed/" + std::to_string(id) + "/video/credentials",
            [body](const testservice::RecordedRequest&) { return testsupport::answer(200, body); });
    }
    // Counts from the start of the test and is not reset between steps, so later expectations
    // include the earlier requests.
    size_t credentialRequests(qint64 id) const {
        return service
            .requestsTo("GET", "/api/v2/feed/" + std::to_string(id) + "/video/credentials")
            .size();
    }

    // The id is all these tests need of an item, since it selects the credentials route.
    static std::shared_ptr<ZRFeedVideoItem> videoItem(qint64 id) {
        auto item = std::make_shared<ZRFeedVideoItem>(QJsonObject{});
        item->Id = id;
        return item;
    }

    /// A card-style player (no auto-play) with its view loaded, muted.
    std::shared_ptr<NativeVideoViewController> player(qint64 id,
                                                      ZRStatusAlertController* toasts = nullptr) {
        auto controller = std::make_shared<NativeVideoViewController>(
            false, NativeVideoServices{loader.get(), toasts ? toasts : &alerts});
        controller->view()->setFrame(QRectF(0, 0, 160, 90));
        controller->player()->setMuted(true);
        controller->setItem(videoItem(id));
        return controller;
    }

    // The players get this as a plain pointer. They are locals of the test bodies and so are gone
    // before the fixture releases the loader.
    std::unique_ptr<ZRVideoLoader> loader;
};

TEST_F(NativeVideoTest, TheCookieReachesTheClipAndOneEndLeavesTheOtherPlaying) {
    serveCredentials(1, "long.avi");
    serveCredentials(2, "short.avi");
    auto longer = player(1);
    auto shorter = player(2);
    int shorterEnded = 0;
    int longerEnded = 0;
    shorter->onEnded = [&] { ++shorterEnded; };
    longer->onEnded = [&] { ++longerEnded; };
    int pauses = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        NativeVideoViewController::pauseNotification, nullptr,
        [&](const foundation::Notification& notification) {
            // The ids are chosen to match the count: starting item 1 posts the first notification,
            // excluding 1, and starting item 2 posts the second, excluding 2. The excluded id
            // keeps the player that starts from pausing itself.
            ++pauses;
            EXPECT_EQ(notification.userInfo.value(u"exclude_id"_qs).toLongLong(), pauses);
        });
    longer->play();
    EXPECT_TRUE(longer->isSpinning()) << "a start waits for its video";
    ASSERT_TRUE(waitFor([&] { return longer->player()->state() == VideoPlayer::State::Playing; }));
    EXPECT_FALSE(longer->isSpinning());
    shorter->play();
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // Nothing is waited for between the second play() and this check, so the notification must be
    // posted within play() itself.
    EXPECT_EQ(pauses, 2);

    // The clip has to play through to its end in real time, hence a limit of its own.
    ASSERT_TRUE(waitFor([&] { return shorterEnded > 0; }, 20000));
    EXPECT_EQ(shorter->player()->state(), VideoPlayer::State::Paused) << "back at its start";
    EXPECT_EQ(shorter->player()->position(), 0);
    EXPECT_FALSE(shorter->player()->currentFrame().isNull());
    EXPECT_EQ(longerEnded, 0);
    // This needs long.avi to outlast short.avi, although it started first.
    EXPECT_EQ(longer->player()->state(), VideoPlayer::State::Playing);
    EXPECT_FALSE(service.requestsTo("GET", "/videos/long.avi").empty());
    EXPECT_FALSE(service.requestsTo("GET", "/videos/short.avi").empty());
    // Playback may fetch a clip in several requests, and the cookie has to be on each of them, not
    // just on the first.
    for (const auto& clip : service.requests())
        if (clip.path.starts_with("/videos/")) {
            EXPECT_EQ(clip.header("Cookie"), "cdn=granted") << clip.path;
        }
    EXPECT_EQ(credentialRequests(1), 1u);
}

// A start that fails stops its spinner and shows why; the delegate hears every failure, also
// of a reload nobody waits for, which shows nothing.
TEST_F(NativeVideoTest, AFailedStartStopsTheSpinnerAndShowsTheError) {
    struct Row {
        const char* what;
        std::function<void()> serve;
        // A null string means that the text the delegate heard is not compared for this row.
        QString heard;
        QString shown;
    };
    // The rows run in order on the same item and build on each other: the second clears the
    // failure the first one set up, and the third routes the same credentials path anew.
    const std::vector<Row> rows{
        {"credentials refused",
         [&] {
             service.fail("GET", "/api/v2/feed/5/video/credentials",
                          testsupport::failure(testservice::Failure::Kind::Status, 403,
                                               R"({"errors":[{"title":"Not for you"}]})"));
         },
         u"Not for you"_qs, u"Not for you"_qs},
        {"no address",
         [&] {
             service.clearFailures();
             service.route("GET", "/api/v2/feed/5/video/credentials",
                           [](const testservice::RecordedRequest&) {
                               return testsupport::answer(200, R"({"cookies":{}})");
                           });
         },
         u"Error loading asset"_qs, u"Error loading asset"_qs},
        {"clip refused without the cookie", [&] { serveCredentials(5, "short.avi", "{}"); },
         QString(), u"Error loading asset"_qs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.serve();
        // A fresh toast controller per row keeps an earlier row's toast from counting. Its
        // scheduler drops the callbacks it is given, so nothing timed can take the toast away
        // before the checks.
        ZRStatusAlertController toasts{[](double, std::function<void()>) {}};
        auto controller = player(5, &toasts);
        RecordingVideoDelegate delegate;
        controller->delegate = &delegate;

        // Loading without play() leaves no start waiting, so the failure reaches the delegate
        // alone.
        controller->loadVideo();
        ASSERT_TRUE(waitFor([&] { return !delegate.errors.empty(); }));
        EXPECT_FALSE(toasts.floatingAnimating()) << "nobody waited";

        controller->play();
        // The list still holds the failure of the plain load, so the failed start is the second
        // entry.
        ASSERT_TRUE(waitFor([&] { return delegate.errors.size() == 2; }));
        EXPECT_FALSE(controller->isSpinning());
        // The wish to start is dropped together with the spinner.
        EXPECT_FALSE(controller->autoPlayVideo());
        ASSERT_TRUE(toasts.floatingAnimating());
        EXPECT_EQ(toasts.floatingAlertView()->messageLabel()->text(), row.shown);
        if (!row.heard.isNull()) {
            EXPECT_EQ(delegate.errors.back(), row.heard);
        }
        // The delegate is declared after the controller and therefore destroyed before it, so the
        // pointer is cleared while both still exist.
        controller->delegate = nullptr;
    }
}

TEST_F(NativeVideoTest, APauseDropsALateAnswerAndAnInterruptionReloadsBeforeGoingOn) {
    serveCredentials(7, "long.avi");
    auto controller = player(7);
    controller->play();
    // Pausing before the event loop has run guarantees that the credentials answer arrives after
    // the pause.
    controller->pause();
    ASSERT_TRUE(waitFor([&] { return credentialRequests(7) == 1 && requestsEnded(); }));
    // The ended request alone is not enough: its answer may still be queued for the player. Once
    // the queue has drained, an empty player shows that the answer was dropped and not merely
    // still on its way.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(controller->player()->state(), VideoPlayer::State::Empty) << "the answer came late";
    EXPECT_FALSE(controller->isSpinning());

    // Nor does the answer for an item the player no longer shows.
    controller->loadVideo();
    // The item changes while the request for 7 is under way, so that answer belongs to an item no
    // longer shown.
    controller->setItem(videoItem(8));
    ASSERT_TRUE(waitFor([&] { return credentialRequests(7) == 2 && requestsEnded(); }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(controller->player()->state(), VideoPlayer::State::Empty);
    // The remaining steps count requests for item 7, so it has to be the current item again.
    controller->setItem(videoItem(7));

    // True begins an interruption and false ends it.
    controller->handleAudioInterruption(true);
    controller->handleAudioInterruption(false);
    ASSERT_TRUE(waitForQueuedCalls());
    ASSERT_TRUE(waitFor([&] { return requestsEnded(); }));
    EXPECT_EQ(credentialRequests(7), 2u) << "an interruption while paused changes nothing";

    controller->play();
    ASSERT_TRUE(
        waitFor([&] { return controller->player()->state() == VideoPlayer::State::Playing; }));
    // An interruption during playback empties the player, so its end cannot simply resume: the
    // spinner returns and the credentials are asked for again.
    controller->handleAudioInterruption(true);
    EXPECT_EQ(controller->player()->state(), VideoPlayer::State::Empty);
    controller->handleAudioInterruption(false);
    EXPECT_TRUE(controller->isSpinning());
    ASSERT_TRUE(
        waitFor([&] { return controller->player()->state() == VideoPlayer::State::Playing; }));
    // The four requests are the start that was paused, the load whose item changed, the second
    // start and the reload after the interruption.
    EXPECT_EQ(credentialRequests(7), 4u) << "the video loaded again before going on";
}

TEST_F(NativeVideoTest, TheFullScreenPlayerStartsByItselfAndItsBackButtonCloses) {
    serveCredentials(9, "long.avi");
    auto screen = std::make_shared<NativeVideoViewController>(
        true, NativeVideoServices{loader.get(), &alerts});
    screen->player()->setMuted(true);
    screen->setItem(videoItem(9));
    // No play() is called here; presenting the screen is enough for a player made with true.
    router->root->present(screen, false);
    ASSERT_TRUE(waitFor([&] { return screen->player()->state() == VideoPlayer::State::Playing; }));
    ASSERT_TRUE(screen->backButton());
    window.layoutIfNeeded();
    testsupport::tap(window, *screen->backButton());
    ASSERT_TRUE(waitFor([&] { return router->root->presentedViewController() == nullptr; }));
    // Closing must also unload the clip, or it would play on behind the closed screen. The test's
    // own pointer keeps the controller alive for this check.
    EXPECT_EQ(screen->player()->state(), VideoPlayer::State::Empty);
}

// The clip's host sends the first half of it and holds the rest until the player plays: its
// first picture shows meanwhile, and it plays on to its end once the rest comes.
TEST_F(NativeVideoTest, ACookieClipShowsItsFirstPictureBeforeItHasArrivedWhole) {
    QFile file(QString::fromUtf8(buildpaths::testServiceDataDir) +
               u"/site/media/video/welcome.mp4"_qs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string clip = file.readAll().toStdString();
    // The route takes any method, while the hold below applies to GET alone.
    service.route("*", "/videos/streamed.mp4", [clip](const testservice::RecordedRequest& request) {
        if (request.header("Cookie") != "cdn=granted")
            return testsupport::answer(403, "", "text/plain");
        return testsupport::answer(200, clip, "video/mp4");
    });
    testservice::Failure hold = testsupport::failure(testservice::Failure::Kind::Hold);
    // Half of the body goes out at once, so a clip of 1000 bytes would stop after 500. The sixty
    // seconds leave it to releaseHeld() to let the rest go.
    hold.bodyBytes = clip.size() / 2;
    hold.delayMs = 60000;
    service.fail("GET", "/videos/streamed.mp4", hold);
    serveCredentials(3, "streamed.mp4");
    auto controller = player(3);
    int ended = 0;
    controller->onEnded = [&] { ++ended; };

    controller->play();
    // The outcome is stored and asserted only after releaseHeld(), because a failing assertion
    // returns from the test at once and would leave the answer held.
    const bool shown = waitFor([&] {
        return controller->player()->state() == VideoPlayer::State::Playing &&
               !controller->player()->currentFrame().isNull();
    });
    service.releaseHeld();
    ASSERT_TRUE(shown) << "no picture while the second half was held";
    ASSERT_TRUE(waitFor([&] { return ended > 0; }, 20000));
    const auto requests = service.requestsTo("GET", "/videos/streamed.mp4");
    // Without a request the loop below would check nothing and still pass.
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Cookie"), "cdn=granted");
}

} // namespace
