// Native video players against clips the test service serves: a clip plays to its end, and the
// end of one player leaves another one playing.
#include "Controllers/NativeVideoViewController.h"
#include "Models/ZRFeedVideoItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/VideoPlayer.h"
#include "tests/support/TestServiceValues.h"
#include "tools/test-service/TestService.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

QByteArray videoFixture(const QString& name) {
    QFile file(QString::fromUtf8(buildpaths::fixturesDir) + u"/videos/"_qs + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NativeVideoTest, AClipPlaysToItsEndAndLeavesTheOtherPlayerPlaying) {
    testservice::TestService service;
    ASSERT_GT(service.start(0), 0);
    service.route("GET", "/videos/.+", [](const testservice::RecordedRequest& request) {
        const QString name = QString::fromStdString(request.path).section(u'/', -1);
        return testsupport::answer(200, videoFixture(name).toStdString(), "video/x-msvideo");
    });
    auto videoItem = [&](qint64 id, const char* clip) {
        auto item = std::make_shared<ZRFeedVideoItem>(QJsonObject{});
        item->Id = id;
        item->videoUrl = QUrl(QString::fromStdString(service.baseUrl() + "/videos/" + clip));
        return item;
    };
    NativeVideoViewController longer(false);
    NativeVideoViewController shorter(false);
    bool shorterEnded = false;
    bool longerEnded = false;
    shorter.onEnded = [&] { shorterEnded = true; };
    longer.onEnded = [&] { longerEnded = true; };
    longer.setItem(videoItem(1, "long.avi"));
    shorter.setItem(videoItem(2, "short.avi"));
    longer.player()->setMuted(true);
    shorter.player()->setMuted(true);
    longer.play();
    shorter.play();

    ASSERT_TRUE(foundation::RunLoop::runUntil([&] { return shorterEnded; }, 20000));
    EXPECT_EQ(shorter.player()->state(), media::VideoPlayer::State::Ended);
    EXPECT_FALSE(shorter.player()->currentFrame().isNull());
    EXPECT_FALSE(longerEnded);
    EXPECT_EQ(longer.player()->state(), media::VideoPlayer::State::Playing);
}

} // namespace
