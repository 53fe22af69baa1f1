// The media library on folders a test fills: pictures and clips (written by ffmpeg) under a
// Pictures and a Videos folder, subfolders included, fetched one type at a time newest first
// with the clips' lengths; a change to the folders is reported while observed; a Pictures
// "folder" that cannot be listed makes the library unreadable; thumbnails and the 1536 still
// are fitted as asked; a clip trimmed by the export keeps only its range; the camera's photos
// and movies are kept in Pictures and Videos under names of their own, whole or not at all.
#include "platform/media/MediaLibrary.h"
#include "platform/media/CachingImageManager.h"
#include "platform/media/VideoExportSession.h"
#include "platform/media/VideoStills.h"
#include "tests/support/GeneratedClip.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace media;
using testsupport::waitFor;

namespace {

// Fills a temporary folder with pictures and clips, then checks what MediaLibrary lists, reports
// and saves there, how CachingImageManager fits and keeps thumbnails, and what VideoExportSession
// cuts out of a clip. The picture and clip helpers write a file and hand it to stamp, which sets
// its modification time, so the expected order of a fetch does not hang on how fast the files were
// written. SetUp makes the folders first, because the helpers write into them. Each fixture test
// has a folder of its own, removed with the fixture.
class MediaLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir root(folder.path());
        root.mkpath(u"Pictures/Holidays"_qs);
        root.mkpath(u"Videos"_qs);
    }
    QString pictures() const { return folder.filePath(u"Pictures"_qs); }
    QString videos() const { return folder.filePath(u"Videos"_qs); }

    // Minutes after a fixed hour, so a larger number is a newer file; UTC keeps the machine's time
    // zone out of the comparison.
    static QDateTime at(int minute) {
        return QDateTime(QDate(2026, 5, 4), QTime(9, minute), Qt::UTC);
    }
    // Setting the time needs an open file, and ReadWrite opens it without emptying it as WriteOnly
    // would. A failed ASSERT leaves this helper only; the test that called it runs on.
    static void stamp(const QString& path, const QDateTime& when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    // The name may lead into a subfolder, as "Holidays/beach.jpg" does, but that folder must exist
    // already, since saving an image makes none. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value.
    QString picture(const QString& name, const QDateTime& when, QSize size = QSize(64, 48)) {
        const QString path = QDir(pictures()).filePath(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path));
        stamp(path, when);
        return path;
    }
    // Every clip is 160 by 120, which the expected thumbnail size further down relies on.
    QString clip(const QString& name, double seconds, const QDateTime& when) {
        const QString path = QDir(videos()).filePath(name);
        EXPECT_TRUE(testsupport::generateClip(path, seconds, 160, 120)) << "ffmpeg writes clips";
        stamp(path, when);
        return path;
    }
    static QStringList names(const std::vector<MediaAsset>& assets) {
        QStringList listed;
        for (const MediaAsset& asset : assets)
            listed << asset.fileName();
        return listed;
    }

    QTemporaryDir folder;
};

TEST_F(MediaLibraryTest, EachTypeIsFetchedNewestFirstWithTheClipsLengths) {
    picture(u"harbour.png"_qs, at(1));
    picture(u"Holidays/beach.jpg"_qs, at(3));
    QFile notes(QDir(pictures()).filePath(u"notes.txt"_qs));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("no picture, by its name");
    notes.close();
    clip(u"launch.mp4"_qs, 2, at(2));
    clip(u"blink.mov"_qs, 0.4, at(5));
    // Unlike the notes, this file has a video's name, so a check of the name alone would let it
    // through.
    QFile broken(QDir(videos()).filePath(u"broken.mp4"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a video at all");
    broken.close();

    const MediaLibrary media({pictures(), videos()});
    EXPECT_EQ(names(media.fetchAssets(MediaType::image)),
              (QStringList{u"beach.jpg"_qs, u"harbour.png"_qs}));
    const auto clips = media.fetchAssets(MediaType::video);
    // An ASSERT, because the lines below index both clips and would read past the end of a shorter
    // list.
    ASSERT_EQ(names(clips), (QStringList{u"blink.mov"_qs, u"launch.mp4"_qs}))
        << "a file no decoder opens is left out";
    EXPECT_NEAR(clips[0].duration, 0.4, 0.1);
    EXPECT_NEAR(clips[1].duration, 2.0, 0.1);
    // The creation date of a listed clip is the modification time that stamp gave its file.
    EXPECT_EQ(clips[1].creationDate, at(2));
    EXPECT_TRUE(media.canRead());
}

TEST_F(MediaLibraryTest, AChangeToTheFoldersIsReportedWhileObserved) {
    picture(u"first.png"_qs, at(1));
    MediaLibrary media({pictures(), videos()});
    // The waits below ask for more than a number, not for an exact one: picture writes a file and
    // then sets its time, which may be reported more than once.
    int changes = 0;
    QObject::connect(&media, &MediaLibrary::libraryDidChange, [&changes] { ++changes; });
    media.registerChangeObserver();
    picture(u"Holidays/second.png"_qs, at(2));
    ASSERT_TRUE(waitFor([&] { return changes > 0; })) << "a new file in a subfolder";
    EXPECT_EQ(names(media.fetchAssets(MediaType::image)),
              (QStringList{u"second.png"_qs, u"first.png"_qs}));

    // No file is put in yet, so the new folder has to be reported for itself.
    QDir(pictures()).mkpath(u"Later"_qs);
    ASSERT_TRUE(waitFor([&] { return changes > 1; })) << "a new subfolder";
    // This folder did not exist when the observer was registered, so the watch has to grow with
    // the tree.
    picture(u"Later/third.png"_qs, at(3));
    ASSERT_TRUE(waitFor([&] { return changes > 2; })) << "the new subfolder is watched";
    EXPECT_EQ(media.fetchAssets(MediaType::image).front().fileName(), u"third.png"_qs);

    media.unregisterChangeObserver();
    QFile::remove(QDir(pictures()).filePath(u"first.png"_qs));
    // Three pictures were written and one is removed, which leaves two.
    EXPECT_EQ(media.fetchAssets(MediaType::image).size(), 2u) << "a fetch still reads the folders";
}

TEST_F(MediaLibraryTest, AFolderThatCannotBeListedMakesTheLibraryUnreadable) {
    QFile notAFolder(folder.filePath(u"PicturesFile"_qs));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // One bad folder is enough: the Videos folder beside it can be listed, yet the library as a
    // whole counts as unreadable.
    const MediaLibrary media({notAFolder.fileName(), videos()});
    EXPECT_FALSE(media.canRead());
    EXPECT_TRUE(media.fetchAssets(MediaType::image).empty());
    EXPECT_TRUE(MediaLibrary({folder.filePath(u"missing"_qs)}).canRead())
        << "a folder that does not exist holds nothing and refuses nothing";
}

TEST(CachingImageManagerFit, PicturesAreFittedOrFilledNeverEnlarged) {
    struct Case {
        QSize source;
        QSize target;
        ImageContentMode mode;
        QSize fitted;
    };
    const QSize still(1536, 1536);
    // Fit scales by the smaller of the two ratios, fill by the larger, and neither goes above 1.
    // Fitting 4000x3000 into 1536 uses 1536/4000 = 0.384 and gives 1536x1152; filling 120x120 from
    // it uses 120/3000 = 0.04 and gives 160x120, uncropped. For 20000x100 the height comes to 7.68
    // and is rounded to 8. The 100x80 picture stays as it is, although it does not fill its
    // target.
    const Case cases[] = {
        {{4000, 3000}, still, ImageContentMode::aspectFit, {1536, 1152}},
        {{3000, 4000}, still, ImageContentMode::aspectFit, {1152, 1536}},
        {{1536, 1536}, still, ImageContentMode::aspectFit, {1536, 1536}},
        {{1000, 800}, still, ImageContentMode::aspectFit, {1000, 800}},
        {{20000, 100}, still, ImageContentMode::aspectFit, {1536, 8}},
        {{4000, 3000}, {120, 120}, ImageContentMode::aspectFill, {160, 120}},
        {{3000, 4000}, {120, 120}, ImageContentMode::aspectFill, {120, 160}},
        {{100, 80}, {120, 120}, ImageContentMode::aspectFill, {100, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CachingImageManager::fittedSize(c.source, c.target, c.mode), c.fitted)
            << c.source.width() << "x" << c.source.height() << " into " << c.target.width();
}

TEST_F(MediaLibraryTest, ThumbnailsComeFittedForPicturesAndClipsAndAreKeptWhileCaching) {
    picture(u"wide.png"_qs, at(1), QSize(400, 200));
    clip(u"clip.mp4"_qs, 1, at(2));
    const MediaLibrary media({pictures(), videos()});
    const MediaAsset wide = media.fetchAssets(MediaType::image).front();
    const MediaAsset video = media.fetchAssets(MediaType::video).front();

    CachingImageManager manager;
    QObject context;
    QImage thumbnail;
    QImage frame;
    manager.requestImage(wide, {100, 100}, ImageContentMode::aspectFill, &context,
                         [&](const QImage& image) { thumbnail = image; });
    manager.requestImage(video, {100, 100}, ImageContentMode::aspectFill, &context,
                         [&](const QImage& image) { frame = image; });
    // Both pictures come through callbacks, so the null images mark what has not arrived yet.
    ASSERT_TRUE(waitFor([&] { return !thumbnail.isNull() && !frame.isNull(); }));
    // Filling 100x100 takes the larger ratio: 100/200 = 0.5 turns 400x200 into 200x100. For the
    // 160x120 clip it is 100/120, which makes the width 133.3, rounded to 133.
    EXPECT_EQ(thumbnail.size(), QSize(200, 100));
    EXPECT_EQ(frame.size(), QSize(133, 100));

    manager.startCachingImages({wide, video}, {50, 50}, ImageContentMode::aspectFill);
    EXPECT_TRUE(manager.isCaching(video, {50, 50}, ImageContentMode::aspectFill));
    // Stopping names the same size and mode as the start did. Only the clip is dropped, so the
    // picture remains as the one entry counted below.
    manager.stopCachingImages({video}, {50, 50}, ImageContentMode::aspectFill);
    EXPECT_FALSE(manager.isCaching(video, {50, 50}, ImageContentMode::aspectFill));
    EXPECT_EQ(manager.cachingCount(), 1);
    manager.stopCachingImagesForAllAssets();
    EXPECT_EQ(manager.cachingCount(), 0);
}

TEST_F(MediaLibraryTest, AClipTrimmedByTheExportKeepsOnlyItsRange) {
    const QString source = clip(u"long.mov"_qs, 3, at(1));
    const QString trimmed = folder.filePath(u"trimmed.mp4"_qs);
    const auto session =
        VideoExportSession::make(source, QString::fromLatin1(VideoExportSession::preset1280x720));
    ASSERT_TRUE(session);
    session->setOutputPath(trimmed);
    session->setTimeRange(1.0, 2.0);
    bool ended = false;
    // The callback tells that the export is over, not that it worked, which is why the status is
    // checked after the wait.
    session->exportAsynchronously([&] { ended = true; });
    ASSERT_TRUE(waitFor([&] { return ended; }));
    ASSERT_EQ(session->status(), VideoExportSession::Status::completed)
        << session->error()->toStdString();
    // The result is read back from the written file, with 64 as the limit for the longer side of
    // its still.
    const VideoStill still = VideoStills::read(trimmed, 64);
    // From 1.0 to 2.0 is one second; an export that ignored the range would show about three.
    EXPECT_NEAR(still.duration, 1.0, 0.15);
    EXPECT_FALSE(still.frame.isNull());
    EXPECT_LE(std::max(still.frame.width(), still.frame.height()), 64);
}

TEST_F(MediaLibraryTest, CapturesAreKeptUnderFreeNamesAndOnlyWhole) {
    MediaLibrary library({pictures(), videos()});
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    // Two saves straight after each other are likely to fall in the same second, where a name made
    // from the time alone would clash.
    const QString first = library.savePhoto(photo);
    const QString second = library.savePhoto(photo);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second) << "a photo of the same second does not replace the other";
    EXPECT_EQ(QFileInfo(first).absolutePath(), pictures());
    EXPECT_EQ(QImage(second).size(), QSize(320, 240));
    EXPECT_EQ(library.fetchAssets(MediaType::image).size(), 2u);
    QString error;
    // A null image has nothing to save: the returned path is empty and the reason goes into the
    // string passed in.
    EXPECT_TRUE(library.savePhoto(QImage(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // The recording lies outside the library's folders, so the counts below see only the copy that
    // saveVideo makes.
    QTemporaryDir recorded;
    const QString movie = recorded.filePath(u"capture.mp4"_qs);
    ASSERT_TRUE(testsupport::generateClip(movie, 1, 160, 120));
    const QString kept = library.saveVideo(movie);
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(QFileInfo(kept).absolutePath(), videos());
    // Hidden files are listed too, so a leftover under a dot name would also show.
    EXPECT_EQ(QDir(videos()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(kept).fileName()})
        << "no partial copy left";
    EXPECT_EQ(library.fetchAssets(MediaType::video).size(), 1u);
    EXPECT_TRUE(QFile::exists(movie)) << "the recording itself stays where it was";

    // Only a video file the library lists is taken.
    QFile raw(recorded.filePath(u"capture.raw"_qs));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.close();
    // The refused rows differ in their reason: capture.raw exists but lacks a video's extension,
    // gone.mp4 has the extension but no file, and the last names nothing.
    const struct {
        QString path;
        bool compatible;
    } cases[] = {{movie, true},
                 {raw.fileName(), false},
                 {recorded.filePath(u"gone.mp4"_qs), false},
                 {QString(), false}};
    for (const auto& item : cases)
        EXPECT_EQ(MediaLibrary::isCompatibleVideo(item.path), item.compatible)
            << item.path.toStdString();

    // A Videos folder that cannot be made: nothing is kept, and the reason says why.
    MediaLibrary blocked({pictures(), first + u"/Videos"_qs});
    // The Videos path lies beneath a saved photo, and no folder can be made under a file, whatever
    // rights the user running the test has. The movie is the one kept above, so the refusal comes
    // from the folder.
    EXPECT_TRUE(blocked.saveVideo(movie, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
