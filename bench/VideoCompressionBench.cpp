// Compressing a 10-second 1080p clip (H.264 with AAC sound, written once by ffmpeg from its
// test sources) to the 1280 x 720 MPEG-4 preset with the index at the front: our encoder
// plugin against the ffmpeg command line doing the same conversion (the same codec, preset,
// quality and sound copy), in one run. Wall time, since both use several threads.
#include "platform/foundation/PluginLibrary.h"
#include "platform/media/VideoTranscoder.h"
#include "tests/support/GeneratedClip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Members are initialised in the order declared, and each needs those before it: the folder gives
// the paths, and generating the clip needs the source path. Keep that order. The folder is removed
// with its files when the object is destroyed.
struct Clip {
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("source-1080p.mov"));
    QString output = dir.filePath(QStringLiteral("compressed.mp4"));
    bool ready = testsupport::generateClip(source, 10, 1920, 1080);
};

// Made on the first call, so both benchmarks use one clip and its generation happens once, before
// either timed loop.
Clip& clip() {
    static Clip shared;
    return shared;
}

void BM_VideoCompressionPlugin(benchmark::State& state) {
    Clip& files = clip();
    QString error;
    auto* factory = foundation::PluginLibrary::load<media::VideoTranscoderFactory>(
        QString::fromLatin1(media::VideoTranscoderFactory::pluginName), &error);
    // Returning here also keeps the null factory from being used below.
    if (!files.ready || !factory) {
        state.SkipWithError("no clip or no encoder plugin");
        return;
    }
    // Made outside the loop, so loading the plugin and creating the transcoder are not timed; each
    // iteration reuses it.
    const std::unique_ptr<media::VideoTranscoder> transcoder = factory->makeTranscoder();
    // Stays false: no run is cancelled.
    const std::atomic_bool cancelled = false;
    for (auto _ : state) {
        // Each iteration starts without an output file. On the first there may be none, and the
        // failed removal is ignored.
        QFile::remove(files.output);
        const media::VideoTranscodeResult result =
            transcoder->transcode(files.source, files.output, {}, cancelled);
        if (result.status != media::VideoTranscodeResult::Status::completed)
            state.SkipWithError(result.error.toUtf8().constData());
    }
}
// The count is fixed at three, since the library would otherwise choose one itself.
BENCHMARK(BM_VideoCompressionPlugin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Times the whole command, process start included, since each iteration launches a new one. The
// encoding runs in a child process, whose work this thread's CPU time would not show; hence the
// real time below.
void BM_VideoCompressionFFmpegCommandLine(benchmark::State& state) {
    Clip& files = clip();
    if (!files.ready) {
        state.SkipWithError("no clip");
        return;
    }
    for (auto _ : state) {
        QProcess ffmpeg;
        // The arguments go to the program as a list with no shell between, so paths need no
        // quoting. The -y flag lets ffmpeg overwrite the output left by the iteration before.
        ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"),
                                                QStringLiteral("error"),
                                                QStringLiteral("-y"),
                                                QStringLiteral("-i"),
                                                files.source,
                                                QStringLiteral("-vf"),
                                                QStringLiteral("scale=1280:720:flags=bicubic"),
                                                QStringLiteral("-c:v"),
                                                QStringLiteral("libx264"),
                                                QStringLiteral("-preset"),
                                                QStringLiteral("veryfast"),
                                                QStringLiteral("-crf"),
                                                QStringLiteral("23"),
                                                QStringLiteral("-pix_fmt"),
                                                QStringLiteral("yuv420p"),
                                                QStringLiteral("-c:a"),
                                                QStringLiteral("copy"),
                                                QStringLiteral("-movflags"),
                                                QStringLiteral("+faststart"),
                                                QStringLiteral("-f"),
                                                QStringLiteral("mp4"),
                                                files.output});
        // Waits up to 300,000 ms, five minutes, in place of Qt's default of 30 seconds. The wait
        // also returns false when ffmpeg could not be started, and the exit code is read only once
        // the process has finished.
        if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg failed");
    }
}
BENCHMARK(BM_VideoCompressionFFmpegCommandLine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
