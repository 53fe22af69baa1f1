/*
 * Checks on real files that AtomicFile replaces content, sets owner-only permissions and leaves
 * existing things alone when it fails. A write reports through a string that is empty on success,
 * while ensureFolder answers true or false. The results are judged from the disk, by reading modes
 * and bytes back through two helpers. Each test works in its own QTemporaryDir, which is removed
 * when the test ends.
 */
#include "platform/storage/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using storage::AtomicFile;

namespace {

// Gives 0 when stat fails, which matches no mode expected here, so a missing file fails the
// comparison. The mask drops the file type: 0100600 becomes 0600.
mode_t fileModeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AtomicFileTest, WritesNewAndExistingFilesOwnerOnly) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("values"));
    ASSERT_EQ(AtomicFile::write(path, "first", AtomicFile::ownerOnlyFile), QString());
    EXPECT_EQ(contentsOf(path), QByteArray("first"));
    EXPECT_EQ(fileModeOf(path), mode_t(0600));

    // A file left readable by others is owner-only again after the next write.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(AtomicFile::write(path, "second", AtomicFile::ownerOnlyFile), QString());
    EXPECT_EQ(contentsOf(path), QByteArray("second"));
    EXPECT_EQ(fileModeOf(path), mode_t(0600));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("values")}); // no temporary file is left behind
}

TEST(AtomicFileTest, AFailedWriteNamesThePathAndKeepsWhatWasThere) {
    QTemporaryDir folder;
    const QString missingFolder = folder.filePath(QStringLiteral("missing/values"));
    const QString error = AtomicFile::write(missingFolder, "secret", AtomicFile::ownerOnlyFile);
    EXPECT_TRUE(error.contains(missingFolder)) << error.toStdString();
    // The message may end up in a log, so it must not repeat the content.
    EXPECT_FALSE(error.contains(QStringLiteral("secret")));

    const QString aFolder = folder.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(aFolder));
    // A folder already stands at the target path; the write has to fail and leave it a folder.
    EXPECT_NE(AtomicFile::write(aFolder, "secret", AtomicFile::ownerOnlyFile), QString());
    EXPECT_TRUE(QFileInfo(aFolder).isDir());
}

TEST(AtomicFileTest, EnsureFolderCreatesOwnerOnlyFoldersAndKeepsExistingOnes) {
    QTemporaryDir folder;
    const QString nested = folder.filePath(QStringLiteral("a/b/Keychain"));
    ASSERT_TRUE(AtomicFile::ensureFolder(nested, AtomicFile::ownerOnlyFolder));
    EXPECT_EQ(fileModeOf(nested), mode_t(0700));

    // Unlike a rewritten file, an existing folder keeps its mode: 0755 stays although 0700 is
    // passed.
    ASSERT_EQ(::chmod(QFile::encodeName(nested).constData(), 0755), 0);
    EXPECT_TRUE(AtomicFile::ensureFolder(nested, AtomicFile::ownerOnlyFolder));
    EXPECT_EQ(fileModeOf(nested), mode_t(0755));

    QFile plain(folder.filePath(QStringLiteral("plain")));
    // Opening for writing creates the file on disk, so the path is taken by something that is not
    // a folder.
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_FALSE(AtomicFile::ensureFolder(plain.fileName(), AtomicFile::ownerOnlyFolder));
}
