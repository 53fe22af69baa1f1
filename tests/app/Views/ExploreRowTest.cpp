// The explore row: its texts and follow look from the view model, the follow tap handed to the
// owner, and the blurred background: made once, cached under the URL's text and "_blurred",
// never for a GIF, and never shown on a row that has moved on to another channel.
#include "Views/Explore/ExploreTableViewCell.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageDownloader.h"
#include "platform/webimage/ImageManager.h"
#include "tests/support/ImageRoutes.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

class RecordingFollowOwner : public FollowChannelProtocol {
public:
    void toggleFollow(const ExploreTableViewCellViewModel& viewModel, bool follow) override {
        requests.emplace_back(viewModel.channelId, follow);
    }
    std::vector<std::pair<qint64, bool>> requests;
};

class ExploreRowTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ui::setAnimationsCompleteImmediately(true);
        ASSERT_GT(service.start(0), 0);
        testsupport::serveImageFixtures(service);
        row = std::make_unique<ExploreTableViewCell>(ui::TableViewCell::Style::Default,
                                                     u"ExploreTableViewCell"_qs);
        row->setFrame(QRectF(0, 0, 375, 150));
        row->setImageManager(manager);
    }
    QUrl imageUrl(const char* name) const {
        return QUrl(QString::fromStdString(service.baseUrl() + "/images/") +
                    QString::fromLatin1(name));
    }
    static ExploreTableViewCellViewModel model(qint64 id, std::optional<QUrl> background = {},
                                               bool following = false, qint64 followers = 0) {
        return ExploreTableViewCellViewModel(id, QString::number(id) + u"_feed"_qs, 3, followers,
                                             u"Channel "_qs + QString::number(id), background,
                                             following);
    }
    bool blurredCached(const QUrl& url) const {
        return manager->imageCache()
            ->diskCache()
            .data(url.toString() + QLatin1String(ExploreTableViewCell::blurredKeySuffix))
            .has_value();
    }
    int imageRequests() const { return int(service.requestsTo("GET", "/images/red.png").size()); }

    QTemporaryDir cacheFolder;
    testservice::TestService service;
    std::shared_ptr<webimage::ImageManager> manager = webimage::ImageManager::make(
        webimage::ImageCache::make(cacheFolder.path()), webimage::ImageDownloader::make());
    std::unique_ptr<ExploreTableViewCell> row;
};

TEST_F(ExploreRowTest, ShowsTheChannelAndItsFollowLook) {
    struct Case {
        qint64 followers;
        bool following;
        QString followersText;
        QString title;
    };
    for (const Case& c :
         {Case{0, false, u""_qs, u"Follow"_qs}, Case{1, false, u"1 Follower"_qs, u"Follow"_qs},
          Case{12, true, u"12 Followers"_qs, u"Following"_qs}}) {
        row->setViewModel(model(7, std::nullopt, c.following, c.followers));
        EXPECT_EQ(row->nameLabel()->text(), u"Channel 7"_qs);
        EXPECT_EQ(row->followersLabel()->text(), c.followersText);
        EXPECT_EQ(row->followButton()->currentTitle(), c.title);
        EXPECT_EQ(row->followButton()->isSelected(), c.following);
        // No record of a viewed item: no marker.
        EXPECT_TRUE(row->newItemsLabel()->isHidden());
    }
}

TEST_F(ExploreRowTest, AFollowTapShowsTheSpinnerAndAsksTheOwner) {
    auto owner = std::make_shared<RecordingFollowOwner>();
    row->followTapped(); // no view model: nothing
    EXPECT_FALSE(row->spinner()->isAnimating());
    row->setFollowDelegate(owner);
    row->setViewModel(model(7));
    row->followTapped();
    row->setViewModel(model(7, std::nullopt, true));
    row->followTapped();
    EXPECT_EQ(owner->requests, (std::vector<std::pair<qint64, bool>>{{7, true}, {7, false}}));
    EXPECT_TRUE(row->followButton()->isHidden());
    EXPECT_TRUE(row->spinner()->isAnimating());
    // After reuse the row is blank until its next view model.
    row->prepareForReuse();
    EXPECT_FALSE(row->viewModel());
    EXPECT_EQ(row->nameLabel()->text(), u""_qs);
}

TEST_F(ExploreRowTest, TheBackgroundIsBlurredOnceAndThenReadFromTheCache) {
    const QUrl red = imageUrl("red.png");
    row->setViewModel(model(7, red));
    ASSERT_TRUE(waitFor([&] { return !row->backgroundImageView()->image().isNull(); }));
    // The disk copy is written in the background.
    EXPECT_TRUE(waitFor([&] { return blurredCached(red); }));
    EXPECT_EQ(imageRequests(), 1);
    manager->imageCache()->clearMemory();
    row->prepareForReuse();
    row->setViewModel(model(7, red));
    EXPECT_FALSE(row->backgroundImageView()->image().isNull()); // at once, from the disk
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(manager->runningOperations(), 0);
    EXPECT_EQ(imageRequests(), 1);

    // A GIF, anywhere in the URL, is never loaded.
    row->prepareForReuse();
    row->setViewModel(model(8, QUrl(imageUrl("spinner.gif").toString() + u"?size=2"_qs)));
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(manager->runningOperations(), 0);
    EXPECT_TRUE(row->backgroundImageView()->image().isNull());
    EXPECT_TRUE(service.requestsTo("GET", "/images/spinner.gif").empty());
}

TEST_F(ExploreRowTest, ALateBackgroundOfAnEarlierChannelIsDropped) {
    service.fail("GET", "/images/red.png",
                 testsupport::failure(testservice::Failure::Kind::Delay, 0, "", 300));
    row->setViewModel(model(7, imageUrl("red.png")));
    // Given another channel while the load runs (as a reload of the row does).
    row->setViewModel(model(8)); // no background of its own
    // The late load still makes its blurred variant (kept for channel 7's next row), then hops
    // to the main queue, where the row drops it.
    const QString blurredKey =
        imageUrl("red.png").toString() + QLatin1String(ExploreTableViewCell::blurredKeySuffix);
    ASSERT_TRUE(
        waitFor([&] { return manager->imageCache()->imageFromMemory(blurredKey).has_value(); }));
    ASSERT_TRUE(waitFor([&] { return row->backgroundImageView()->alpha() == 1; }));
    EXPECT_TRUE(row->backgroundImageView()->image().isNull());
}

TEST_F(ExploreRowTest, AMissingImageIsNotCachedAsBlurred) {
    const QUrl missing = imageUrl("missing.png");
    row->setViewModel(model(7, missing));
    ASSERT_TRUE(waitFor([&] {
        return !service.requests().empty() && service.answeredEveryRequest() &&
               manager->runningOperations() == 0;
    }));
    EXPECT_TRUE(waitForQueuedCalls());
    EXPECT_TRUE(row->backgroundImageView()->image().isNull());
    EXPECT_FALSE(blurredCached(missing));
}

} // namespace
