/*
 * Reads sizes from file metadata without opening any file, with folderSize passing each entry it
 * finds through fileSize.
 */
#include "Extensions/FileManagerZR.h"

#include "platform/foundation/Console.h"

#include <QDirIterator>
#include <QFileInfo>

namespace ferrolin {

qint64 FileManagerZR::fileSize(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        foundation::Console::printLine(
            u"error reading filesize, NSFileManager extension fileSizeAtPath"_qs);
        return 0;
    }
    return info.size();
}

qint64 FileManagerZR::folderSize(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.isDir() || !folder.isReadable()) {
        foundation::Console::printLine(
            u"error reading directory, NSFileManager extension folderSizeAtPath"_qs);
        return 0;
    }
    qint64 total = 0;
    // Hidden and system entries are skipped unless asked for, and without NoDotAndDotDot the
    // folder and its parent would be counted too. Links to folders are not descended into, so a
    // link back up cannot cause an endless walk.
    QDirIterator items(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext())
        total += fileSize(items.next());
    return total;
}

std::optional<qint64> FileManagerZR::urlFileSize(const QUrl& url) {
    if (!url.isLocalFile())
        return std::nullopt;
    const QFileInfo info(url.toLocalFile());
    // Unlike fileSize, this keeps a missing file apart from an empty one, which gives 0.
    if (!info.exists())
        return std::nullopt;
    return info.size();
}

} // namespace ferrolin
