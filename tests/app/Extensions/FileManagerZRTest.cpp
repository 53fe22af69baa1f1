// File and folder sizes on real files in a temporary folder.
#include "Extensions/FileManagerZR.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ferrolin {
namespace {

// ASSERT_TRUE leaves only this helper, so the calling test goes on after a failed open. The local
// QFile is flushed and closed on return, so sizes read afterwards are complete.
void writeFile(const QString& path, qsizetype bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

TEST(FileManagerZRTest, FileSizes) {
    QTemporaryDir root;
    writeFile(root.filePath(u"empty"_qs), 0);
    writeFile(root.filePath(u"ten"_qs), 10);
    // By path, a missing file counts as 0 just like an empty one. By URL, a missing file or a URL
    // that is not a local file gives no value instead.
    EXPECT_EQ(FileManagerZR::fileSize(root.filePath(u"missing"_qs)), 0);
    EXPECT_EQ(FileManagerZR::fileSize(root.filePath(u"empty"_qs)), 0);
    EXPECT_EQ(FileManagerZR::fileSize(root.filePath(u"ten"_qs)), 10);
    EXPECT_EQ(FileManagerZR::urlFileSize(QUrl::fromLocalFile(root.filePath(u"ten"_qs))), 10);
    EXPECT_FALSE(FileManagerZR::urlFileSize(QUrl::fromLocalFile(root.filePath(u"missing"_qs))));
    EXPECT_FALSE(FileManagerZR::urlFileSize(QUrl(u"https://example.com/a.mp4"_qs)));
}

TEST(FileManagerZRTest, FolderSizeCountsSubfolderEntries) {
    QTemporaryDir root;
    EXPECT_EQ(FileManagerZR::folderSize(root.path()), 0);
    EXPECT_EQ(FileManagerZR::folderSize(root.filePath(u"missing"_qs)), 0);
    ASSERT_TRUE(QDir(root.path()).mkdir(u"sub"_qs));
    writeFile(root.filePath(u"sub/a"_qs), 10);
    writeFile(root.filePath(u"sub/b"_qs), 20);
    // The subfolder's own entry size depends on the file system, so it is read from disk; the
    // files add 10 + 20 = 30.
    EXPECT_EQ(FileManagerZR::folderSize(root.path()),
              30 + QFileInfo(root.filePath(u"sub"_qs)).size());
}

} // namespace
} // namespace ferrolin
