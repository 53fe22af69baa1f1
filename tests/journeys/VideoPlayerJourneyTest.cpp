// A video the app plays itself, opened from the member's bookmarks: it plays full screen with
// the player's controls, which the pointer and the keys drive, Escape leaves it, and at its end
// it goes back to its start.
#include "tests/journeys/ProfileJourneyTest.h"

#include "Views/NativeVideoViewController.h"
#include "platform/media/PlayerSlider.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoPlayerControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QTest>

using namespace ferrolin;
using namespace journeys;
using media::VideoPlayer;

namespace {

class VideoPlayerJourneyTest : public ProfileJourneyTest {
protected:
    void SetUp() override {
        // The member's bookmarks hold the seeded video, which the app plays itself (no embed
        // code); its credentials name the seeded five-second clip.
        bookmarkNativeVideos({"api/v2/feeds/home-101-page1.json"});
        ProfileJourneyTest::SetUp();
    }

    /// The pointer moved from outside the window to `point` of it, as the windowing system
    /// reports it (it reports no move to where the pointer already is).
    void movePointer(const QPointF& point) {
        QTest::mouseMove(window(), QPoint(-20, -20));
        QTest::mouseMove(window(), point.toPoint());
    }
    QPointF middleOf(const ui::View& view) const {
        window()->layoutIfNeeded();
        return view.convertTo(view.bounds().center(), nullptr);
    }
    /// The point `fraction` of the way along the position bar's line.
    QPointF along(const media::PlayerSlider& bar, double fraction) const {
        window()->layoutIfNeeded();
        const double inset = 7;
        return bar.convertTo(QPointF(inset + (bar.bounds().width() - 2 * inset) * fraction,
                                     bar.bounds().center().y()),
                             nullptr);
    }

    /// The first bookmark's video, opened full screen from `profile` and playing.
    NativeVideoViewController* openVideo() {
        profile = openOwnProfile();
        if (!profile || !waitForSections(*profile))
            return nullptr;
        tapOn(*profile, *profile->bookmarkShortListView()->itemViews().at(0));
        auto* screen = waitForTopScreen<NativeVideoViewController>();
        if (!screen ||
            !waitFor([&] { return screen->player()->state() == VideoPlayer::State::Playing; }))
            return nullptr;
        return screen;
    }
    /// A drag along the position bar from `from` to `to` of its length.
    void dragAlong(const media::PlayerSlider& bar, double from, double to) {
        QWidget* barWidget = window()->childAt(along(bar, 0.5).toPoint());
        ASSERT_TRUE(barWidget);
        const auto inBar = [&](double fraction) {
            return barWidget->mapFrom(window(), along(bar, fraction)).toPoint();
        };
        QTest::mousePress(barWidget, Qt::LeftButton, Qt::NoModifier, inBar(from));
        QTest::mouseMove(barWidget, inBar(to));
        QTest::mouseRelease(barWidget, Qt::LeftButton, Qt::NoModifier, inBar(to));
    }

    ProfileViewController* profile = nullptr;
};

TEST_F(VideoPlayerJourneyTest, TheControlsDriveTheFullScreenVideoAndEscapeLeaves) {
    NativeVideoViewController* screen = openVideo();
    ASSERT_TRUE(screen);
    const QPointer<VideoPlayer> player = screen->player();
    media::VideoPlayerControls* controls = screen->controls();
    EXPECT_TRUE(controls->areShown()) << "a video that starts shows its controls a moment";
    EXPECT_TRUE(controls->isHidePending());
    controls->setHideDelay(0);
    ASSERT_TRUE(waitFor([&] { return !controls->areShown(); }));

    // The pointer over the film brings the controls; the button pauses.
    controls->setHideDelay(media::VideoPlayerControls::defaultHideDelayMs);
    movePointer(middleOf(*screen->view()));
    ASSERT_TRUE(controls->areShown());
    clickOn(*controls->playButton());
    EXPECT_EQ(player->state(), VideoPlayer::State::Paused);
    const qint64 length = player->duration();
    ASSERT_GT(length, 0);

    // A drag along the position bar moves through the film, as do the arrow keys.
    media::PlayerSlider& bar = *controls->positionBar();
    dragAlong(bar, 0.2, 0.4);
    EXPECT_NEAR(double(player->position()), 0.4 * double(length), 50);
    const qint64 dragged = player->position();
    pressKey(Qt::Key_Right);
    EXPECT_EQ(player->position(), std::min(dragged + 5000, length));
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(player->position(), std::max<qint64>(std::min(dragged + 5000, length) - 10000, 0));
    EXPECT_EQ(controls->elapsedLabel()->text(), u"0:00"_qs);

    // Space plays on; Escape leaves the film, back to the profile.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(player->state(), VideoPlayer::State::Playing);
    pressKey(Qt::Key_Escape);
    ASSERT_EQ(waitForTopScreen<ProfileViewController>(), profile);
    EXPECT_TRUE(!player || player->state() == VideoPlayer::State::Empty)
        << "the film stopped as it left";
}

// Played to its end, the film goes back to its start and waits there, paused, showing its
// first picture, with its times and bar at the start.
TEST_F(VideoPlayerJourneyTest, AtItsEndTheFullScreenVideoGoesBackToItsStart) {
    NativeVideoViewController* screen = openVideo();
    ASSERT_TRUE(screen);
    const QPointer<VideoPlayer> player = screen->player();
    media::VideoPlayerControls* controls = screen->controls();
    // The first picture as the film started (the view keeps drawing every frame).
    // (Held by the player, which outlives the test's body.)
    const auto first = std::make_shared<QImage>(player->currentFrame());
    player->onFrame = [first, player, draw = player->onFrame] {
        if (first->isNull())
            *first = player->currentFrame();
        draw();
    };
    ASSERT_TRUE(waitFor([&] { return !first->isNull(); }));
    const qint64 length = player->duration();
    ASSERT_GT(length, 0);

    movePointer(middleOf(*screen->view()));
    dragAlong(*controls->positionBar(), 0.2, 0.8);
    int ended = 0;
    const auto watch = QObject::connect(player, &VideoPlayer::stateChanged, controls, [&] {
        ended += player->state() == VideoPlayer::State::Ended;
    });
    ASSERT_TRUE(waitFor([&] { return ended > 0; }));
    QObject::disconnect(watch);
    EXPECT_TRUE(waitFor([&] { return player->currentFrame() == *first; }))
        << "the picture of its start";
    EXPECT_EQ(player->state(), VideoPlayer::State::Paused);
    EXPECT_EQ(player->position(), 0);
    EXPECT_EQ(controls->elapsedLabel()->text().toStdString() + " " +
                  controls->remainingLabel()->text().toStdString(),
              "0:00 -" + media::VideoPlayerControls::timeText(length + 999).toStdString());
    EXPECT_EQ(controls->positionBar()->value(), 0);
    EXPECT_TRUE(controls->areShown()) << "paused, the controls stay";

    // Played again, it starts from there.
    pressKey(Qt::Key_Space);
    EXPECT_EQ(player->state(), VideoPlayer::State::Playing);
    ASSERT_TRUE(waitFor([&] { return player->position() > 0; }));
    EXPECT_LT(player->position(), length / 2);
}

} // namespace
