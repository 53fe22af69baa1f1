// Loading a view model's image through the image manager, against the test service.
#include "Lib/ImageLoadingProtocol.h"
#include "Lib/ImageCacheSettings.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/WaitFor.h"

#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ferrolin::ImageLoadingProtocol;
using ferrolin::LoadImageResult;
using Kind = LoadImageResult::Kind;

// Supplies what ImageLoadingProtocol asks of its adopter: a URL, a place to keep the running
// operation, and a manager. URL and operation are public so that a test can change the one in the
// middle of a load and inspect the other.
class ImageAdopter : public ImageLoadingProtocol {
public:
    explicit ImageAdopter(std::shared_ptr<webimage::ImageManager> manager)
        : manager_(std::move(manager)) {}
    std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const override {
        return operation;
    }
    void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> value) override {
        operation = std::move(value);
    }
    std::optional<QUrl> imageUrl() const override { return url; }

    std::optional<QUrl> url;
    std::shared_ptr<webimage::ImageOperation> operation;

protected:
    // Handing in the manager keeps each test on its own cache instead of a shared one.
    std::shared_ptr<webimage::ImageManager> imageManager() const override { return manager_; }

private:
    std::shared_ptr<webimage::ImageManager> manager_;
};

/// A list row that shows its view model's image, as the app's rows do.
class ThumbnailCell : public ui::TableViewCell {
public:
    explicit ThumbnailCell(std::shared_ptr<webimage::ImageManager> manager)
        : thumbnail(new ui::ImageView()), viewModel(std::make_shared<ImageAdopter>(manager)) {
        contentView()->addSubview(thumbnail);
    }
    void configure(const QUrl& url) {
        viewModel->url = url;
        // The result can arrive after the cell is gone. The guarded pointer turns null then, and
        // the callback does nothing.
        QPointer<ThumbnailCell> self(this);
        viewModel->loadImage([self](const LoadImageResult& result) {
            // Errors, stale results among them, leave the thumbnail as it is.
            if (self && result.kind == Kind::image)
                self->thumbnail->setImage(result.image);
        });
    }
    void prepareForReuse() override {
        ui::TableViewCell::prepareForReuse();
        // Cancelling keeps the old row's load from filling the cell later, and clearing the image
        // keeps the old picture from showing until the new one arrives.
        viewModel->cancelImageLoading();
        thumbnail->setImage(ui::Image());
    }

    ui::ImageView* thumbnail;
    std::shared_ptr<ImageAdopter> viewModel;
};

class ImageLoadingProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs against a service that did
        // not start.
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
    }
    QUrl url(const std::string& path) const {
        return QUrl(QString::fromStdString(service.baseUrl() + path));
    }
    // The request is still answered, just `ms` milliseconds later, which lets a test fix the order
    // in which two loads finish.
    void slowDown(const std::string& path, int ms) {
        service.fail("GET", path,
                     testsupport::failure(testservice::Failure::Kind::Delay, 0, "", ms));
    }
    /// Loads `adopter`'s current URL and waits for the one result.
    LoadImageResult load(ImageAdopter& adopter) {
        int calls = 0;
        LoadImageResult received;
        adopter.loadImage([&](const LoadImageResult& result) {
            ++calls;
            received = result;
        });
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        // Calls still waiting in the queue are run before counting, so that a second result for
        // the same load would be caught.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        return received;
    }

    // Members are destroyed in reverse order, so the manager is released before the service and
    // the folder that its cache was given.
    QTemporaryDir cacheFolder;
    testservice::TestService service;
    std::shared_ptr<webimage::ImageManager> manager = webimage::ImageManager::make(
        webimage::ImageCache::make(cacheFolder.path()), webimage::ImageDownloader::make());
};

TEST_F(ImageLoadingProtocolTest, WithoutAUrlTheErrorComesAtOnce) {
    ImageAdopter adopter(manager);
    // A missing URL and an empty one count as the same thing, nothing to load.
    for (const std::optional<QUrl>& none : {std::optional<QUrl>(), std::optional<QUrl>(QUrl())}) {
        adopter.url = none;
        std::optional<LoadImageResult> received;
        adopter.loadImage([&](const LoadImageResult& result) { received = result; });
        // There is no waiting here: the callback must already have run inside loadImage.
        ASSERT_TRUE(received) << "before loadImage returned";
        EXPECT_EQ(received->kind, Kind::error);
        // An error kind without error details means that there was nothing to show, as opposed to
        // a load that failed.
        EXPECT_FALSE(received->error);
        EXPECT_FALSE(adopter.operation);
    }
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ImageLoadingProtocolTest, GifsComeAsTheirBytesWhateverTheCaseOfTheirExtension) {
    ImageAdopter adopter(manager);
    const QByteArray gif = testsupport::imageFixture("spinner.gif");
    // The lower-case path comes first and last, so the last round repeats a URL that is already
    // loaded. The other spellings are different URLs.
    for (const char* path : {"/images/spinner.gif", "/images/SPINNER.GIF", "/images/Spinner.Gif",
                             "/images/spinner.gif"}) {
        SCOPED_TRACE(path);
        adopter.url = url(path);
        const LoadImageResult result = load(adopter);
        EXPECT_EQ(result.kind, Kind::gifData);
        EXPECT_EQ(result.gifData, gif);
        // The operation stays with the adopter after the load is done.
        EXPECT_TRUE(adopter.operation);
    }
    EXPECT_EQ(service.requestsTo("GET", "/images/spinner.gif").size(), 1u)
        << "the repeated load got its bytes from the cache";

    // The same adopter gets a decoded image for a still picture, so the kind of result depends on
    // the URL and not on the adopter.
    adopter.url = url("/images/red.png");
    const LoadImageResult still = load(adopter);
    EXPECT_EQ(still.kind, Kind::image);
    EXPECT_EQ(still.image.toQImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(ImageLoadingProtocolTest, AResultForAUrlNoLongerShownIsStale) {
    // The delay makes the red image arrive after the blue one, the order in which a late result
    // could overwrite the right picture.
    slowDown("/images/red.png", 200);
    ImageAdopter adopter(manager);
    adopter.url = url("/images/red.png");
    std::optional<LoadImageResult> late;
    adopter.loadImage([&](const LoadImageResult& result) { late = result; });
    adopter.url = url("/images/blue.png");
    const LoadImageResult current = load(adopter);
    EXPECT_EQ(current.kind, Kind::image);
    EXPECT_EQ(current.image.toQImage().pixelColor(0, 0), QColor(Qt::blue));

    // The first callback is still answered, though not with its image, since the adopter's URL is
    // now another.
    ASSERT_TRUE(waitFor([&] { return late.has_value(); }));
    EXPECT_EQ(late->kind, Kind::error);
    EXPECT_FALSE(late->error) << "stale, not failed";

    // A failure stays a failure even when the URL changed meanwhile.
    adopter.url = url("/images/missing.png");
    std::optional<LoadImageResult> failed;
    adopter.loadImage([&](const LoadImageResult& result) { failed = result; });
    // The URL is changed without starting another load, so the one result to come is that of the
    // missing image.
    adopter.url = url("/images/blue.png");
    ASSERT_TRUE(waitFor([&] { return failed.has_value(); }));
    EXPECT_EQ(failed->kind, Kind::error);
    // The details tell the two apart: a stale result has none, while a real failure carries its
    // status, here 404.
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->statusCode, 404);
}

TEST_F(ImageLoadingProtocolTest, AReusedCellKeepsTheImageOfItsNewRow) {
    slowDown("/images/red.png", 200);
    ThumbnailCell cell(manager);
    cell.configure(url("/images/red.png"));
    // A weak pointer observes the operation without keeping it alive, so the later check depends
    // on what the code itself still holds.
    std::weak_ptr<webimage::ImageOperation> first = cell.viewModel->operation;
    // Waiting until the service has seen the request makes the cancellation hit a download under
    // way, not one that has yet to start.
    ASSERT_TRUE(waitFor([&] { return !service.requests().empty(); }));

    cell.prepareForReuse();
    EXPECT_TRUE(first.lock() && first.lock()->isCancelled());
    cell.configure(url("/images/blue.png"));
    // This works as a signal because prepareForReuse emptied the thumbnail, so an image can only
    // come from a load that finished afterwards.
    ASSERT_TRUE(waitFor([&] { return !cell.thumbnail->image().isNull(); }));
    // The first row's image has gone out, and nothing is left running that could show it.
    ASSERT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
    // With the slow answer sent, no operation running and the queue emptied next, a late red image
    // has had its chance to appear before the colour is checked.
    EXPECT_EQ(manager->runningOperations(), 0);
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(cell.thumbnail->image().toQImage().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ImageLoadingProtocolTest, AnAdopterGoneBeforeItsResultGetsAnError) {
    slowDown("/images/red.png", 100);
    // Held by pointer so that the test can destroy the adopter while its load is running.
    auto adopter = std::make_unique<ImageAdopter>(manager);
    adopter->url = url("/images/red.png");
    std::optional<LoadImageResult> received;
    adopter->loadImage([&](const LoadImageResult& result) { received = result; });
    adopter.reset();
    ASSERT_TRUE(waitFor([&] { return received.has_value(); }));
    // Whoever asked for the image still gets an answer, without error details because the download
    // itself did not fail.
    EXPECT_EQ(received->kind, Kind::error);
    EXPECT_FALSE(received->error);
}

TEST_F(ImageLoadingProtocolTest, TheAppLimitsTheMemoryCacheToTenMegabytes) {
    ferrolin::ImageCacheSettings::apply(*manager);
    // Ten megabytes are counted in binary units: 10 * 1024 * 1024 = 10485760 bytes.
    EXPECT_EQ(manager->imageCache()->maxMemoryCost(), 10485760);
}

} // namespace
