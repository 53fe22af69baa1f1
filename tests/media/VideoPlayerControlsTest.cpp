// The player's controls over a real player of a six-second clip, driven by the pointer and the
// keys as a member drives them: play and pause, seeking by the bar and by the arrow keys, the
// times, the sound, and when the bar shows and hides.
#include "platform/media/VideoPlayerControls.h"
#include "platform/media/PlayerSlider.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoPlayerView.h"

#include "BuildPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/PointerDrag.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using media::PlayerSlider;
using media::VideoPlayer;
using media::VideoPlayerControls;
using testsupport::waitFor;
using testsupport::waitForQueuedCalls;

// In milliseconds. The positions and times expected below are worked out from this length, and
// load() waits until the player reports exactly it.
constexpr qint64 clipLength = 6000;

// Puts the controls over a video view of the same area in a real window and joins them to a
// player. The tests send their input through the window and then read both the player and the
// controls, so the way between them is covered as well.
class VideoPlayerControlsTest : public ::testing::Test {
protected:
    VideoPlayerControlsTest() {
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        window.activateWindow();
        const QRectF area(0, 100, 375, 228);
        root->view()->addSubview(new media::VideoPlayerView(area));
        controls = new VideoPlayerControls(area);
        root->view()->addSubview(controls);
        controls->setPlayer(&player);
    }
    void SetUp() override {
        // A window becomes active only once the windowing system has answered, and without an
        // active window no widget has the keyboard focus that press() looks for. The wait stands
        // here because a fatal assertion cannot be used in a constructor.
        ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); }));
    }

    void load() {
        player.setSource(QUrl::fromLocalFile(QString::fromUtf8(buildpaths::fixturesDir) +
                                             u"/videos/long.avi"_qs));
        // Loading goes on in the background, and the media and its length may become known at
        // different moments; the times and the bar need both.
        ASSERT_TRUE(waitFor([&] { return player.hasMedia() && player.duration() == clipLength; }));
        window.layoutIfNeeded();
    }
    QPointF middleOf(const ui::View& view) const {
        // The layout has to be settled first, or the point would be taken from bounds that are
        // about to change. The result is in the window's coordinates, as the pointer helpers
        // expect.
        window.layoutIfNeeded();
        return view.convertTo(view.bounds().center(), nullptr);
    }
    /// The point `fraction` of the way along a slider's line (it leaves room for its knob).
    QPointF along(const PlayerSlider& slider, double fraction) const {
        window.layoutIfNeeded();
        // The line starts and ends this far inside the slider. On one 214 wide the line is 200
        // long, so a fraction of 0.25 lies at 7 + 50 = 57. Fractions below 0 or above 1 are
        // allowed and point past the ends.
        const double inset = 7;
        return slider.convertTo(QPointF(inset + (slider.bounds().width() - 2 * inset) * fraction,
                                        slider.bounds().center().y()),
                                nullptr);
    }
    QPointF videoPoint() const { return controls->convertTo(QPointF(180, 60), nullptr); }
    void click(const QPointF& point) { testsupport::tapAt(window, point); }
    void click(const ui::View& view) { click(middleOf(view)); }
    /// Where the keyboard's input goes: the focused widget, else the window.
    void press(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key);
    }
    /// The pointer moving to `point`, as the windowing system hands it to the widget under it.
    void movePointer(const QPointF& point) {
        // Where no child lies under the point this is null, and the window itself takes the event.
        QWidget* under = window.childAt(point.toPoint());
        QWidget* target = under ? under : &window;
        const QPointF local = target->mapFrom(&window, point);
        // No button is down, so this is a pointer passing over and not a drag. The event is
        // delivered before sendEvent returns, and its effect can be checked right away.
        QMouseEvent move(QEvent::MouseMove, local, window.mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    QString playTitle() const { return controls->playButton()->accessibilityLabel(); }
    // Both labels in one string, such as "0:03 -0:03", so that a single comparison covers the
    // pair.
    QString times() const {
        return controls->elapsedLabel()->text() + u' ' + controls->remainingLabel()->text();
    }
    bool waitUntilPlaying() {
        return waitFor([&] { return player.state() == VideoPlayer::State::Playing; });
    }

    // Mutable because the const helpers above settle the layout before they measure.
    mutable ui::Window window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    VideoPlayer player;
    VideoPlayerControls* controls;
};

TEST_F(VideoPlayerControlsTest, ThePlayButtonAndSpacePlayAndPauseAndTheTimesFollow) {
    EXPECT_FALSE(controls->areShown()) << "nothing to control yet";
    load();
    EXPECT_TRUE(controls->areShown());
    EXPECT_EQ(playTitle(), u"Play"_qs);
    EXPECT_EQ(times(), u"0:00 -0:06"_qs);

    click(*controls->playButton());
    // The state changes within the click itself, while the position needs real playing time and is
    // waited for.
    EXPECT_EQ(player.state(), VideoPlayer::State::Playing);
    EXPECT_EQ(playTitle(), u"Pause"_qs);
    ASSERT_TRUE(waitFor([&] { return player.position() >= 1000; }));
    click(*controls->playButton());
    EXPECT_EQ(player.state(), VideoPlayer::State::Paused);
    // Read after the pause, so that the position no longer runs on between the labels and the
    // comparison.
    const qint64 at = player.position();
    // The remaining time counts from the whole seconds shown as elapsed, so that the two labels
    // add up to the length. At 1234 ms they read 0:01 and -0:05; taken from the exact 4766 ms
    // left, the second would read -0:04 and a second would be missing.
    EXPECT_EQ(times(), VideoPlayerControls::timeText(at) + u" -"_qs +
                           VideoPlayerControls::timeText(clipLength - at / 1000 * 1000));

    // The button gave the player the keys.
    for (const VideoPlayer::State expected :
         {VideoPlayer::State::Playing, VideoPlayer::State::Paused, VideoPlayer::State::Playing}) {
        // An odd number of presses leaves the video playing, which the wait for its end relies on.
        press(Qt::Key_Space);
        EXPECT_EQ(player.state(), expected);
    }
    // At its end the video plays again from the start.
    ASSERT_TRUE(waitFor([&] { return player.state() == VideoPlayer::State::Ended; }));
    EXPECT_EQ(times(), u"0:06 -0:00"_qs);
    EXPECT_EQ(playTitle(), u"Play"_qs);
    EXPECT_TRUE(controls->areShown());
    click(*controls->playButton());
    // A position above 0 shows that the video moves, and one below 3000 that it began again and
    // does not still stand at its end.
    ASSERT_TRUE(waitFor([&] { return player.position() > 0 && player.position() < 3000; }));
    EXPECT_EQ(player.state(), VideoPlayer::State::Playing);
}

TEST_F(VideoPlayerControlsTest, TheBarAndTheArrowKeysMoveThroughTheVideo) {
    load();
    PlayerSlider& bar = *controls->positionBar();
    struct Step {
        const char* what;
        std::function<void()> act;
        qint64 position;
        QString times;
    };
    // Each step starts where the one before it ended, so their order is fixed. An arrow key moves
    // by 5000 ms and stops at the ends: from 1500 Left gives 0, Right gives 5000, Right again 6000
    // and not 10000, and Left from there 1000.
    const std::vector<Step> steps{
        {"a press halfway", [&] { click(along(bar, 0.5)); }, 3000, u"0:03 -0:03"_qs},
        {"a drag to a quarter",
         [&] { testsupport::drag(window, along(bar, 0.5), along(bar, 0.25)); }, 1500,
         u"0:01 -0:05"_qs},
        {"Left, past the start", [&] { press(Qt::Key_Left); }, 0, u"0:00 -0:06"_qs},
        {"Right", [&] { press(Qt::Key_Right); }, 5000, u"0:05 -0:01"_qs},
        {"Right, past the end", [&] { press(Qt::Key_Right); }, clipLength, u"0:06 -0:00"_qs},
        {"Left, from the end", [&] { press(Qt::Key_Left); }, 1000, u"0:01 -0:05"_qs},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Checked without a wait: a seek has to show in the position, the times and the bar at
        // once, not only when the backend reports back.
        EXPECT_EQ(player.position(), step.position);
        EXPECT_EQ(times(), step.times);
        EXPECT_NEAR(bar.value(), double(step.position) / double(clipLength), 1e-9);
        EXPECT_NE(player.state(), VideoPlayer::State::Playing) << "a seek plays nothing";
    }

    // The video plays on from where the bar put it, and the bar follows.
    click(along(bar, 0.5));
    // Holds the lowest position reported while playing. It starts at the highest possible value so
    // that any report lowers it, and a start from 0 that jumps to the middle later would be
    // caught.
    qint64 earliest = clipLength;
    const auto watch = QObject::connect(&player, &VideoPlayer::progressChanged, controls,
                                        [&] { earliest = std::min(earliest, player.position()); });
    click(*controls->playButton());
    ASSERT_TRUE(waitFor([&] { return player.position() >= 3500; }));
    // The watcher writes to a local variable, so it is removed as soon as it has served.
    QObject::disconnect(watch);
    EXPECT_GE(earliest, 3000);
    EXPECT_NEAR(bar.value(), double(player.position()) / double(clipLength), 1e-9);

    // Held, the bar is the member's: the playing video does not move it.
    testsupport::sendPointer(window, QEvent::MouseButtonPress, along(bar, 0.1));
    const qint64 held = player.position();
    // Playing on for 300 ms would move the bar by 300 / 6000 = 0.05, far more than the tolerance
    // below, if it still followed the video.
    ASSERT_TRUE(waitFor([&] { return player.position() >= held + 300; }));
    EXPECT_NEAR(bar.value(), 0.1, 1e-9);
    testsupport::sendPointer(window, QEvent::MouseButtonRelease, along(bar, 0.1));
}

// Paused, a move shows the frame it reached, also one back from the end (where the backend
// loads the video again), by the keys and by the bar alike.
TEST_F(VideoPlayerControlsTest, PausedAMoveBackFromTheEndShowsTheFrameItReached) {
    load();
    PlayerSlider& bar = *controls->positionBar();
    click(*controls->playButton());
    // A position may be reported before a picture has arrived; pausing without one would leave
    // nothing to compare with.
    ASSERT_TRUE(
        waitFor([&] { return player.position() >= 300 && !player.currentFrame().isNull(); }));
    press(Qt::Key_Space);
    ASSERT_EQ(player.state(), VideoPlayer::State::Paused);
    // Makes a move and returns the first picture that differs from the one before it, or a null
    // image when none comes in time. It only suits moves to a place that looks different.
    const auto frameAfter = [&](const std::function<void()>& move) {
        const QImage before = player.currentFrame();
        move();
        const bool changed = waitFor([&] { return player.currentFrame() != before; });
        return changed ? player.currentFrame() : QImage();
    };
    // The frames at 1 s and at 3 s, as a paused move in the video shows them.
    const QImage atOne = frameAfter([&] { click(along(bar, 1.0 / 6)); });
    ASSERT_FALSE(atOne.isNull());
    const QImage atThree = frameAfter([&] { click(along(bar, 0.5)); });
    ASSERT_FALSE(atThree.isNull());
    // If both places looked alike, a picture left over from 3 s would pass for the one at 1 s.
    ASSERT_NE(atOne, atThree);

    struct Back {
        const char* what;
        std::function<void()> move;
        qint64 position;
        // Refers to a picture held by the test itself, which outlives the list of cases.
        const QImage& frame;
    };
    for (const Back& back : std::vector<Back>{
             {"a drag on the bar",
              [&] { testsupport::drag(window, along(bar, 1.0), along(bar, 1.0 / 6)); }, 1000,
              atOne},
             {"Left", [&] { press(Qt::Key_Left); }, 1000, atOne},
         }) {
        SCOPED_TRACE(back.what);
        // Each round starts from 3 s, so the picture left from before the end is the one that must
        // give way. The first Right would reach 8000 and stops at 6000; the second is pressed at
        // the end itself.
        click(along(bar, 0.5));
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        ASSERT_TRUE(waitFor([&] { return player.state() == VideoPlayer::State::Ended; }));
        EXPECT_EQ(times(), u"0:06 -0:00"_qs);
        back.move();
        EXPECT_EQ(player.position(), back.position);
        EXPECT_EQ(player.state(), VideoPlayer::State::Paused);
        // The position follows the move at once, but the picture has to come from the backend and
        // is waited for.
        EXPECT_TRUE(waitFor([&] { return player.currentFrame() == back.frame; }))
            << "the picture stays where the video was before it moved to the end";
    }
}

TEST_F(VideoPlayerControlsTest, MuteAndTheVolumeBarSetTheSound) {
    load();
    ui::Button& mute = *controls->muteButton();
    PlayerSlider& volume = *controls->volumeBar();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool muted;
        float volume;
        double bar;
        QString title;
    };
    // The steps build on one another. Muting keeps the player's volume and only drops the bar to
    // 0, so unmuting can restore it. Turning the bar up ends the mute. Pulled down to 0 the player
    // is silent without being muted, yet the button offers "Unmute", and a click then brings back
    // the full volume, since a volume of 0 would stay silent. The drag aims half a length past the
    // start to show that the value stops at 0.
    const std::vector<Step> steps{
        {"mute", [&] { click(mute); }, true, 1, 0, u"Unmute"_qs},
        {"unmute", [&] { click(mute); }, false, 1, 1, u"Mute"_qs},
        {"a quarter", [&] { click(along(volume, 0.25)); }, false, 0.25f, 0.25, u"Mute"_qs},
        {"muted at a quarter", [&] { click(mute); }, true, 0.25f, 0, u"Unmute"_qs},
        {"turned up while muted", [&] { click(along(volume, 0.5)); }, false, 0.5f, 0.5, u"Mute"_qs},
        {"dragged all the way down",
         [&] { testsupport::drag(window, along(volume, 0.5), along(volume, -0.5)); }, false, 0, 0,
         u"Unmute"_qs},
        {"unmuted from silence", [&] { click(mute); }, false, 1, 1, u"Mute"_qs},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(player.isMuted(), step.muted);
        EXPECT_NEAR(player.volume(), step.volume, 1e-6);
        EXPECT_NEAR(volume.value(), step.bar, 1e-6);
        EXPECT_EQ(mute.accessibilityLabel(), step.title);
    }
}

TEST_F(VideoPlayerControlsTest, ShownByThePointerAClickOrAKeyAndHiddenAfterTheDelayOfPlaying) {
    movePointer(videoPoint());
    click(videoPoint());
    EXPECT_FALSE(controls->areShown()) << "nothing to control";
    load();
    EXPECT_TRUE(controls->areShown());
    // The countdown to hiding belongs to playing; a loaded video that waits does not start it.
    EXPECT_FALSE(controls->isHidePending()) << "it stays while the video waits";

    click(*controls->playButton());
    EXPECT_TRUE(controls->areShown());
    EXPECT_TRUE(controls->isHidePending());
    // The default has to be checked before the test sets a delay of its own below.
    EXPECT_EQ(controls->hideDelay(), VideoPlayerControls::defaultHideDelayMs);
    // Lets everything already queued run, so that controls which hid without waiting would be
    // noticed.
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(controls->areShown()) << "until the delay has passed";

    // With no delay the controls hide as soon as the event loop gets its turn, which spares the
    // test the default wait.
    controls->setHideDelay(0);
    ASSERT_TRUE(waitFor([&] { return !controls->areShown(); }));
    struct Reveal {
        const char* what;
        std::function<void()> act;
    };
    for (const Reveal& reveal : std::vector<Reveal>{
             {"the pointer moving over the video", [&] { movePointer(videoPoint()); }},
             {"a click on the video", [&] { click(videoPoint()); }},
             {"a key of the player's", [&] { press(Qt::Key_Left); }},
         }) {
        SCOPED_TRACE(reveal.what);
        // The controls hide only while the video plays, so a round that began in another state
        // would wait in vain at its end.
        ASSERT_TRUE(waitUntilPlaying());
        reveal.act();
        // Checked before the event loop runs again, as with a delay of 0 its next turn may already
        // hide them.
        EXPECT_TRUE(controls->areShown());
        ASSERT_TRUE(waitFor([&] { return !controls->areShown(); }));
    }

    // Held, the position bar keeps the controls; let go, they hide again. (A press where the
    // hidden bar was only brings it back.)
    movePointer(videoPoint());
    // The press is left without its release, so the bar stays held. With a delay of 0 the queued
    // calls that follow would otherwise have hidden the controls.
    testsupport::sendPointer(window, QEvent::MouseButtonPress,
                             along(*controls->positionBar(), 0.2));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(controls->areShown());
    EXPECT_FALSE(controls->isHidePending());
    testsupport::sendPointer(window, QEvent::MouseButtonRelease,
                             along(*controls->positionBar(), 0.2));
    ASSERT_TRUE(waitFor([&] { return !controls->areShown(); }));

    // Paused, they stay.
    press(Qt::Key_Space);
    EXPECT_EQ(player.state(), VideoPlayer::State::Paused);
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(controls->areShown());
    EXPECT_FALSE(controls->isHidePending());
}

// The player takes the pointer and the keys only where it is in sight: a view over it (a
// preview shown in its place) has them.
TEST_F(VideoPlayerControlsTest, ACoveredPlayerTakesNeitherThePointerNorTheKeys) {
    load();
    click(*controls->playButton());
    controls->setHideDelay(0);
    ASSERT_TRUE(waitFor([&] { return !controls->areShown(); }));
    // Hidden controls keep the keys, or a key could not bring them back.
    EXPECT_TRUE(controls->keepsKeyboard());

    // Has the controls' frame and is added to the same parent after them, so it covers them
    // exactly.
    auto* cover = new ui::View(controls->frame());
    cover->setBackgroundColor(ui::Color::black());
    root->view()->addSubview(cover);
    window.layoutIfNeeded();
    EXPECT_FALSE(controls->keepsKeyboard());
    movePointer(videoPoint());
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_FALSE(controls->areShown());

    // The cover stays in place and only turns transparent, so the change comes from its alpha
    // alone and not from its removal.
    cover->setAlpha(0);
    EXPECT_TRUE(controls->keepsKeyboard()) << "a faded-out view lets it through";
    movePointer(videoPoint());
    EXPECT_TRUE(controls->areShown());
}

TEST(VideoPlayerControlsTimeTest, TimesReadInMinutesAndSecondsAndFromAnHourOnInHours) {
    // Times are cut to whole seconds and not rounded: 999 ms is still 0:00, and 3599999 is the
    // last time without hours. From an hour on the minutes take two digits, so 3723 s = 3600 + 120
    // + 3 reads 1:02:03. A negative time reads as zero.
    const std::vector<std::pair<qint64, QString>> cases{
        {0, u"0:00"_qs},          {999, u"0:00"_qs},      {5000, u"0:05"_qs},
        {65000, u"1:05"_qs},      {3599999, u"59:59"_qs}, {3600000, u"1:00:00"_qs},
        {3723000, u"1:02:03"_qs}, {-4000, u"0:00"_qs},
    };
    for (const auto& [milliseconds, text] : cases)
        EXPECT_EQ(VideoPlayerControls::timeText(milliseconds), text) << milliseconds;
}

} // namespace
