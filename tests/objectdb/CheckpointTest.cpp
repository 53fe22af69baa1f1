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
    // Each page starts the log again, so its file keeps about the length of one page's writes.
    EXPECT_LT(logSizes.back(), logSizes[1] * 3 / 2)
        << "log after each page: " << ::testing::PrintToString(logSizes);
}
