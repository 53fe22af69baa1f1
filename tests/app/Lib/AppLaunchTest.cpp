// The launch reaches its first screen whatever state the store file is in: a damaged file is
// recorded, kept aside and replaced by a new store; a file the app must not touch is recorded
// and left as it is.
#include "Lib/AppLaunch.h"
#include "Lib/LaunchStore.h"
#include "Lib/NonFatalErrorLog.h"
#include "Models/ChannelObject.h"

#include "tests/support/TemporaryContainer.h"

#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/Database.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

// Runs real launches against a store file in the test's own container. A launch changes the
// process-wide default database configuration, so the fixture remembers the one it found and puts
// it back after each test.
class AppLaunchTest : public testsupport::ContainerTest {
protected:
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    /// The path of the store once the launch has configured it, holding one channel.
    QString storeWithOneChannel() {
        // The launch comes first because it sets the default configuration that Database::open()
        // then uses. Window and store are local and are released on return, before a test alters
        // the file.
        auto window = AppLaunch::firstScreen(u"ferrolin"_qs, log);
        const auto store = objectdb::Database::open();
        store->write([&] {
            ChannelObject channel;
            channel.setId(7);
            store->add(channel.object());
        });
        return objectdb::Configuration::defaultConfiguration().filePath;
    }

    // A file that can't be opened reads as empty, so a caller that needs real contents must check
    // for that, as the damage test does.
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void replace(const QString& path, const QByteArray& bytes) {
        // The -wal and -shm names are SQLite's side files. They belong to the old contents and
        // have to go, or changes still held in the log could be applied to the replaced file.
        QFile::remove(path + u"-wal"_qs);
        QFile::remove(path + u"-shm"_qs);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Initialised when the fixture is built, before a launch can have changed the default.
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
    // Takes entries from preparing the store only. The tests give the launch under test a log of
    // its own, so its entries count from zero.
    NonFatalErrorLog log;
};

TEST_F(AppLaunchTest, ADamagedStoreIsRecordedKeptAsideAndReplacedByANewOne) {
    const QString path = storeWithOneChannel();
    const QByteArray intact = contents(path);
    ASSERT_FALSE(intact.isEmpty());
    QByteArray overwrittenHeader = intact;
    // Sixteen bytes replace sixteen, so the length stays the same and only the start of the file
    // is wrong.
    overwrittenHeader.replace(0, 16, QByteArray(16, 'x'));
    // Two kinds of damage: a file cut off after 2048 bytes, and one of full length whose header
    // can't be recognised.
    const QByteArray damagedFiles[] = {intact.left(2048), overwrittenHeader};
    for (const QByteArray& damaged : damagedFiles) {
        // In the second round this overwrites the new store left by the first, and a .corrupt file
        // already exists. The later check of its contents shows that the newest damaged file takes
        // its place.
        replace(path, damaged);
        NonFatalErrorLog launchLog;
        auto window = AppLaunch::firstScreen(u"ferrolin"_qs, launchLog);
        window->show();
        EXPECT_TRUE(window->isVisible());

        // Asserted because the following lines read entry 0.
        ASSERT_EQ(launchLog.entries().size(), 1u);
        EXPECT_EQ(launchLog.entries()[0].domain, QString::fromLatin1(LaunchStore::errorDomain));
        EXPECT_EQ(launchLog.entries()[0].code,
                  static_cast<int>(objectdb::DatabaseError::Code::Damaged));
        EXPECT_EQ(contents(path + u".corrupt"_qs), damaged);
        // The new store is empty and takes writes.
        const auto store = objectdb::Database::open();
        EXPECT_EQ(store->objects(u"ChannelObject"_qs).count(), 0);
        store->write([&] {
            ChannelObject channel;
            channel.setId(8);
            store->add(channel.object());
        });
    }
}

TEST_F(AppLaunchTest, AnIntactStoreIsKeptAndNothingIsRecorded) {
    const QString path = storeWithOneChannel();
    NonFatalErrorLog launchLog;
    auto window = AppLaunch::firstScreen(u"ferrolin"_qs, launchLog);
    EXPECT_TRUE(launchLog.entries().empty());
    EXPECT_EQ(objectdb::Database::open()->objects(u"ChannelObject"_qs).count(), 1);
    EXPECT_FALSE(QFile::exists(path + u".corrupt"_qs));
}

TEST_F(AppLaunchTest, AStoreOfANewerVersionIsRecordedAndLeftAsItIs) {
    const QString path = storeWithOneChannel();
    // Starts from the configuration the launch has set, so only the schema version differs.
    // Opening the store with it raises the version recorded in the file.
    objectdb::Configuration newer = objectdb::Configuration::defaultConfiguration();
    newer.schemaVersion += 1;
    objectdb::Database::open(newer);
    // Read after the newer version has been written, since this is the state the launch must leave
    // unchanged.
    const QByteArray written = contents(path);

    NonFatalErrorLog launchLog;
    auto window = AppLaunch::firstScreen(u"ferrolin"_qs, launchLog);
    window->show();
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(launchLog.entries().size(), 1u);
    EXPECT_EQ(launchLog.entries()[0].code,
              static_cast<int>(objectdb::DatabaseError::Code::SchemaVersionTooNew));
    // Comparing the bytes shows that the file was neither replaced nor rewritten, and the next
    // check shows that it wasn't set aside as damaged.
    EXPECT_EQ(contents(path), written);
    EXPECT_FALSE(QFile::exists(path + u".corrupt"_qs));
}

} // namespace
} // namespace ferrolin
