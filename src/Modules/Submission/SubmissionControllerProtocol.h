// The upload pipeline as the submission module holds it, and the observer of its list of
// uploads in progress.
#pragma once

#include "Models/SubmissionContent.h"
#include "Models/ZRAPIError.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SubmissionControllerDelegate {
public:
    virtual ~SubmissionControllerDelegate() = default;
    /// The whole list of uploads in progress, oldest first, after an item was added
    /// (`itemAdded` true) or removed (false).
    virtual void submissionItemsDidChange(const QList<SubmissionContent>& items,
                                          bool itemAdded) = 0;
};

class SubmissionControllerProtocol {
public:
    using Completion = std::function<void(const std::optional<ZRAPIError>& error)>;

    virtual ~SubmissionControllerProtocol() = default;
    /// Who hears of every change of the list of uploads in progress; held weakly.
    virtual void setDelegate(std::weak_ptr<SubmissionControllerDelegate> delegate) = 0;
    /// Uploads `content` (again, for a retry); `completion` runs once with no error when the
    /// post was accepted, or with the failure; never after a stop or a cancel.
    virtual void submitContent(const SubmissionContent& content, Completion completion) = 0;
    /// Forgets the upload: stops its work, removes its video folder and its entry.
    virtual void cancelSubmission(const SubmissionContent& content) = 0;
    /// Stops the running upload request, then forgets the upload as `cancelSubmission` does.
    virtual void stopUploading(const SubmissionContent& content) = 0;
};

} // namespace ferrolin
