// The video export on a real clip that ffmpeg writes from its test sources: the result is a
// 1280 x 720 H.264 MPEG-4 file with its index at the front and the sound kept; failures and a
// cancel leave no file behind.
#include "platform/media/VideoExportSession.h"
#include "tests/support/GeneratedClip.h"
#include "tests/support/WaitFor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;
using testsupport::waitFor;

namespace {

/// The streams of `path` as ffprobe reports them.
QJsonArray probeStreams(const QString& path) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                 QStringLiteral("-of"), QStringLiteral("json"), path});
    // A probe that does not start or end within a minute gives an empty array, and output that is
    // not JSON ends the same way, since each step of the chain below falls back to an empty value.
    // Callers then see no streams and fail on their own checks.
    if (!probe.waitForFinished(60000))
        return {};
    return QJsonDocument::fromJson(probe.readAllStandardOutput())
        .object()
        .value(u"streams")
        .toArray();
}

/// The size at which a video stream of ffprobe's is shown: its coded size, turned as its
/// display matrix says.
QSize displayedSize(const QJsonObject& video) {
    int rotation = 0;
    // The turn sits in whichever side data entry has a "rotation"; entries without one are passed
    // over, and a stream with no side data counts as unturned.
    for (const QJsonValue& data : video.value(u"side_data_list").toArray())
        if (data.toObject().contains(u"rotation"))
            rotation = data.toObject().value(u"rotation").toInt();
    const QSize coded(video.value(u"width").toInt(), video.value(u"height").toInt());
    // A quarter turn either way leaves a remainder and swaps the sides, while 0 and 180 leave
    // none: 1920 x 1080 turned by 90 or -90 is shown as 1080 x 1920.
    return rotation % 180 ? coded.transposed() : coded;
}

/// Where the "moov" and "mdat" boxes start among the file's top-level boxes (-1 when absent).
std::pair<qint64, qint64> boxOffsets(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    qint64 moov = -1;
    qint64 mdat = -1;
    qint64 offset = 0;
    // A box header takes at least eight bytes, four of size and four of type, so a shorter rest of
    // the file holds no further box.
    while (offset + 8 <= file.size()) {
        file.seek(offset);
        // Sixteen bytes also cover the longer size that may follow the type. Near the end of the
        // file fewer may come back, but at least the eight that the loop condition has checked.
        const QByteArray header = file.read(16);
        // The size is stored with its highest byte first: the bytes 0, 0, 1, 8 give 264.
        quint64 size = (quint8(header[0]) << 24) | (quint8(header[1]) << 16) |
                       (quint8(header[2]) << 8) | quint8(header[3]);
        const QByteArray type = header.mid(4, 4);
        // A size of 1 says that the real one is the 64-bit number after the type, as large media
        // data needs.
        if (size == 1 && header.size() == 16) {
            size = 0;
            for (int i = 8; i < 16; ++i)
                size = (size << 8) | quint8(header[i]);
        }
        if (type == "moov")
            moov = offset;
        if (type == "mdat")
            mdat = offset;
        // A size below eight cannot lead past the header, and a size of 0 would keep the loop on
        // the same box for good. The box's own offset is already noted above, so a final "mdat"
        // that runs to the end of the file still counts.
        if (size < 8)
            break;
        // The size includes the header, so the sum is the start of the next box. The contents are
        // skipped, which keeps boxes nested inside others out of the result.
        offset += qint64(size);
    }
    return {moov, mdat};
}

// Gives each test its own folder with a freshly generated 1920 x 1080 source clip in it, and a
// path for the export at which nothing exists yet.
class VideoExportSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::generateClip(source(), 2, 1920, 1080)) << "ffmpeg wrote the clip";
    }
    QString source() const { return dir.filePath(u"source.mov"_qs); }
    QString output() const { return dir.filePath(u"exported.mov"_qs); }

    /// Runs `session` to its end.
    static void run(const std::shared_ptr<VideoExportSession>& session) {
        // A failed assertion here leaves only this helper, not the test that called it, so every
        // test checks the session's status itself after the call.
        bool ended = false;
        session->exportAsynchronously([&ended] { ended = true; });
        ASSERT_TRUE(waitFor([&] { return ended; }, 120000));
    }

    // The folder is deleted with the fixture, and the clips and exports in it go too.
    QTemporaryDir dir;
};

TEST_F(VideoExportSessionTest, A1080pClipBecomesA720pFastStartMpeg4WithItsSound) {
    const auto session = VideoExportSession::make(source(), u"AVAssetExportPreset1280x720"_qs);
    ASSERT_TRUE(session);
    session->setOutputPath(output());
    session->setShouldOptimizeForNetworkUse(true);
    run(session);
    ASSERT_EQ(session->status(), VideoExportSession::Status::completed)
        << session->error().value_or(QString()).toStdString();

    const QJsonArray streams = probeStreams(output());
    // The streams are told apart by their place, video first and sound second, so the count has to
    // hold before either is read.
    ASSERT_EQ(streams.size(), 2);
    const QJsonObject video = streams.at(0).toObject();
    EXPECT_EQ(video.value(u"codec_name").toString(), u"h264"_qs);
    EXPECT_EQ(video.value(u"width").toInt(), 1280);
    EXPECT_EQ(video.value(u"height").toInt(), 720);
    EXPECT_EQ(streams.at(1).toObject().value(u"codec_name").toString(), u"aac"_qs);
    const auto [moov, mdat] = boxOffsets(output());
    // An absent box has the offset -1, and a missing index would then pass as lying before the
    // media data; both must be found before they are compared.
    ASSERT_GE(moov, 0);
    ASSERT_GE(mdat, 0);
    EXPECT_LT(moov, mdat) << "the index comes before the media data";
}

TEST_F(VideoExportSessionTest, ASmallPortraitClipKeepsItsSizeAndShape) {
    const QString portrait = dir.filePath(u"portrait.mov"_qs);
    // The clip already fits within the preset's size, so the export is expected to leave it at 360
    // x 640 and not to enlarge it.
    ASSERT_TRUE(testsupport::generateClip(portrait, 1, 360, 640));
    const auto session = VideoExportSession::make(portrait, u"AVAssetExportPreset1280x720"_qs);
    ASSERT_TRUE(session);
    session->setOutputPath(output());
    run(session);
    ASSERT_EQ(session->status(), VideoExportSession::Status::completed);
    const QJsonObject video = probeStreams(output()).at(0).toObject();
    EXPECT_EQ(video.value(u"width").toInt(), 360);
    EXPECT_EQ(video.value(u"height").toInt(), 640);
}

// A phone stores a portrait recording on its side with the turn beside it, and some record
// uncompressed sound: the trim and then the compression of what it wrote (as a post's video
// goes) keep the turn and encode the sound as AAC.
TEST_F(VideoExportSessionTest, APortraitRecordingStoredOnItsSideComesOutUprightWithItsSound) {
    const QString recording = dir.filePath(u"recording.mov"_qs);
    ASSERT_TRUE(testsupport::generateClip(recording, 1.5, 1920, 1080, {90, true}));
    // Makes sure the clip really is stored on its side; with an upright one the checks below would
    // say nothing about the turn.
    ASSERT_EQ(displayedSize(probeStreams(recording).at(0).toObject()), QSize(1080, 1920));
    const QString trimmed = dir.filePath(u"trimmed.mp4"_qs);
    const QString compressed = dir.filePath(u"compressed.mp4"_qs);
    const struct {
        QString source;
        QString output;
        bool trim;
    } steps[] = {{recording, trimmed, true}, {trimmed, compressed, false}};
    // The order matters: the second step reads the file that the first one wrote, so a turn lost
    // or applied twice on the way shows in its size.
    for (const auto& step : steps) {
        const auto session =
            VideoExportSession::make(step.source, u"AVAssetExportPreset1280x720"_qs);
        ASSERT_TRUE(session);
        session->setOutputPath(step.output);
        // Keeps one second of the clip's one and a half; the second step sets no range and takes
        // the trimmed file whole.
        if (step.trim)
            session->setTimeRange(0.25, 1.25);
        run(session);
        ASSERT_EQ(session->status(), VideoExportSession::Status::completed)
            << session->error().value_or(QString()).toStdString();
        const QJsonArray streams = probeStreams(step.output);
        ASSERT_EQ(streams.size(), 2) << step.output.toStdString();
        // The limit follows the picture as it is shown: 1080 x 1920 shrinks by two thirds to 720 x
        // 1280.
        EXPECT_EQ(displayedSize(streams.at(0).toObject()), QSize(720, 1280))
            << step.output.toStdString();
        const QJsonObject sound = streams.at(1).toObject();
        EXPECT_EQ(sound.value(u"codec_name").toString(), u"aac"_qs);
        // ffprobe writes the duration as text, hence the detour through a string. About one second
        // is due, and 0.8 leaves room for sound cut at packet borders.
        EXPECT_GT(sound.value(u"duration").toString().toDouble(), 0.8);
    }
}

TEST_F(VideoExportSessionTest, FailuresAndACancelLeaveNoFile) {
    // An unsupported preset is refused when the session is made, before there is anything to run.
    EXPECT_FALSE(VideoExportSession::make(source(), u"AVAssetExportPreset640x480"_qs));

    QFile notAVideo(dir.filePath(u"notes.mov"_qs));
    ASSERT_TRUE(notAVideo.open(QIODevice::WriteOnly));
    notAVideo.write("this is no video");
    notAVideo.close();
    const auto broken =
        VideoExportSession::make(notAVideo.fileName(), u"AVAssetExportPreset1280x720"_qs);
    // A file that is no video still yields a session; its contents come to light in the export,
    // which reports them through the status and the error.
    ASSERT_TRUE(broken);
    broken->setOutputPath(output());
    run(broken);
    EXPECT_EQ(broken->status(), VideoExportSession::Status::failed);
    EXPECT_TRUE(broken->error());
    EXPECT_FALSE(QFile::exists(output()));

    const auto cancelled = VideoExportSession::make(source(), u"AVAssetExportPreset1280x720"_qs);
    ASSERT_TRUE(cancelled);
    cancelled->setOutputPath(output());
    // The cancel comes before the start, yet the export must still call its completion, as run()
    // waits for it. The earlier check that the output is absent lets the last one speak for this
    // session alone.
    cancelled->cancelExport();
    run(cancelled);
    EXPECT_EQ(cancelled->status(), VideoExportSession::Status::cancelled);
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace
