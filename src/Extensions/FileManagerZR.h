// How many bytes a file, a folder or a file URL occupies; the submission composer checks
// media sizes with these before an upload. None of them fails to its caller: an unreadable
// item counts as 0 bytes (with one console line), an unreadable URL as no size.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class FileManagerZR {
public:
    FileManagerZR() = delete;

    /// The size of the item at `path`; for a folder, the size of its own entry.
    static qint64 fileSize(const QString& path);
    /// The sum of `fileSize` over everything below the folder at every depth, subfolder
    /// entries included.
    static qint64 folderSize(const QString& path);
    /// The size of the file that `url` names; nothing when it cannot be told.
    static std::optional<qint64> urlFileSize(const QUrl& url);
};

} // namespace ferrolin
