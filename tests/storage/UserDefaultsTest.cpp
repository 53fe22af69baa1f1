/*
 * Tests key-value stores that are kept in files and shared between handles and processes. A test
 * typically changes values through the fixture's `suite`, then reads them through another suite()
 * call, or lets something else change the file and checks that `suite` notices. Damaged files and
 * a held lock are set up directly on disk, at the path from suitePath(). The tests at the end
 * start this program's WritesKeys test in child processes, which write to the same suite under
 * their own key prefixes.
 */
#include "platform/storage/UserDefaults.h"
#include "platform/storage/DefaultsFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryContainer.h"

#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPoint>
#include <limits>
#include <vector>

using storage::UserDefaults;
using testsupport::ChildProcess;

namespace {

const QString suiteName = QStringLiteral("group.org.example.ferrolin");

// The tests derive the neighbouring files from this path: ".lock" for the writers' lock and
// ".corrupt" for the copy of a damaged file.
QString suitePath(const testsupport::TemporaryContainer& container) {
    return container.containerPath() + QLatin1Char('/') + suiteName + QStringLiteral(".defaults");
}

class UserDefaultsTest : public testsupport::ContainerTest {
protected:
    // The base class is constructed before this member, so the temporary container is in place
    // when the suite is opened.
    std::shared_ptr<UserDefaults> suite = UserDefaults::suite(suiteName);
};

} // namespace

TEST_F(UserDefaultsTest, EveryValueKindRoundTripsThroughTheFile) {
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    const QVariantMap nested{
        {QStringLiteral("list"), QVariantList{qint64(1), QStringLiteral("two")}},
        {QStringLiteral("when"), date}};
    // The integer is -(2^53 + 1), which would be rounded if it were stored as a double. The array
    // mixes a bool, a double and an empty list, to show that nested items keep their kinds too.
    const std::vector<std::pair<QString, QVariant>> values = {
        {QStringLiteral("bool"), true},
        {QStringLiteral("integer"), qint64(-9007199254740993)},
        {QStringLiteral("double"), 2.5},
        {QStringLiteral("string"), QStringLiteral("Grüße 🎉")},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("date"), date},
        {QStringLiteral("array"), QVariantList{true, 1.5, QVariantList{}}},
        {QStringLiteral("dictionary"), nested},
    };
    for (const auto& [key, value] : values)
        ASSERT_TRUE(suite->set(key, value)) << key.toStdString();

    std::shared_ptr<UserDefaults> reopened = UserDefaults::suite(suiteName);
    for (const auto& [key, value] : values)
        EXPECT_EQ(reopened->objectForKey(key), value) << key.toStdString();
    // Exactly the eight keys set above, so the store adds no entries of its own to the list.
    EXPECT_EQ(reopened->keys().size(), qsizetype(values.size()));
    EXPECT_EQ(reopened->dictionaryForKey(QStringLiteral("dictionary")), nested);
    EXPECT_EQ(reopened->dateForKey(QStringLiteral("date")), date);
    EXPECT_EQ(reopened->dataForKey(QStringLiteral("data")), QByteArray("\x00\x01\xff", 3));
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeThePlatformAndDefaultOtherwise) {
    suite->set(QStringLiteral("int"), 42);
    suite->set(QStringLiteral("text"), QStringLiteral("YES"));
    suite->set(QStringLiteral("number text"), QStringLiteral("17"));
    suite->set(QStringLiteral("data"), QByteArray("x"));

    // The value went in as an int and comes back as a 64-bit integer; code that looks at the type
    // of a stored number has to expect LongLong.
    EXPECT_EQ(suite->objectForKey(QStringLiteral("int")).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(suite->boolForKey(QStringLiteral("int")));
    EXPECT_EQ(suite->doubleForKey(QStringLiteral("int")), 42.0);
    EXPECT_EQ(suite->stringForKey(QStringLiteral("int")), QStringLiteral("42"));
    // Text converts as well: "YES" reads as true, and "17" below as the number 17.
    EXPECT_TRUE(suite->boolForKey(QStringLiteral("text")));
    EXPECT_EQ(suite->integerForKey(QStringLiteral("number text")), 17);

    // Missing keys and unrelated kinds read as the empty value of the getter.
    for (const QString& key : {QStringLiteral("missing"), QStringLiteral("data")}) {
        EXPECT_FALSE(suite->boolForKey(key));
        EXPECT_EQ(suite->integerForKey(key), 0);
        EXPECT_EQ(suite->doubleForKey(key), 0.0);
        EXPECT_TRUE(suite->stringForKey(key).isEmpty());
        EXPECT_FALSE(suite->dateForKey(key).isValid());
        EXPECT_TRUE(suite->arrayForKey(key).isEmpty());
        EXPECT_TRUE(suite->dictionaryForKey(key).isEmpty());
    }
    // Only objectForKey() tells a missing key from a stored zero or empty value, by returning an
    // invalid QVariant.
    EXPECT_FALSE(suite->objectForKey(QStringLiteral("missing")).isValid());
    // Text is not turned into bytes, although a number is turned into text.
    EXPECT_TRUE(suite->dataForKey(QStringLiteral("text")).isEmpty());
}

TEST_F(UserDefaultsTest, RefusesValuesThatAreNotPropertyListsAndKeepsTheOldValue) {
    suite->set(QStringLiteral("key"), QStringLiteral("kept"));
    EXPECT_FALSE(suite->set(QStringLiteral("key"), QPoint(1, 2)));
    // The forbidden value sits inside a list, so the check has to look into containers as well as
    // at the outer value.
    EXPECT_FALSE(suite->set(QStringLiteral("key"), QVariantList{QVariant::fromValue(QPoint())}));
    EXPECT_EQ(suite->stringForKey(QStringLiteral("key")), QStringLiteral("kept"));

    // Setting an invalid QVariant counts as success and removes the key.
    EXPECT_TRUE(suite->set(QStringLiteral("key"), QVariant()));
    EXPECT_FALSE(UserDefaults::suite(suiteName)->objectForKey(QStringLiteral("key")).isValid());

    // The name becomes part of a file path, so an empty name, ".." and a name with a slash give a
    // null pointer instead of a store.
    for (const QString& bad : {QString(), QStringLiteral(".."), QStringLiteral("a/b")})
        EXPECT_EQ(UserDefaults::suite(bad), nullptr) << bad.toStdString();
}

TEST_F(UserDefaultsTest, AChangeThatChangesNothingNeitherWaitsForTheLockNorWrites) {
    ASSERT_TRUE(suite->set(QStringLiteral("a"), 1));
    const QString path = suitePath(container);
    const QDateTime written = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    // Another process holds the lock (for longer than a writer would wait).
    QLockFile held(path + QStringLiteral(".lock"));
    held.setStaleLockTime(0);
    // A timeout of 0 takes the lock at once or fails. This is a separate QLockFile object, so it
    // blocks the store's writers even within the same process.
    ASSERT_TRUE(held.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(suite->set(QStringLiteral("a"), 1));
    // Removing a key that isn't there is also a change that changes nothing.
    EXPECT_TRUE(suite->removeObject(QStringLiteral("absent")));
    EXPECT_LT(waited.elapsed(), 5000);
    // The unchanged modification time shows that the file was not rewritten, even with the same
    // contents.
    EXPECT_EQ(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), written);
    EXPECT_EQ(suite->integerForKey(QStringLiteral("a")), 1);
    held.unlock();

    // A file that another process replaced is read again before the change is judged.
    UserDefaults::suite(suiteName)->set(QStringLiteral("a"), 2);
    {
        // The scope closes the file, and so flushes it, before it is renamed into place.
        QFile replaced(path + QStringLiteral(".other"));
        ASSERT_TRUE(replaced.open(QIODevice::WriteOnly));
        replaced.write(storage::DefaultsFile::encode({{QStringLiteral("a"), 3}}));
    }
    // QFile::rename() does not overwrite an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".other"), path));
    // The file now holds 3, while the last value set through the store was 2. Judged by that
    // remembered 2, this call would seem to change nothing and the file would keep 3; the next
    // line reads 2 only if the file was looked at again.
    EXPECT_TRUE(suite->set(QStringLiteral("a"), 2));
    EXPECT_EQ(UserDefaults::suite(suiteName)->integerForKey(QStringLiteral("a")), 2);
}

TEST_F(UserDefaultsTest, RemovingADomainEmptiesItForEveryReader) {
    suite->set(QStringLiteral("a"), 1);
    UserDefaults::standard().set(QStringLiteral("b"), 2);
    // The standard store lives in the home folder, unlike the suite, so the two removals below act
    // on separate files.
    EXPECT_TRUE(QFileInfo(container.homePath() + QStringLiteral("/Preferences")).isDir());

    EXPECT_TRUE(UserDefaults::removePersistentDomain(suiteName));
    EXPECT_TRUE(UserDefaults::removePersistentDomain(UserDefaults::standardDomainName()));
    // `suite` was opened before the removal and must not go on serving the values it had read.
    EXPECT_TRUE(suite->keys().isEmpty());
    EXPECT_TRUE(UserDefaults::standard().keys().isEmpty());
}

TEST_F(UserDefaultsTest, ADamagedFileReadsEmptyAndIsKeptBeforeItIsReplaced) {
    // The map header a1 promises one pair and 67 a key of seven characters, but the length of 16
    // cuts "version" to "versio", so the data ends inside the key.
    const QByteArray damaged("ferrodef\xa1\x67version", 16);
    // A version that is a double no integer can hold: huge, infinite, not a number.
    const auto withVersion = [](double version) {
        QCborMap root;
        root.insert(QStringLiteral("version"), version);
        root.insert(QStringLiteral("values"), QCborMap());
        return QByteArray("ferrodef") + QCborValue(root).toCbor();
    };
    for (const QByteArray& bytes :
         {damaged, QByteArray("not a defaults file"), withVersion(1e300),
          withVersion(std::numeric_limits<double>::infinity()),
          withVersion(std::numeric_limits<double>::quiet_NaN()), withVersion(1.0)}) {
        // Truncating replaces the good file that the previous round left behind.
        QFile file(suitePath(container));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        std::shared_ptr<UserDefaults> defaults = UserDefaults::suite(suiteName);
        EXPECT_TRUE(defaults->keys().isEmpty());
        // Reading hides the damage behind an empty store; synchronize() is where it shows.
        EXPECT_FALSE(defaults->synchronize());

        ASSERT_TRUE(defaults->setBool(QStringLiteral("after"), true));
        QFile kept(suitePath(container) + QStringLiteral(".corrupt"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The copy holds the bytes of this round, so an earlier ".corrupt" file is replaced, not
        // kept.
        EXPECT_EQ(kept.readAll(), bytes);
        EXPECT_TRUE(UserDefaults::suite(suiteName)->boolForKey(QStringLiteral("after")));
        EXPECT_TRUE(defaults->synchronize());
    }
}

// --- two processes ------------------------------------------------------------------------

namespace {

const QString writerRole = QStringLiteral("defaults-writer");
// Has to match the suite and test name of the TEST below, or the child finds nothing to run.
const QString writerTest = QStringLiteral("UserDefaultsChild.WritesKeys");
constexpr int keysPerWriter = 100;

QProcessEnvironment writerSettings(const QString& prefix) {
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("FERROLIN_STORAGE_PREFIX"), prefix);
    return settings;
}

} // namespace

// Runs only in a child process: writes `keysPerWriter` keys under its prefix, one by one.
TEST(UserDefaultsChild, WritesKeys) {
    // An ordinary run of the program finds this test too and skips it here.
    if (ChildProcess::currentRole() != writerRole)
        GTEST_SKIP() << "runs as a child process only";
    const QString prefix = qEnvironmentVariable("FERROLIN_STORAGE_PREFIX");
    // This is a plain TEST without the fixture, since the child has to write to the parent's
    // suite.
    std::shared_ptr<UserDefaults> defaults = UserDefaults::suite(suiteName);
    for (int i = 0; i < keysPerWriter; ++i)
        ASSERT_TRUE(defaults->setInteger(prefix + QString::number(i), i));
}

TEST_F(UserDefaultsTest, TheParentSeesWhatAChildWrote) {
    suite->set(QStringLiteral("parent"), QStringLiteral("before"));
    // Reading the keys now gives `suite` a view of the file from before the child writes. The
    // checks after the child fail if it keeps to that view.
    EXPECT_TRUE(suite->keys().contains(QStringLiteral("parent")));

    ChildProcess child(writerTest, writerRole, writerSettings(QStringLiteral("child-")));
    ASSERT_TRUE(child.finishedWell()) << child.output().toStdString();

    // The same instance picks up the child's keys and still holds its own.
    EXPECT_EQ(suite->integerForKey(QStringLiteral("child-7")), 7);
    // The child's 100 keys and "parent".
    EXPECT_EQ(suite->keys().size(), keysPerWriter + 1);
    EXPECT_EQ(suite->stringForKey(QStringLiteral("parent")), QStringLiteral("before"));
}

TEST_F(UserDefaultsTest, ConcurrentWritersOfDifferentKeysLoseNothing) {
    // Both children are created before the parent's own loop and waited for only after it, so the
    // three writers can overlap.
    ChildProcess first(writerTest, writerRole, writerSettings(QStringLiteral("first-")));
    ChildProcess second(writerTest, writerRole, writerSettings(QStringLiteral("second-")));
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(suite->setInteger(QStringLiteral("parent-") + QString::number(i), i));
    ASSERT_TRUE(first.finishedWell()) << first.output().toStdString();
    ASSERT_TRUE(second.finishedWell()) << second.output().toStdString();

    const QVariantMap values = UserDefaults::suite(suiteName)->dictionaryRepresentation();
    // 2 * 100 + 50 = 250 keys. If two writers started from the same contents and each wrote the
    // whole set back, the later one would drop the other's key and the count would fall short.
    EXPECT_EQ(values.size(), 2 * keysPerWriter + 50);
    for (int i = 0; i < keysPerWriter; ++i) {
        EXPECT_EQ(values.value(QStringLiteral("first-") + QString::number(i)), qint64(i));
        EXPECT_EQ(values.value(QStringLiteral("second-") + QString::number(i)), qint64(i));
    }
}
