// A long write-ahead log is copied into the store by the instance whose commit made it long,
// on its own thread, also when that instance closes before its loop turns again: an instance
// opened for one write on a worker thread does not leave the copy to the next commit of
// another thread's instance.
#include "tests/objectdb/FeedSchema.h"

#include "platform/foundation/RunLoop.h"
#include "platform/objectdb/Connection.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <future>
#include <thread>

using namespace objectdbtest;

TEST(CheckpointTest, AnInstanceClosingOnItsThreadCopiesTheLongLogItsCommitLeft) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Configuration configuration =
        fileConfiguration(folder.filePath(QStringLiteral("store.objectdb")));
    const std::shared_ptr<Database> main = Database::open(configuration);
    std::thread worker([&] {
        const std::shared_ptr<Database> store = Database::open(configuration);
        // About 1,500 pages of log: past the length at which a commit asks for a checkpoint.
        store->write([&] {
            for (int index = 0; index < 1500; ++index) {
                Object item = feedItem(QString::number(index));
                item.setValue("json", QByteArray(4000, 'x'));
                store->add(item);
            }
        });
    });
    worker.join();

    // The log was copied, so this commit starts it again rather than adding to it.
    main->write([&] { main->add(feedItem(QStringLiteral("after"))); });
    EXPECT_LT(main->connection().walPages(), 100);
    EXPECT_EQ(main->objects("FeedItemObject").count(), 1501);
}

// The feed's page stored again and again while readers are at work, as the app's screens read
// it: each reader opens the store on a thread of its own for its read. The log is copied as far
// as the reader that is still reading allows; an opening that wrote to the log past that point
// left it not wholly copied, so the next page could not start the log again and was added to
// its end, page after page.
TEST(CheckpointTest, TheLogStartsAgainForEachLongPageWhileReadersOpenTheStoreAndRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Configuration configuration =
        fileConfiguration(folder.filePath(QStringLiteral("store.objectdb")));
    const QFileInfo log(configuration.filePath + QStringLiteral("-wal"));
    const std::shared_ptr<Database> main = Database::open(configuration);
    main->write([&] { main->add(feedSource(QStringLiteral("home"))); });
    const auto count = [&](const std::shared_ptr<Database>& store) {
        return store->objects(QStringLiteral("FeedItemObject")).count();
    };

    std::vector<qint64> logSizes;
    for (int page = 0; page < 6; ++page) {
        // About 1,500 pages of log a page: past the length at which a commit asks for a copy.
        main->write([&] {
            main->deleteAll();
            Object source = feedSource(QStringLiteral("home"));
            for (int index = 0; index < 20; ++index) {
                Object item = feedItem(QStringLiteral("%1-%2").arg(page).arg(index));
                item.setValue("json", QByteArray(300000, char('a' + page)));
                source.list("items").append(item);
            }
            main->add(source);
        });
        // One reader reads the new page and is still at it when the log is copied; another
        // opens the store meanwhile and reads.
        std::promise<void> reading;
        std::promise<void> copied;
        std::thread atWork([&] {
            const std::shared_ptr<Database> store = Database::open(configuration);
            store->read([&] {
                EXPECT_EQ(count(store), 20);
                reading.set_value();
                copied.get_future().wait();
            });
        });
        reading.get_future().wait();
        std::thread([&] { EXPECT_EQ(count(Database::open(configuration)), 20); }).join();
        const bool checkpointed =
            foundation::RunLoop::runUntil([&] { return main->connection().walPages() == 0; });
        copied.set_value();
        atWork.join();
        ASSERT_TRUE(checkpointed);
        logSizes.push_back(QFileInfo(log.filePath()).size());
    }
    // Each page starts the log again, so its file keeps at most about the length of one page's
    // writes (none once the log, copied whole, is truncated).
    EXPECT_LE(logSizes.back(), logSizes[1] * 3 / 2)
        << "log after each page: " << ::testing::PrintToString(logSizes);
}

// As the app stores a page of its home feed: a worker's instance writes the feed's list, then
// its channel's list (deleting the items the page replaced), and closes; a reader on a thread of
// its own reads the state between the two writes and is still at it when the writer's instance
// copies the log as it closes, so that copy ends where the reader's state ends. Once the reader
// has read, the rest of the log is copied and the log truncated, so the next page starts it
// again instead of being added to its end, page after page.
TEST(CheckpointTest, ALogThatAReaderKeptFromItsCopyIsCopiedWholeOnceTheReaderHasRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const Configuration configuration =
        fileConfiguration(folder.filePath(QStringLiteral("store.objectdb")));
    const QString log = configuration.filePath + QStringLiteral("-wal");
    const std::shared_ptr<Database> main = Database::open(configuration);
    main->write([&] {
        main->add(feedSource(QStringLiteral("home")));
        main->add(channel(1001, QStringLiteral("News")));
    });

    // A page's writes log its items' bytes twice: as they are written, then as the next page's
    // channel write deletes them.
    constexpr qint64 itemBytes = 300000;
    constexpr qint64 onePage = 2 * 20 * itemBytes;
    std::vector<qint64> logSizes;
    for (int page = 0; page < 6; ++page) {
        std::promise<void> feedWritten;
        std::promise<void> reading;
        std::promise<void> pageStored;
        std::thread writer([&] {
            const std::shared_ptr<Database> store = Database::open(configuration);
            const Object source =
                *store->object(QStringLiteral("FeedSourceObject"), QStringLiteral("home"));
            store->write([&] {
                List items = source.list("items");
                items.removeAll();
                for (int index = 0; index < 20; ++index) {
                    Object item = feedItem(QStringLiteral("%1-%2").arg(page).arg(index));
                    item.setValue("json", QByteArray(itemBytes, char('a' + page)));
                    items.append(item);
                }
            });
            feedWritten.set_value();
            reading.get_future().wait();
            store->write([&] {
                const Object stored = *store->object(QStringLiteral("ChannelObject"), 1001);
                stored.list("items").replaceAll(source.list("items").toVector());
                store->deleteUnlisted(QStringLiteral("FeedItemObject"));
            });
        });
        std::thread reader([&] {
            feedWritten.get_future().wait();
            const std::shared_ptr<Database> store = Database::open(configuration);
            store->read([&] {
                EXPECT_EQ(store->objects(QStringLiteral("FeedItemObject")).count(), page ? 40 : 20);
                reading.set_value();
                pageStored.get_future().wait();
            });
        });
        writer.join();
        pageStored.set_value();
        reader.join();
        foundation::RunLoop::runFor(0);
        logSizes.push_back(QFileInfo(log).size());
    }
    EXPECT_EQ(main->objects(QStringLiteral("FeedItemObject")).count(), 20);
    for (const qint64 size : logSizes)
        EXPECT_LT(size, 2 * onePage)
            << "log after each page: " << ::testing::PrintToString(logSizes)
            << ", one page: " << onePage;
}
