/*
 * Tests the keychain that keeps its items in a file, from single items up to file permissions and
 * recovery from damage. The fixture selects the file backend through an environment variable and
 * opens it for a group inside a temporary container. The tests then work through the
 * KeychainBackend interface and turn to FileKeychain only to confirm the type or to find the
 * file's path. Values are plain bytes, addressed by service and account.
 */
#include "platform/storage/Keychain.h"
#include "platform/storage/FileKeychain.h"
#include "platform/storage/UserDefaults.h"
#include "tests/support/TemporaryContainer.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace storage;

namespace {

const QString group = QStringLiteral("group.org.example.ferrolin");
const QString service = QStringLiteral("prod:org.example.ferrolin");

// Forces the file backend and returns the setting it replaced.
QByteArray forceFileBackend() {
    QByteArray previous = qgetenv(Keychain::backendEnvironmentKey);
    qputenv(Keychain::backendEnvironmentKey, "file");
    return previous;
}

// The base class is constructed before the members, so its container exists by the time `keychain`
// is opened. gtest builds a new fixture object for each test, and with it a new backend.
class KeychainTest : public testsupport::ContainerTest {
protected:
    // The variable belongs to the whole process, so the replaced value is put back for tests that
    // run later.
    ~KeychainTest() override { qputenv(Keychain::backendEnvironmentKey, previousBackend_); }

private:
    // Declared before `keychain`, so the file is forced before the backend is chosen, even
    // where a Secret Service runs.
    QByteArray previousBackend_ = forceFileBackend();

protected:
    std::shared_ptr<KeychainBackend> keychain = Keychain::shared(group);
};

mode_t modeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

} // namespace

TEST_F(KeychainTest, ItemsAreAddedReadReplacedAndDeletedPerServiceAndAccount) {
    ASSERT_TRUE(dynamic_cast<FileKeychain*>(keychain.get()));
    // Begins with the full name of `service`, so removing by prefix instead of by exact name would
    // also delete its item; the check after removeAll would notice.
    const QString other = service + QStringLiteral(".cookies");
    EXPECT_FALSE(keychain->get(service, QStringLiteral("sessionId")));

    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), "first"));
    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), "second"));
    // Empty bytes are still a stored item: they read back as an empty array, whereas an absent
    // item gives no value.
    ASSERT_TRUE(keychain->set(service, QStringLiteral("UniqueIdentifierKey"), QByteArray()));
    // The length is given because the zero byte would otherwise end the literal at once; both
    // bytes have to survive the file.
    ASSERT_TRUE(keychain->set(other, QStringLiteral("zrCookies"), QByteArray("\x00\xff", 2)));

    // Another process's view: a backend made afresh reads the same file.
    std::shared_ptr<KeychainBackend> reopened = Keychain::shared(group);
    EXPECT_EQ(reopened->get(service, QStringLiteral("sessionId")), QByteArray("second"));
    EXPECT_EQ(reopened->get(service, QStringLiteral("UniqueIdentifierKey")), QByteArray());
    EXPECT_EQ(reopened->get(other, QStringLiteral("zrCookies")), QByteArray("\x00\xff", 2));
    // The names come back sorted, not in the order they were set: capital U sorts before small s.
    EXPECT_EQ(reopened->accounts(service),
              QStringList({QStringLiteral("UniqueIdentifierKey"), QStringLiteral("sessionId")}));

    EXPECT_TRUE(keychain->remove(service, QStringLiteral("sessionId")));
    // Removing an item that is already gone also counts as success.
    EXPECT_TRUE(keychain->remove(service, QStringLiteral("sessionId")));
    EXPECT_FALSE(keychain->get(service, QStringLiteral("sessionId")));
    EXPECT_TRUE(keychain->removeAll(service));
    EXPECT_TRUE(keychain->accounts(service).isEmpty());
    EXPECT_EQ(keychain->get(other, QStringLiteral("zrCookies")), QByteArray("\x00\xff", 2));

    // An empty service and an account with a line break are refused, and set reports that as
    // false.
    EXPECT_FALSE(keychain->set(QString(), QStringLiteral("a"), "x"));
    EXPECT_FALSE(keychain->set(service, QStringLiteral("bad\naccount"), "x"));
}

TEST_F(KeychainTest, TheFileIsOwnerOnlyAndTheSecretIsInNoOtherFile) {
    const QByteArray secret = "s3cr3t-session-7f1c2a";
    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), "earlier"));
    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), secret));
    // Adding and removing a second item makes the keychain save again while the secret is stored,
    // so a copy left behind by either save would be found by the search below.
    ASSERT_TRUE(keychain->set(service, QStringLiteral("other"), "x"));
    ASSERT_TRUE(keychain->remove(service, QStringLiteral("other")));
    // Puts a value of the same group into the other store, so the search covers that as well.
    UserDefaults::suite(group)->set(QStringLiteral("ssoSession"), true);

    // The unchecked cast is valid only because the fixture forced the file backend.
    const QString secretsFile = static_cast<FileKeychain&>(*keychain).filePath();
    EXPECT_EQ(modeOf(secretsFile), mode_t(0600));
    EXPECT_EQ(modeOf(QFileInfo(secretsFile).absolutePath()), mode_t(0700));

    QStringList holders;
    // Hidden and system files are included, since a leftover copy could have a name starting with
    // a dot.
    QDirIterator files(container.containerPath(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        if (file.readAll().contains(secret))
            holders.append(file.fileName());
    }
    EXPECT_EQ(holders, QStringList{secretsFile});
}

TEST_F(KeychainTest, ADamagedFileReadsEmptyAndIsKeptBeforeItIsReplaced) {
    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), "x"));
    const QString secretsFile = static_cast<FileKeychain&>(*keychain).filePath();
    QFile file(secretsFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written past the keychain, over content that was valid until the truncation.
    file.write("ferrokey\xa2garbage");
    // Closing flushes QFile's buffer; the keychain must find these bytes on disk when it reads
    // next.
    file.close();

    // Damage is not reported as an error here: the item and the account list simply read as absent
    // and empty.
    EXPECT_FALSE(keychain->get(service, QStringLiteral("sessionId")));
    EXPECT_TRUE(keychain->accounts(service).isEmpty());
    ASSERT_TRUE(keychain->set(service, QStringLiteral("sessionId"), "new"));
    EXPECT_EQ(keychain->get(service, QStringLiteral("sessionId")), QByteArray("new"));
    // The damaged content is kept beside the new file, readable by the owner only. modeOf gives 0
    // for a missing file, so this also proves that the copy exists.
    EXPECT_EQ(modeOf(secretsFile + QStringLiteral(".corrupt")), mode_t(0600));
}
