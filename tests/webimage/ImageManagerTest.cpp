// The image manager, its caches and its prefetcher against the test service over loopback.
#include "platform/webimage/ImageManager.h"
#include "platform/webimage/ImagePrefetcher.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using webimage::ImageCache;
using webimage::ImageManager;
using CacheType = webimage::ImageCache::CacheType;

namespace {

// What a load handed to its completion. calls stays 0 until the completion runs, and a value above
// 1 gives away a repeated call.
struct Loaded {
    int calls = 0;
    ui::Image image;
    QByteArray data;
    std::optional<net::NetworkError> error;
    CacheType cacheType = CacheType::none;
    std::optional<QUrl> url;
};

// Every test gets a new service, a new temporary cache folder and a manager on top of them, so
// request counts and cache contents start from nothing.
class ImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the service does not start, the set-up ends here and the test body is not run, since
        // every address is built from the service's base URL.
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
        manager = makeManager();
    }

    // Each call makes a new cache and downloader on the same folder. A second manager thus behaves
    // like a restarted program: its memory is empty, but the files of the first are there.
    std::shared_ptr<ImageManager> makeManager() {
        return ImageManager::make(ImageCache::make(cacheFolder.path()),
                                  webimage::ImageDownloader::make());
    }

    QUrl url(const std::string& path) const {
        return QUrl(QString::fromStdString(service.baseUrl() + path));
    }
    // Counts the GET requests the service recorded for a path, which shows whether an image came
    // from a cache or over the network.
    size_t requestsTo(const std::string& path) const {
        return service.requestsTo("GET", path).size();
    }

    /// Starts a load whose completion fills `into`, checking it comes on the main thread and
    /// never inside the call.
    std::shared_ptr<webimage::ImageOperation> start(ImageManager& on, const QUrl& target,
                                                    Loaded& into, ImageManager::Options options = 0,
                                                    const QSize& fillPixels = QSize()) {
        // The completion writes through a reference, so the Loaded must live until the load has
        // completed or has been cancelled.
        auto operation = on.loadImage(
            target, options,
            [&into](const ui::Image& image, const QByteArray& data,
                    const std::optional<net::NetworkError>& error, CacheType cacheType,
                    bool finished, const std::optional<QUrl>& loadedUrl) {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                EXPECT_TRUE(finished);
                // Replaces the whole record but carries the count on, so that a second completion
                // shows up as calls == 2.
                into = {into.calls + 1, image, data, error, cacheType, loadedUrl};
            },
            fillPixels);
        // This holds only for a Loaded that no earlier load has filled.
        EXPECT_EQ(into.calls, 0) << "completion ran inside loadImage";
        return operation;
    }

    Loaded load(ImageManager& on, const QUrl& target, ImageManager::Options options = 0,
                const QSize& fillPixels = QSize()) {
        Loaded loaded;
        // The returned operation is dropped at once; a load runs to its end without the caller
        // holding on to it.
        start(on, target, loaded, options, fillPixels);
        EXPECT_TRUE(waitFor([&] { return loaded.calls > 0; }));
        // Lets calls that are already queued run, so that a second completion would be counted
        // before the check below.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(loaded.calls, 1);
        return loaded;
    }

    // Members are destroyed in reverse order: the fixture lets go of the manager first, then the
    // service ends, and the folder goes last.
    QTemporaryDir cacheFolder;
    testservice::TestService service;
    std::shared_ptr<ImageManager> manager;
};

TEST_F(ImageManagerTest, ALoadedImageComesFromMemoryThenFromDiskWithoutAnotherRequest) {
    const Loaded first = load(*manager, url("/images/red.png"));
    ASSERT_FALSE(first.image.isNull());
    EXPECT_EQ(first.image.size(), QSizeF(8, 8));
    EXPECT_EQ(first.image.toQImage().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(first.data, testsupport::imageFixture("red.png"));
    EXPECT_EQ(first.cacheType, CacheType::none);
    EXPECT_EQ(first.url, url("/images/red.png"));
    EXPECT_FALSE(first.error);

    const Loaded second = load(*manager, url("/images/red.png"));
    EXPECT_EQ(second.cacheType, CacheType::memory);
    // A hit in memory returns an image equal to the first, but not the bytes it was decoded from.
    EXPECT_EQ(second.image, first.image);
    EXPECT_TRUE(second.data.isEmpty()) << "bytes only on request";
    EXPECT_EQ(requestsTo("/images/red.png"), 1u);

    // A manager that starts with an empty memory finds the file the first one wrote (once its
    // queue has written it).
    const QString file =
        manager->imageCache()->diskCache().pathFor(ImageManager::cacheKey(url("/images/red.png")));
    // Without this wait the new manager could look before the file exists and ask the service
    // again, which would upset the request count below.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(file); }));
    auto restarted = makeManager();
    const Loaded third = load(*restarted, url("/images/red.png"));
    EXPECT_EQ(third.cacheType, CacheType::disk);
    EXPECT_EQ(third.image.toQImage().pixelColor(0, 0), QColor(Qt::red));
    // Unlike a hit in memory, a hit on disk brings the bytes along without being asked for them.
    EXPECT_EQ(third.data, first.data);
    EXPECT_EQ(requestsTo("/images/red.png"), 1u);
    EXPECT_EQ(manager->runningOperations(), 0);
}

TEST_F(ImageManagerTest, AThumbnailIsDecodedSmallAndKeptApartFromTheFullImage) {
    const QUrl picture = url("/images/red-160x120.jpg");
    const QSize fill(20, 20);
    // An ASSERT that fails in here leaves only this lambda; the test itself goes on.
    const auto expectThumbnail = [&](const Loaded& loaded) {
        ASSERT_FALSE(loaded.image.isNull());
        const QImage pixels = loaded.image.toQImage();
        // Enough pixels to fill the size on both sides, far fewer than the picture's, the same
        // size in points (so layouts see the same picture).
        EXPECT_GE(pixels.width(), fill.width());
        EXPECT_GE(pixels.height(), fill.height());
        // The picture is 4:3, so its height is the tighter side: filling 20 x 20 takes at least 20
        // rows and about 27 columns. Up to twice the height is accepted, which leaves the decoder
        // some choice of scale.
        EXPECT_LE(pixels.height(), 2 * fill.height());
        EXPECT_DOUBLE_EQ(loaded.image.size().width(), 160);
        // One pixel of the thumbnail covers 160 / width points, and the rows are a whole number,
        // so the height may be off by that much. At 27 x 20 pixels a pixel covers 5.93 points and
        // the height is about 118.5.
        EXPECT_NEAR(loaded.image.size().height(), 120, 160.0 / pixels.width());
        // JPEG is lossy, so the middle only has to be clearly red, not exactly so.
        EXPECT_GT(pixels.pixelColor(pixels.width() / 2, pixels.height() / 2).red(), 200);
    };

    const Loaded thumbnail = load(*manager, picture, 0, fill);
    expectThumbnail(thumbnail);
    // The bytes are those of the whole file although the image is small, which is what lets the
    // next load produce the full picture without a request.
    EXPECT_EQ(thumbnail.data, testsupport::imageFixture("red-160x120.jpg"));

    // The full image is not the thumbnail: it is decoded from the stored bytes, with no request.
    const Loaded full = load(*manager, picture);
    EXPECT_EQ(full.cacheType, CacheType::disk);
    EXPECT_EQ(full.image.toQImage().size(), QSize(160, 120));
    EXPECT_EQ(full.image.size(), QSizeF(160, 120));

    // Storing the full image has not displaced the thumbnail; both are found in memory under the
    // same URL, told apart by the size asked for.
    const Loaded again = load(*manager, picture, 0, fill);
    EXPECT_EQ(again.cacheType, CacheType::memory);
    EXPECT_EQ(again.image, thumbnail.image);

    auto restarted = makeManager();
    const Loaded fromDisk = load(*restarted, picture, 0, fill);
    EXPECT_EQ(fromDisk.cacheType, CacheType::disk);
    expectThumbnail(fromDisk);
    // Four loads of two sizes by two managers, and the picture was fetched once.
    EXPECT_EQ(requestsTo("/images/red-160x120.jpg"), 1u);

    // Forgetting the picture forgets its thumbnail too; a size larger than the picture gives
    // the whole picture.
    manager->imageCache()->remove(ImageManager::cacheKey(picture));
    // Only memory is ruled out; whether the picture now comes from disk or from the service is
    // left open.
    EXPECT_FALSE(load(*manager, picture, 0, fill).cacheType == CacheType::memory);
    EXPECT_EQ(load(*manager, picture, 0, QSize(400, 400)).image.toQImage().size(), QSize(160, 120));
}

TEST_F(ImageManagerTest, TheMemoryCostLimitEvictsTheLeastRecentlyUsedImage) {
    // An 8 x 8 image costs 256 bytes of pixels: two do not fit under 400.
    manager->imageCache()->setMaxMemoryCost(400);
    load(*manager, url("/images/red.png"));
    // 8 * 8 pixels of 4 bytes each make 256, so the second image would bring the total to 512.
    EXPECT_EQ(manager->imageCache()->memoryCache().totalCost(), 256);
    load(*manager, url("/images/blue.png"));

    // A reference to the live cache, so the later checks on it see the effect of each new limit.
    const webimage::MemoryImageCache& memory = manager->imageCache()->memoryCache();
    EXPECT_EQ(memory.count(), 1);
    EXPECT_LE(memory.totalCost(), 400);
    EXPECT_FALSE(
        manager->imageCache()->imageFromMemory(ImageManager::cacheKey(url("/images/red.png"))));
    EXPECT_TRUE(
        manager->imageCache()->imageFromMemory(ImageManager::cacheKey(url("/images/blue.png"))));

    // The evicted image comes back from disk, not from the service.
    EXPECT_EQ(load(*manager, url("/images/red.png")).cacheType, CacheType::disk);
    // Bringing red back has pushed blue out in turn, so blue has to come from disk as well.
    EXPECT_EQ(load(*manager, url("/images/blue.png")).cacheType, CacheType::disk);
    EXPECT_EQ(requestsTo("/images/red.png"), 1u);

    // Lowering the limit evicts at once; no limit keeps everything.
    manager->imageCache()->setMaxMemoryCost(100);
    // A single image of 256 is already over the limit, so even the last one goes.
    EXPECT_EQ(memory.count(), 0);
    // Zero turns the limit off; it does not mean that nothing may be kept. The two images loaded
    // next stay, 512 bytes together.
    manager->imageCache()->setMaxMemoryCost(0);
    load(*manager, url("/images/red.png"));
    load(*manager, url("/images/blue.png"));
    EXPECT_EQ(memory.count(), 2);
}

// Covers answers with an error status, answers that cannot be decoded and addresses that are never
// requested. Each must end in one completion that carries an error and leaves both caches as they
// were.
TEST_F(ImageManagerTest, FailedLoadsYieldNoImageAndCacheNothing) {
    service.route("GET", "/pages/html", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, "<html><body>not an image</body></html>", "text/html");
    });
    service.route("GET", "/pages/empty", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, "", "image/png");
    });
    service.fail("GET", "/images/broken.png",
                 testsupport::failure(testservice::Failure::Kind::Html, 500));
    struct Case {
        const char* name;
        QUrl target;
        int code;
        // A status of -1 means that the case does not compare the status.
        int status;
    };
    const Case cases[] = {
        {"404 with an HTML page", url("/images/missing.png"), net::NetworkError::badServerResponse,
         404},
        {"500 with an HTML page", url("/images/broken.png"), net::NetworkError::badServerResponse,
         500},
        {"200 with an HTML page", url("/pages/html"), net::NetworkError::cannotDecodeContentData,
         -1},
        {"200 with no body", url("/pages/empty"), net::NetworkError::cannotDecodeContentData, 200},
        {"no URL", QUrl(), net::NetworkError::badURL, -1},
        {"not HTTP", QUrl("file:///etc/passwd"), net::NetworkError::unsupportedURL, -1},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure inside the loop.
        SCOPED_TRACE(c.name);
        const Loaded loaded = load(*manager, c.target);
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_TRUE(loaded.data.isEmpty());
        // The lines below read the error through the optional, so the test has to stop here if
        // there is none.
        ASSERT_TRUE(loaded.error);
        EXPECT_EQ(loaded.error->code, c.code);
        if (c.status != -1) {
            EXPECT_EQ(loaded.error->statusCode, c.status);
        }
        // A failed load reports its URL too, even an empty or unsupported one.
        EXPECT_EQ(loaded.url, c.target);
        EXPECT_FALSE(QFile::exists(
            manager->imageCache()->diskCache().pathFor(ImageManager::cacheKey(c.target))));
    }
    EXPECT_EQ(manager->imageCache()->memoryCache().count(), 0);
    // The four HTTP cases made one request each.
    EXPECT_EQ(service.requests().size(), 4u) << "bad URLs make no request";
    // A failure is not remembered: the next load asks again.
    load(*manager, url("/images/missing.png"));
    EXPECT_EQ(requestsTo("/images/missing.png"), 2u);
}

TEST_F(ImageManagerTest, GifBytesComeBackFromMemoryOnlyWhenAskedFor) {
    // The option makes no difference to a download, which delivers its bytes anyway; it matters
    // for the hits in memory that follow.
    const Loaded downloaded =
        load(*manager, url("/images/spinner.gif"), ImageManager::queryMemoryData);
    EXPECT_FALSE(downloaded.image.isNull()) << "its first frame";
    EXPECT_EQ(downloaded.data, testsupport::imageFixture("spinner.gif"));

    const Loaded asked = load(*manager, url("/images/spinner.gif"), ImageManager::queryMemoryData);
    EXPECT_EQ(asked.cacheType, CacheType::memory);
    EXPECT_EQ(asked.data, downloaded.data);
    // The same cached image again, now without the option: the bytes are held back though they
    // were available a moment ago.
    const Loaded notAsked = load(*manager, url("/images/spinner.gif"));
    EXPECT_EQ(notAsked.cacheType, CacheType::memory);
    EXPECT_TRUE(notAsked.data.isEmpty());
    EXPECT_EQ(requestsTo("/images/spinner.gif"), 1u);
}

TEST_F(ImageManagerTest, OverlappingLoadsShareOneRequestAndACancelledLoadNeverCallsBack) {
    // The delayed answer keeps the download open long enough for a second load to join it and be
    // cancelled.
    service.fail("GET", "/images/red.png",
                 testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
    Loaded kept, cancelled;
    start(*manager, url("/images/red.png"), kept);
    auto operation = start(*manager, url("/images/red.png"), cancelled);
    // Watches the operation without keeping it alive.
    std::weak_ptr<webimage::ImageOperation> weakOperation = operation;
    // Cancelling must hit a download that both loads share, so the test first waits until one is
    // running and its single request has arrived.
    ASSERT_TRUE(waitFor([&] {
        return manager->imageDownloader()->runningDownloads() == 1 &&
               requestsTo("/images/red.png") == 1;
    }));
    operation->cancel();
    EXPECT_TRUE(operation->isCancelled());
    // Gives up the test's own reference. If the weak pointer has expired after this, nothing else
    // was holding the operation.
    operation.reset();
    EXPECT_TRUE(weakOperation.expired()) << "the manager lets go of a cancelled load";

    // The shared download's completions run one after the other on the main queue.
    EXPECT_TRUE(waitFor([&] { return kept.calls > 0; }) && waitForQueuedCalls());
    // Cancelling one of two loads leaves the shared download running for the other.
    EXPECT_FALSE(kept.image.isNull());
    EXPECT_EQ(cancelled.calls, 0);
    EXPECT_EQ(requestsTo("/images/red.png"), 1u);

    // Cancelling the only load of a URL stops its request and its completion.
    service.fail("GET", "/images/blue.png",
                 testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
    Loaded alone;
    auto lone = start(*manager, url("/images/blue.png"), alone);
    // The request has to be under way before it is cancelled; otherwise the test would only show
    // that a load can be stopped before it starts.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/images/blue.png") == 1; }));
    lone->cancel();
    // Checked without waiting, because cancelling the last load of a URL ends its download within
    // the call.
    EXPECT_EQ(manager->imageDownloader()->runningDownloads(), 0);
    // Its answer has gone out, and nothing is left running that could hand it over.
    ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
    EXPECT_EQ(manager->runningOperations(), 0);
    // Gives a completion that was wrongly queued the chance to run before the count is checked.
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(alone.calls, 0);
    EXPECT_EQ(manager->imageCache()->memoryCache().count(), 1) << "only the red image";
}

TEST_F(ImageManagerTest, ThePrefetcherFillsTheCacheAFewAtATime) {
    webimage::ImagePrefetcher prefetcher(manager);
    prefetcher.setMaxConcurrentPrefetchCount(2);
    // The counts start at -1 so that a completion that never ran can't be mistaken for one that
    // reported zero.
    int finished = -1, skipped = -1, calls = 0;
    prefetcher.prefetchURLs({url("/images/red.png"), url("/images/blue.png"),
                             url("/images/missing.png"), url("/images/spinner.gif")},
                            [&](int finishedCount, int skippedCount) {
                                ++calls;
                                finished = finishedCount;
                                skipped = skippedCount;
                            });
    // Two of the four loads start within the call and the others wait for a free place.
    EXPECT_EQ(manager->runningOperations(), 2);
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    // The counts add up to the four URLs: three images loaded, and the missing one counted as
    // skipped without stopping the rest.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(prefetcher.pendingCount(), 0);
    EXPECT_EQ(load(*manager, url("/images/blue.png")).cacheType, CacheType::memory);
    EXPECT_EQ(requestsTo("/images/blue.png"), 1u);

    // Cancelled prefetching calls nothing back.
    manager->imageCache()->clearMemory();
    // Adds to the same counter as the first completion, so calls must still be 1 at the end.
    // Memory was cleared first so that red is not simply found there.
    prefetcher.prefetchURLs({url("/images/red.png")}, [&](int, int) { ++calls; });
    prefetcher.cancelPrefetching();
    // Cancelling stops the running load at once, not only those still waiting.
    EXPECT_EQ(manager->runningOperations(), 0);
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(calls, 1);
}

} // namespace
