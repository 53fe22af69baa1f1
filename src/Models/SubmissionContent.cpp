/*
 * Derives a post's type word and video folder, and makes the changed copies that carry it through
 * an upload. Each copying method leaves the original untouched, so the caller must keep the
 * returned value.
 */
#include "Models/SubmissionContent.h"

#include "Extensions/MediaUtilities.h"

namespace ferrolin {

std::optional<QString> SubmissionContent::contentTypeString() const {
    // There is no default case, so compilers that check enum switches can point out a newly added
    // type.
    switch (type) {
    case SubmissionContentType::video:
        return QStringLiteral("video");
    case SubmissionContentType::note:
        return QStringLiteral("note");
    case SubmissionContentType::image:
    case SubmissionContentType::link:
        break;
    }
    return std::nullopt;
}

std::optional<QUrl> SubmissionContent::compressedVideoDirectory() const {
    const std::optional<QUrl> base = MediaUtilities::compressedVideoDirectory();
    if (!base)
        return std::nullopt;
    // The trailing slash marks a folder, so a file name resolved against the result lands inside
    // it.
    return base->resolved(QUrl(uuidString() + QLatin1Char('/')));
}

// Replaces earlier bytes rather than adding to them; image itself stays as it was.
SubmissionContent SubmissionContent::appendImageData(const QByteArray& data) const {
    SubmissionContent copy = *this;
    copy.imageData = data;
    return copy;
}

SubmissionContent SubmissionContent::appendCompressedVideoPath(const QUrl& path) const {
    SubmissionContent copy = *this;
    copy.compressedVideoPath = path;
    return copy;
}

SubmissionContent SubmissionContent::appendVideoUploadUrl(const QUrl& url) const {
    SubmissionContent copy = *this;
    copy.videoUploadUrl = url;
    return copy;
}

SubmissionContent SubmissionContent::appendUploadedVideoUrl(const QUrl& url) const {
    SubmissionContent copy = *this;
    copy.uploadedVideoUrl = url;
    return copy;
}

// Only the state changes; paths and URLs set by earlier copies are kept.
SubmissionContent SubmissionContent::setState(const SubmissionState& state) const {
    SubmissionContent copy = *this;
    copy.state = state;
    return copy;
}

} // namespace ferrolin
