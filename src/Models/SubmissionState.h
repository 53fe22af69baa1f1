// The stage an upload has reached. States travel by notification, so the type is a
// registered Qt metatype; it is neither equatable nor ordered: code switches on `kind`.
#pragma once

#include "Models/ZRAPIError.h"

#include <QMetaType>

#include <optional>

namespace ferrolin {

struct SubmissionState {
    enum class Kind { videoUploading, failed, compressing, submitting };

    Kind kind = Kind::compressing;
    /// videoUploading: bytes of the file sent so far, and in all.
    qint64 completedBytes = 0;
    qint64 totalBytes = 0;
    /// failed: the error that ended the upload.
    std::optional<ZRAPIError> error;

    static SubmissionState videoUploading(qint64 completed, qint64 total) {
        return {Kind::videoUploading, completed, total, std::nullopt};
    }
    static SubmissionState failed(const ZRAPIError& error) { return {Kind::failed, 0, 0, error}; }
    static SubmissionState compressing() { return {Kind::compressing, 0, 0, std::nullopt}; }
    static SubmissionState submitting() { return {Kind::submitting, 0, 0, std::nullopt}; }
};

/// How the upload pipeline tells of a post's new state: the post's id as an upper-case UUID
/// text under `idKey` and its state under `stateKey` (the centre compares senders by address,
/// so the id travels in the user info).
struct SubmissionStateNotification {
    static constexpr const char* name = "SubmissionStateChangedNotification";
    static constexpr const char* stateKey = "SubmissionStateKey";
    static constexpr const char* idKey = "SubmissionIdKey";
};

} // namespace ferrolin

Q_DECLARE_METATYPE(ferrolin::SubmissionState)
