// The submission client as the submission module and its upload pipeline hold it.
#pragma once

#include "Models/SubmissionContent.h"
#include "Models/ZRAPIError.h"
#include "Models/ZRShareExtLinkPreviewModel.h"
#include "platform/async/Promise.h"
#include "platform/net/SessionTask.h"

#include <QJsonValue>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace ferrolin {

class SubmissionApiProtocol {
public:
    using PreviewCompletion =
        std::function<void(const std::optional<ZRShareExtLinkPreviewModel>& preview,
                           const std::optional<ZRAPIError>& error)>;
    /// Receives the bytes of the file sent so far and in all.
    using Progress = std::function<void(const net::TaskProgress& progress)>;

    virtual ~SubmissionApiProtocol() = default;
    /// The preview of `url`; the completion runs exactly once, with a preview or an error.
    virtual void getPreviewForUrl(const QString& url, PreviewCompletion completion) = 0;
    /// The address the post's video is to be sent to.
    virtual async::Promise<QUrl> getVideoUploadLink(qint64 programId,
                                                    const SubmissionContent& content) = 0;
    /// Sends the file at `filePath` to `uploadUrl`; fulfils with `uploadUrl` once it is up.
    virtual async::Promise<QUrl> uploadVideo(const QUrl& uploadUrl, const QUrl& filePath,
                                             const QUuid& id, Progress progress) = 0;
    /// Cancels the upload running for `id`, if any; its promise then rejects as cancelled.
    virtual void cancelUploadVideoRequest(const QUuid& id) = 0;
    /// Creates the post; fulfils with the service's answer.
    virtual async::Promise<std::optional<QJsonValue>>
    submitContent(qint64 programId, const SubmissionContent& content) = 0;
};

} // namespace ferrolin
