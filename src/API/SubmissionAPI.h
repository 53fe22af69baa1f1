// The client of the submission endpoints: link previews, the upload address of a video, the
// upload of the video file itself and the creation of a post (JSON, or multipart form data
// with the post's picture as its "image" part).
//
// Requests are sent through the service client, whose callbacks run on the main queue; the
// video file is sent with a PUT of its own to the address the service handed out, without the
// service's headers (the address is another store's), through the same session so it can be
// followed and cancelled. Promises reject with ZRAPIError values, or MediaUtilitiesError
// fileIsNotReadable for a file that cannot be read.
#pragma once

#include "API/SubmissionApiProtocol.h"
#include "API/ZRAPIClientProtocol.h"

#include <QHash>

#include <memory>

namespace net {
class SessionTask;
}

namespace ferrolin {

class SessionCache;

class SubmissionAPI : public SubmissionApiProtocol {
public:
    SubmissionAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);

    void getPreviewForUrl(const QString& url, PreviewCompletion completion) override;
    async::Promise<QUrl> getVideoUploadLink(qint64 programId,
                                            const SubmissionContent& content) override;
    async::Promise<QUrl> uploadVideo(const QUrl& uploadUrl, const QUrl& filePath, const QUuid& id,
                                     Progress progress) override;
    void cancelUploadVideoRequest(const QUuid& id) override;
    async::Promise<std::optional<QJsonValue>>
    submitContent(qint64 programId, const SubmissionContent& content) override;

    /// One GET or POST through `client` as a promise of its answer.
    static async::Promise<std::optional<QJsonValue>>
    getRequest(const QString& path, const net::RequestParameters& parameters,
               const std::shared_ptr<ZRAPIClientProtocol>& client,
               ZRAPIClientProtocol::BodyConstructor bodyConstructor = nullptr);
    static async::Promise<std::optional<QJsonValue>>
    postRequest(const QString& path, const net::RequestParameters& parameters,
                const std::shared_ptr<ZRAPIClientProtocol>& client,
                ZRAPIClientProtocol::BodyConstructor bodyConstructor = nullptr);

    /// The parameters of a post, each absent field left out.
    static net::RequestParameters submissionParameters(qint64 programId,
                                                       const SubmissionContent& content);
    /// The path of a video's upload address: the file name as one percent-encoded segment.
    static QString videoUploadLinkPath(const std::optional<QString>& fileName);

private:
    static async::Promise<std::optional<QJsonValue>>
    request(bool post, const QString& path, const net::RequestParameters& parameters,
            const std::shared_ptr<ZRAPIClientProtocol>& client,
            ZRAPIClientProtocol::BodyConstructor bodyConstructor);

    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
    /// The running uploads by post; shared with their completions, which may outlive the client.
    std::shared_ptr<QHash<QUuid, std::shared_ptr<net::SessionTask>>> uploadingTasks_;
};

} // namespace ferrolin
