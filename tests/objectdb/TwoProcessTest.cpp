#include "tests/objectdb/FeedSchema.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
/// Records of each page the stopped writer stores: long enough that a stop mostly lands while
/// one is being stored.
constexpr int itemsPerStoredPage = 400;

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

/// The writer that is asked to stop, as the app is: it stops on a request the way the app does,
/// keeps one record from before, then stores pages on its main thread, which never gets back to
/// its event loop, and says "stored <n>" after each.
[[noreturn]] void storePagesUntilStopped(Database& database) {
    foundation::RunLoop::quitOnTerminationSignals(0, "stopped while storing\n");
    database.write([&] { database.add(feedItem("earlier")); });
    for (int page = 1;; ++page) {
        const QString prefix = QStringLiteral("page%1-").arg(page);
        Object source = feedSource(prefix);
        for (int i = 0; i < itemsPerStoredPage; ++i)
            source.list("items").append(feedItem(prefix + QString::number(i), i));
        database.write([&] { database.add(source); });
        std::cout << "stored " << page << std::endl;
    }
}

} // namespace

// Runs only as a child of the tests below: in the role "add" it adds one record, in the role
// "write until killed" it writes until it is killed, in the role "store pages until stopped"
// until it is asked to stop.
TEST(ObjectDbChild, Run) {
    const QString role = ChildProcess::currentRole();
    if (role.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    auto database = Database::open(fileConfiguration(qEnvironmentVariable(fileKey)));
    if (role == QLatin1String("write until killed"))
        writeUntilKilled(*database);
    if (role == QLatin1String("store pages until stopped"))
        storePagesUntilStopped(*database);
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

// A member who quits does not wait on a page being stored: a stop request ends a process whose
// main thread is busy storing within 2 s, and the store keeps what was stored before, whole.
TEST(TwoProcessTest, AStopWhileAPageIsStoredEndsTheWriterPromptlyAndKeepsTheStoreWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stopped.objectdb"));
    ChildProcess writer(childTest, QStringLiteral("store pages until stopped"), storeAt(path));
    ASSERT_TRUE(writer.printed("stored 3", 60000)) << writer.output().toStdString();
    // From the request to the end of the process, as the member who quits waits: the grace
    // the process gives itself, and its exit (a sanitizer's included).
    QElapsedTimer sinceStop;
    sinceStop.start();
    writer.terminate();
    const std::optional<int> exitCode = writer.exitCode(10000);
    const qint64 stopMs = sinceStop.elapsed();
    ASSERT_EQ(exitCode, 0) << writer.output().toStdString();
    // Ended by the grace running out, not by getting back to its loop.
    EXPECT_TRUE(writer.output().contains(QStringLiteral("stopped while storing\n")))
        << writer.output().toStdString();
    EXPECT_LT(stopMs, 2000);

    ASSERT_EQ(integrityOf(path), "ok");
    auto database = Database::open(fileConfiguration(path));
    EXPECT_TRUE(database->object("FeedItemObject", QStringLiteral("earlier")));
    Results pages = database->objects("FeedSourceObject");
    EXPECT_GE(pages.count(), 3);
    for (const Object& page : pages.toVector())
        EXPECT_EQ(page.list("items").count(), itemsPerStoredPage)
            << page.stringValue("id").toStdString();
    EXPECT_EQ(database->objects("FeedItemObject").count(), 1 + pages.count() * itemsPerStoredPage);
}
