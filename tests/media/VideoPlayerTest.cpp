// The media layer's player: what it refuses at once, and a failed load reported to its owner.
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoPlayerView.h"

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

} // namespace
