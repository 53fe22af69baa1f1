// The unviewed item counter on the object store file and the defaults of a temporary
// container, including a second process that must see what the first one marked.
#include "Lib/UnviewedFeedItemCounter.h"
#include "Lib/Persister.h"
#include "Lib/Storage.h"
#include "Models/FeedSourceObject.h"
#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryContainer.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

ZRFeedItem item(qint64 id) {
    return ZRFeedItem(QJsonObject{{u"id"_qs, id}});
}

/// Stores the feed `identifier` listing `ids`, as a first page does.
void storeFeed(const QString& identifier, const std::vector<qint64>& ids) {
    std::vector<FeedItemObject> items;
    for (qint64 id : ids)
        items.emplace_back(id, QByteArray("{}"));
    Storage().storeFeedItems(items, identifier, std::nullopt, false);
}

/// What the defaults hold under the counter's key.
QVariant persisted() {
    return Persister::shared().object(
        QString::fromLatin1(UnviewedFeedItemCounter::Constants::storageKey));
}

class UnviewedFeedItemCounterTest : public testsupport::ContainerTest {
protected:
    void SetUp() override { Storage().configureMigration(); }
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
};

} // namespace

TEST_F(UnviewedFeedItemCounterTest, CountsTheItemsAheadOfTheNewestViewedOne) {
    UnviewedFeedItemCounter counter;
    EXPECT_FALSE(counter.unviewedCount(u"12_3"_qs));
    EXPECT_TRUE(objectdb::Database::open()->object(u"FeedSourceObject"_qs, u"12_3"_qs));

    storeFeed(u"12_3"_qs, {10, 11, 12});
    counter.markViewed(item(10), u"12_3"_qs);
    EXPECT_EQ(counter.unviewedCount(u"12_3"_qs), 0);
    storeFeed(u"12_3"_qs, {1, 2, 3, 10, 11, 12}); // a refresh brings three new items
    EXPECT_EQ(counter.unviewedCount(u"12_3"_qs), 3);

    // An older item keeps the record, and the records are written all the same.
    Persister::shared().removeObject(
        QString::fromLatin1(UnviewedFeedItemCounter::Constants::storageKey));
    counter.markViewed(item(11), u"12_3"_qs);
    EXPECT_EQ(persisted().toMap(), (QVariantMap{{u"12_3"_qs, qint64(10)}}));

    // An item the feed does not list changes nothing and writes nothing.
    Persister::shared().removeObject(
        QString::fromLatin1(UnviewedFeedItemCounter::Constants::storageKey));
    counter.markViewed(item(99), u"12_3"_qs);
    EXPECT_FALSE(persisted().isValid());
    EXPECT_EQ(counter.unviewedCount(u"12_3"_qs), 3);

    counter.markViewed(item(2), u"12_3"_qs); // newer
    EXPECT_EQ(counter.unviewedCount(u"12_3"_qs), 1);

    // The recorded item left the feed: no count until the member views it again.
    storeFeed(u"12_3"_qs, {20, 21});
    EXPECT_FALSE(counter.unviewedCount(u"12_3"_qs));
    counter.markViewed(item(21), u"12_3"_qs);
    EXPECT_EQ(counter.unviewedCount(u"12_3"_qs), 1);

    // Without a record, any item is recorded, listed or not; an item without a service id
    // clears the record.
    counter.markViewed(item(77), u"BookmarksChannelId_5_3"_qs);
    EXPECT_EQ(counter.newestViewedItems.at(u"BookmarksChannelId_5_3"_qs), 77);
    counter.markViewed(item(-3), u"BookmarksChannelId_5_3"_qs);
    counter.markViewed(item(0), u"12_3"_qs);
    EXPECT_TRUE(counter.newestViewedItems.empty());
    EXPECT_TRUE(persisted().toMap().isEmpty());
}

TEST_F(UnviewedFeedItemCounterTest, ChannelIdsComeFromTheKeysOfChannelFeeds) {
    UnviewedFeedItemCounter counter;
    counter.newestViewedItems = {{u"12_3"_qs, 1},
                                 {u"12_f_3"_qs, 2},
                                 {u"BookmarksChannelId_5_3"_qs, 3},
                                 {u"FeedSourceNoChannelID_3"_qs, 4},
                                 {u"7_ZRUnviewedFeedItemCounterNoChannelID"_qs, 5},
                                 {u"31"_qs, 6}};
    std::vector<qint64> ids = counter.viewedChannelIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<qint64>{12, 12, 31}));
}

TEST_F(UnviewedFeedItemCounterTest, RecordsSurviveARestartAndResetClearsThem) {
    // A stored value of another shape is ignored.
    Persister::shared().setObject(
        QVariantMap{{u"12_3"_qs, u"ten"_qs}},
        QString::fromLatin1(UnviewedFeedItemCounter::Constants::storageKey));
    EXPECT_TRUE(UnviewedFeedItemCounter().newestViewedItems.empty());

    storeFeed(u"12_3"_qs, {1, 2, 10});
    UnviewedFeedItemCounter counter;
    counter.markViewed(item(10), u"12_3"_qs);
    Persister::shared().synchronize();

    testsupport::ChildProcess child(
        u"UnviewedFeedItemCounterChild.CountsWhatTheFirstLaunchMarked"_qs, u"relaunch"_qs);
    EXPECT_TRUE(child.finishedWell()) << child.output().toStdString();

    counter.reset();
    EXPECT_FALSE(counter.unviewedCount(u"12_3"_qs));
    EXPECT_FALSE(persisted().isValid());
    EXPECT_TRUE(UnviewedFeedItemCounter().newestViewedItems.empty());
}

TEST(UnviewedFeedItemCounterChild, CountsWhatTheFirstLaunchMarked) {
    if (testsupport::ChildProcess::currentRole() != u"relaunch"_qs)
        GTEST_SKIP() << "runs only as the second process";
    Storage().configureMigration();
    EXPECT_EQ(persisted().toMap(), (QVariantMap{{u"12_3"_qs, qint64(10)}}));
    EXPECT_EQ(UnviewedFeedItemCounter().unviewedCount(u"12_3"_qs), 2);
}
