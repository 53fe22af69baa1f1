// How long a member waits for the first picture of a long video whose host wants the session's
// cookie, the host sending it at a set rate: a 60-second 1280 x 720 clip of 2.8 MB (its index
// first, written once by ffmpeg from its test sources) from the test service in process, at
// 1 MB/s.
// Relayed: the player as it is, reading the video through its loopback relay as it arrives.
// Downloaded whole: the way before the relay, the video fetched whole with its cookie into a
// temporary file, then played from there. Wall time from the load to the first frame.
#include "platform/media/VideoPlayer.h"
#include "tests/support/GeneratedClip.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t bytesPerSecond = 1000 * 1000;
constexpr int firstFrameTimeoutMs = 120000;

/// Plays `url` (with `cookie` when given) muted until its first frame shows.
bool playUntilFirstFrame(const QUrl& url, const QByteArray& cookie = QByteArray()) {
    media::VideoPlayer player;
    player.setMuted(true);
    player.setSource(url, cookie);
    player.play();
    return waitFor([&] { return !player.currentFrame().isNull(); }, firstFrameTimeoutMs);
}

struct ThrottledHost {
    ThrottledHost() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.mov"));
        if (!testsupport::generateClip(path, 60, 1280, 720, {.indexFirst = true}))
            return;
        // The backend's first load (its plugin, its codecs) is paid here, not by either way.
        QFile file(path);
        if (!playUntilFirstFrame(QUrl::fromLocalFile(path)) || !file.open(QIODevice::ReadOnly))
            return;
        clip = file.readAll().toStdString();
        service.route("*", "/videos/long.mov", [this](const testservice::RecordedRequest& r) {
            if (r.header("Cookie") != "cdn=granted")
                return testsupport::answer(403, "", "text/plain");
            return testsupport::answer(200, clip, "video/quicktime");
        });
        testservice::Failure throttle = testsupport::failure(testservice::Failure::Kind::Throttle);
        throttle.bytesPerSecond = bytesPerSecond;
        service.fail("*", "/videos/long.mov", throttle);
        ready = service.start() > 0;
    }
    QUrl url() const {
        return QUrl(QString::fromStdString(service.baseUrl()) + QStringLiteral("/videos/long.mov"));
    }

    testservice::TestService service;
    std::string clip;
    bool ready = false;
};

ThrottledHost& host() {
    static ThrottledHost shared;
    return shared;
}

void BM_CookieVideoFirstFrameRelayed(benchmark::State& state) {
    ThrottledHost& throttled = host();
    if (!throttled.ready) {
        state.SkipWithError("no clip or no service");
        return;
    }
    for (auto _ : state)
        if (!playUntilFirstFrame(throttled.url(), "cdn=granted"))
            state.SkipWithError("no first frame");
    state.counters["MB"] = double(throttled.clip.size()) / 1e6;
}
BENCHMARK(BM_CookieVideoFirstFrameRelayed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_CookieVideoFirstFrameDownloadedWhole(benchmark::State& state) {
    ThrottledHost& throttled = host();
    if (!throttled.ready) {
        state.SkipWithError("no clip or no service");
        return;
    }
    QNetworkAccessManager network;
    for (auto _ : state) {
        QTemporaryFile file;
        if (!file.open()) {
            state.SkipWithError("no temporary file");
            return;
        }
        QNetworkRequest request(throttled.url());
        request.setRawHeader("Cookie", "cdn=granted");
        QNetworkReply* reply = network.get(request);
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
        const bool fetched = waitFor([&] { return reply->isFinished(); }, firstFrameTimeoutMs);
        file.write(reply->readAll());
        file.flush();
        delete reply;
        if (!fetched || !playUntilFirstFrame(QUrl::fromLocalFile(file.fileName())))
            state.SkipWithError("no first frame");
    }
    state.counters["MB"] = double(throttled.clip.size()) / 1e6;
}
BENCHMARK(BM_CookieVideoFirstFrameDownloadedWhole)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace
