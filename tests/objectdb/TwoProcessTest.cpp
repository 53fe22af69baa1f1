#include "tests/objectdb/FeedSchema.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <iostream>
#include <sqlite3.h>

using namespace objectdbtest;
using testsupport::ChildProcess;

namespace {

const char* const fileKey = "FERROLIN_OBJECTDB_CHILD_FILE";
const QString childTest = QStringLiteral("ObjectDbChild.Run");
/// Records written by each transaction of the killable writer.
constexpr int itemsPerTransaction = 40;

QProcessEnvironment storeAt(const QString& path) {
    QProcessEnvironment settings;
    settings.insert(QString::fromLatin1(fileKey), path);
    return settings;
}

/// SQLite's own check of the file's structure.
QString integrityOf(const QString& path) {
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            result =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

/// The killable writer, on the store it opened: says "ready", then adds one feed source listing
/// new items per transaction until it is killed.
[[noreturn]] void writeUntilKilled(Database& database) {
    std::cout << "ready" << std::endl;
    for (int batch = 0;; ++batch) {
        const QString prefix =
            QStringLiteral("%1-%2-").arg(QCoreApplication::applicationPid()).arg(batch);
        Object source = feedSource(prefix);
        for (int i = 0; i < itemsPerTransaction; ++i)
            source.list("items").append(feedItem(prefix + QString::number(i), i));
        database.write([&] { database.add(source); });
    }
}

} // namespace

// Runs only as a child of the tests below: in the role "add" it adds one record, in the role
// "write until killed" it writes until it is killed.
TEST(ObjectDbChild, Run) {
    const QString role = ChildProcess::currentRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    auto database = Database::open(fileConfiguration(qEnvironmentVariable(fileKey)));
    if (role == QLatin1String("write until killed"))
        writeUntilKilled(*database);
    database->write([&] { database->add(feedItem("from-child")); });
}

TEST(TwoProcessTest, ARecordAddedByAnotherProcessIsNotified) {
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.objectdb");
    auto database = Database::open(fileConfiguration(path));
    database->write([&] { database->add(feedItem("mine")); });

    std::vector<CollectionChange> changes;
    Results items = database->objects("FeedItemObject");
    NotificationToken token =
        items.observe([&](const CollectionChange& change) { changes.push_back(change); });
    ASSERT_TRUE(waitFor([&] { return changes.size() == 1; }));

    ChildProcess child(childTest, QStringLiteral("add"), storeAt(path));
    ASSERT_TRUE(child.finishedWell()) << child.output().toStdString();
    ASSERT_TRUE(waitFor([&] { return changes.size() == 2; }));
    EXPECT_EQ(changes[1].insertions, std::vector<int>{1});
    EXPECT_EQ(idsOf(items), (QStringList{"mine", "from-child"}));
}

TEST(TwoProcessTest, AWriterKilledMidTransactionLeavesAConsistentStore) {
    // 200 trials: 50 rounds on 4 stores, whose writers run and die side by side.
    constexpr int stores = 4;
    constexpr int rounds = 50;
    // A process that dies loses nothing of what it wrote to the page cache, so the files can
    // live in memory-backed /dev/shm where there is one: its syncs cost nothing.
    const QString base =
        QFileInfo("/dev/shm").isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir folder(base + QStringLiteral("/ferrolin-objectdb-XXXXXX"));
    std::vector<int> previousSources(stores, 0);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<ChildProcess>> writers;
        for (int store = 0; store < stores; ++store)
            writers.push_back(std::make_unique<ChildProcess>(
                childTest, QStringLiteral("write until killed"),
                storeAt(folder.filePath(QStringLiteral("killed%1.objectdb").arg(store)))));
        // Most rounds let the writers reach their loop first; some kill them while they open.
        const QByteArray reached =
            round % 8 != 7 ? QByteArray("ready") : QByteArray("[ RUN      ] ObjectDbChild.Run");
        for (const auto& writer : writers)
            EXPECT_TRUE(writer->printed(reached)) << writer->output().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        for (const auto& writer : writers)
            ASSERT_TRUE(writer->kill())
                << "a writer stopped by itself: " << writer->output().toStdString();

        for (int store = 0; store < stores; ++store) {
            const QString path = folder.filePath(QStringLiteral("killed%1.objectdb").arg(store));
            // SQLite's own structural check reads every page: every tenth round is enough.
            // (A writer killed before it opened leaves no file.)
            if (round % 10 == 9 && QFileInfo::exists(path)) {
                ASSERT_EQ(integrityOf(path), "ok");
            }
            auto database = Database::open(fileConfiguration(path));
            Results sources = database->objects("FeedSourceObject");
            int listed = 0;
            for (const Object& source : sources.toVector()) {
                const int count = source.list("items").count();
                ASSERT_EQ(count, itemsPerTransaction) << source.stringValue("id").toStdString();
                listed += count;
            }
            if (auto newest = sources.last()) {
                const std::vector<Object> items = newest->list("items").toVector();
                for (int i = 0; i < int(items.size()); ++i)
                    ASSERT_EQ(items[i].integerValue("likesCount"), i);
            }
            EXPECT_EQ(database->objects("FeedItemObject").count(), listed);
            EXPECT_GE(sources.count(), previousSources[store]); // committed work is never lost
            previousSources[store] = sources.count();
        }
    }
}
