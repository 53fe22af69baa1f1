// How the submission module tells the member what became of a submission: a failure, an
// accepted post, or a video upload that has started. The app's status alert presenter shows
// these as toasts; the share extension's root screen answers them its own way.
#pragma once

#include "Models/ZRAPIError.h"

#include <optional>

namespace ferrolin {

class SubmissionResultHandler {
public:
    virtual ~SubmissionResultHandler() = default;

    /// A submission or link preview failed; no error means the cause is unknown.
    virtual void showSubmissionError(const std::optional<ZRAPIError>& error) = 0;
    /// The service accepted a submission.
    virtual void showSubmissionSuccess() = 0;
    /// A video upload began.
    virtual void showVideoUploadStarted() = 0;
};

} // namespace ferrolin
