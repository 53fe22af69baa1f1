// The media layer's player: what it refuses at once, a failed load reported to its owner, and
// where it stands at its end whatever the backend reported last.
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoPlayerView.h"

#include "BuildPaths.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/WaitFor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using media::VideoPlayer;

TEST(VideoPlayerTest, AddressesOtherThanFilesAndWebFailAtOnceAndPlayNothing) {
    for (const char* address : {"ftp://example.com/a.mp4", "javascript:alert(1)", "not a url"}) {
        VideoPlayer player;
        std::vector<QString> failures;
        player.onFailed = [&](const QString& reason) { failures.push_back(reason); };
        player.setSource(QUrl(QString::fromLatin1(address)));
        EXPECT_EQ(failures.size(), 1u) << address;
        EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
        player.play();
        EXPECT_EQ(player.state(), VideoPlayer::State::Failed) << "nothing to play";
    }
    VideoPlayer empty;
    empty.play();
    EXPECT_EQ(empty.state(), VideoPlayer::State::Empty);
}

TEST(VideoPlayerTest, AFileThatIsNoVideoFailsOnceAndTheViewShowsNoFrame) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"broken.mp4"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a video");
    file.close();

    VideoPlayer player;
    media::VideoPlayerView view(QRectF(0, 0, 160, 90));
    view.setPlayer(&player);
    int failures = 0;
    player.onFailed = [&](const QString&) { ++failures; };
    player.setSource(QUrl::fromLocalFile(path));
    player.play();
    ASSERT_TRUE(waitFor([&] { return failures > 0; }));
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(player.currentFrame().isNull());
}

TEST(VideoPlayerTest, AtItsEndThePlayerStandsAtItsWholeLengthWhateverTheBackendReportedLast) {
    VideoPlayer player;
    player.setSource(
        QUrl::fromLocalFile(QString::fromUtf8(buildpaths::fixturesDir) + u"/videos/long.avi"_qs));
    ASSERT_TRUE(waitFor([&] { return player.hasMedia() && player.duration() == 6000; }));
    int progress = 0;
    QObject::connect(&player, &VideoPlayer::progressChanged, [&] { ++progress; });
    // The backend as it is seen to report: its last position a frame short of the end, the end,
    // then a late report from the backend as it stops.
    // The backend's side of the player is private to it; the cast reaches it as the backend does.
    auto& backendSide = (media::VideoPlaybackClient&)player;
    backendSide.positionReported(5960);
    backendSide.mediaEnded();
    EXPECT_EQ(player.state(), VideoPlayer::State::Ended);
    EXPECT_EQ(player.position(), 6000);
    backendSide.positionReported(0);
    EXPECT_EQ(player.position(), 6000);
    EXPECT_EQ(progress, 2) << "the report short of the end, then the end";
}

} // namespace
