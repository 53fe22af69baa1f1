// One picture or video of the member's media library: a file under the desktop's Pictures or
// Videos folder. Its identifier is the file's absolute path; its date is the file's last
// change, which copying from a camera keeps, so the library sorts as the member took them.
#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace media {

enum class MediaType { unknown = 0, image = 1, video = 2 };

struct MediaAsset {
    QString localIdentifier;
    MediaType mediaType = MediaType::unknown;
    QDateTime creationDate;
    /// Seconds; 0 for a picture.
    double duration = 0;
    qint64 fileSize = 0;

    QString fileName() const { return QFileInfo(localIdentifier).fileName(); }
    bool operator==(const MediaAsset&) const = default;
};

} // namespace media
