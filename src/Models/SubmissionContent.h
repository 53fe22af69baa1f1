// One finished post on its way from the composer to the service. A content is never changed
// in place: the upload pipeline fills its video fields and its state through copies, each
// keeping the post's `id`. It lives in memory only. The picture and its bytes are shared by
// copies (Qt's implicit sharing), never mutated.
#pragma once

#include "Models/SubmissionContentType.h"
#include "Models/SubmissionState.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace ferrolin {

struct SubmissionContent {
    QUuid id;
    SubmissionContentType type = SubmissionContentType::note;
    std::optional<QString> title;
    std::optional<QString> description;
    /// The chosen channels' ids, joined by ", "; empty for none.
    QString channelIds;
    std::optional<QImage> image;
    std::optional<QByteArray> imageData;
    std::optional<QString> imageThumbnailUrlString;
    std::optional<QString> linkSubmissionUrlString;
    std::optional<QUrl> originalVideoPath;
    std::optional<QUrl> compressedVideoPath;
    std::optional<QUrl> videoUploadUrl;
    std::optional<QUrl> uploadedVideoUrl;
    std::optional<QString> fileName;
    std::optional<SubmissionState> state;
    std::optional<QString> noteColor;

    /// The id as the platform writes a UUID: upper-case, without braces.
    QString uuidString() const { return id.toString(QUuid::WithoutBraces).toUpper(); }
    /// The words the service takes as the post's content type: "video" and "note"; none for
    /// photos and links.
    std::optional<QString> contentTypeString() const;
    /// The folder of this post's compressed video: its id inside the compressed-videos folder.
    std::optional<QUrl> compressedVideoDirectory() const;

    SubmissionContent appendImageData(const QByteArray& data) const;
    SubmissionContent appendCompressedVideoPath(const QUrl& path) const;
    SubmissionContent appendVideoUploadUrl(const QUrl& url) const;
    SubmissionContent appendUploadedVideoUrl(const QUrl& url) const;
    SubmissionContent setState(const SubmissionState& state) const;
};

} // namespace ferrolin
