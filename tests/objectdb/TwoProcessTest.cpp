#include "tests/objectdb/FeedSchema.h"

#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <csignal>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace objectdbtest;
using foundation::RunLoop;

namespace {

const char* const modeKey = "FERROLIN_OBJECTDB_CHILD_MODE";
const char* const fileKey = "FERROLIN_OBJECTDB_CHILD_FILE";
/// Records written by each transaction of the killable writer.
constexpr int itemsPerTransaction = 40;

QProcess* startChild(const QString& mode, const QString& path) {
    auto* child = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(modeKey, mode);
    environment.insert(fileKey, path);
    child->setProcessEnvironment(environment);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ObjectDbChild.Run"});
    return child;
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

} // namespace

// Runs only as a child of the test below: adds one record in another process.
TEST(ObjectDbChild, Run) {
    const QString mode = qEnvironmentVariable(modeKey);
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as a child process";
    auto database = Database::open(fileConfiguration(qEnvironmentVariable(fileKey)));
    database->write([&] { database->add(feedItem("from-child")); });
}

namespace {

/// The body of a forked writer: opens the store, says so on `ready`, then adds one feed
/// source listing new items per transaction until it is killed. Never returns.
[[noreturn]] void writeUntilKilled(const QString& path, int ready) {
    try {
        auto database = Database::open(fileConfiguration(path));
        const char byte = 1;
        if (::write(ready, &byte, 1) != 1)
            ::_exit(3);
        for (int batch = 0;; ++batch) {
            const QString prefix = QStringLiteral("%1-%2-").arg(::getpid()).arg(batch);
            Object source = feedSource(prefix);
            for (int i = 0; i < itemsPerTransaction; ++i)
                source.list("items").append(feedItem(prefix + QString::number(i), i));
            database->write([&] { database->add(source); });
        }
    } catch (...) {
        ::_exit(2);
    }
}

} // namespace

TEST(TwoProcessTest, ARecordAddedByAnotherProcessIsNotified) {
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.objectdb");
    auto database = Database::open(fileConfiguration(path));
    database->write([&] { database->add(feedItem("mine")); });

    std::vector<CollectionChange> changes;
    Results items = database->objects("FeedItemObject");
    NotificationToken token =
        items.observe([&](const CollectionChange& change) { changes.push_back(change); });
    ASSERT_TRUE(RunLoop::runUntil([&] { return changes.size() == 1; }));

    std::unique_ptr<QProcess> child(startChild("add", path));
    ASSERT_TRUE(child->waitForFinished(60000));
    ASSERT_EQ(child->exitCode(), 0);
    ASSERT_TRUE(RunLoop::runUntil([&] { return changes.size() == 2; }, 5000));
    EXPECT_EQ(changes[1].insertions, std::vector<int>{1});
    EXPECT_EQ(idsOf(items), (QStringList{"mine", "from-child"}));
}

TEST(TwoProcessTest, AWriterKilledMidTransactionLeavesAConsistentStore) {
    // 200 trials: 50 rounds on 4 stores, whose writers run and die side by side. Forked
    // children (not new executables) keep each trial short, also under sanitizers.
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
        std::vector<pid_t> children;
        std::vector<int> readyPipes;
        for (int store = 0; store < stores; ++store) {
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                writeUntilKilled(folder.filePath(QStringLiteral("killed%1.objectdb").arg(store)),
                                 ready[1]);
            }
            ::close(ready[1]);
            children.push_back(child);
            readyPipes.push_back(ready[0]);
        }
        // Most rounds let the writers reach their loop first; some kill them while they open.
        for (int ready : readyPipes) {
            if (round % 8 != 7) {
                pollfd waiting{ready, POLLIN, 0};
                EXPECT_EQ(::poll(&waiting, 1, 10000), 1);
            }
            ::close(ready);
        }
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        for (pid_t child : children)
            ::kill(child, SIGKILL);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status))
                << "a writer stopped by itself: " << WEXITSTATUS(status);
        }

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
