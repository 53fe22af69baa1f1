#include "tests/objectdb/FeedSchema.h"

#include "platform/foundation/RunLoop.h"

#include <QCoreApplication>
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
    QTemporaryDir folder;
    const QString path = folder.filePath("killed.objectdb");
    int previousSources = 0;
    for (int trial = 0; trial < 200; ++trial) {
        SCOPED_TRACE(trial);
        // A forked child (not a new executable) keeps each trial short, also under sanitizers.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            writeUntilKilled(path, ready[1]);
        }
        ::close(ready[1]);
        // Most trials let the writer reach its loop first; some kill it while it opens.
        if (trial % 8 != 7) {
            pollfd waiting{ready[0], POLLIN, 0};
            EXPECT_EQ(::poll(&waiting, 1, 10000), 1);
        }
        ::close(ready[0]);
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);

        if (QFileInfo::exists(path)) { // a writer killed before it opened leaves no file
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
        EXPECT_GE(sources.count(), previousSources); // committed work is never lost
        previousSources = sources.count();
    }
    RecordProperty("sourcesWritten", previousSources);
}
