// A long write-ahead log is copied into the store by the instance whose commit made it long,
// on its own thread, also when that instance closes before its loop turns again: an instance
// opened for one write on a worker thread does not leave the copy to the next commit of
// another thread's instance.
#include "tests/objectdb/FeedSchema.h"

#include "platform/objectdb/Connection.h"

#include <QTemporaryDir>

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
