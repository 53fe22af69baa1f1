/*
 * Turns the submission screens' requests into service calls and hands back each outcome as a
 * promise or completion. A video post takes several calls in order: getVideoUploadLink yields an
 * address, uploadVideo sends the file there, and submitContent creates the post with the address
 * in its content. JSON calls go through one private helper that adapts the client's two callbacks
 * to a promise. Link previews use the client directly with a completion. The running uploads sit
 * in a shared table keyed by the caller's id, which is how a later cancel finds its task.
 */
#include "API/SubmissionAPI.h"

#include "API/Endpoint.h"
#include "Extensions/MediaUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/SubmissionUploadVideoLink.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/net/SessionManager.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>
#include <QJsonObject>

namespace ferrolin {

// The session is held by reference, so it must outlive this object. The upload table is behind a
// shared pointer because upload completions keep their own hold on it.
SubmissionAPI::SubmissionAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session),
      uploadingTasks_(std::make_shared<QHash<QUuid, std::shared_ptr<net::SessionTask>>>()) {}

// Incorrect input is reported before the call returns, so a caller must be ready for its
// completion to run inside this call.
void SubmissionAPI::getPreviewForUrl(const QString& url, PreviewCompletion completion) {
    const std::optional<Program>& program = session_.program();
    if (url.isEmpty() || !program) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    // The width goes out as text, the program's id as the value the session holds. Both are copied
    // here, so a later change of program does not affect this request.
    const net::RequestParameters parameters{
        {u"url"_qs, url},
        {u"program"_qs, program->programId},
        {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}};
    // The callbacks capture only the completion, not this object, so they do not depend on it when
    // the answer arrives.
    client_->post(
        u"link_previews"_qs, parameters,
        [completion](const std::optional<QJsonValue>& answer) {
            // Stays empty both for an answer that is no JSON object and for an object the model
            // cannot read; both then end as an incorrect response.
            std::optional<ZRShareExtLinkPreviewModel> preview;
            if (answer && answer->isObject())
                preview = ZRShareExtLinkPreviewModel::fromJSON(answer->toObject());
            if (preview)
                completion(preview, std::nullopt);
            else
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            // The client may report a failure without an error; the completion still gets one, as
            // its two arguments must not both be empty.
            completion(std::nullopt, error ? *error : ZRAPIError::incorrectResponseError());
        });
}

// For example "my clip.mp4" gives "submissions/video_upload_url/my%20clip.mp4", and the slash in
// "a/b.mp4" becomes "%2F". Without a name the path ends at its slash.
QString SubmissionAPI::videoUploadLinkPath(const std::optional<QString>& fileName) {
    // The name is the member's file name: whatever it holds stays inside one path segment.
    const QString segment =
        fileName ? QString::fromLatin1(QUrl::toPercentEncoding(*fileName)) : QString();
    return u"submissions/video_upload_url/"_qs + segment;
}

// The dot names are checked here because percent-encoding leaves dots as they are, so
// videoUploadLinkPath would pass them on unchanged. A missing name equals neither and goes
// through.
async::Promise<QUrl> SubmissionAPI::getVideoUploadLink(qint64 programId,
                                                       const SubmissionContent& content) {
    // "." and ".." would name the folder above, not a file in it.
    if (content.fileName == u"."_qs || content.fileName == u".."_qs)
        return async::Promise<QUrl>::rejected(ZRAPIError::incorrectRequestError());
    // Whatever the mapping throws becomes the promise's rejection, so reading errors and refused
    // addresses reach the caller the same way as network errors.
    return getRequest(videoUploadLinkPath(content.fileName), {{u"program_id"_qs, programId}},
                      client_)
        .map([](const std::optional<QJsonValue>& answer) {
            QUrl address;
            try {
                address = Endpoint::decoded<SubmissionUploadVideoLink>(answer).url;
            } catch (const coding::DecodingError& unreadable) {
                // The upload fails with the reading error itself; where the answer failed to
                // read is for the log.
                Endpoint::logUnreadable(unreadable);
                // Rethrown as it is, so the rejection keeps the decoding error's own type.
                throw;
            }
            // The member's video is sent to this address: only to a web server, never to a
            // local file or another kind of address the network layer could write to.
            if (address.scheme() != u"https"_qs && address.scheme() != u"http"_qs)
                throw ZRAPIError::incorrectResponseError();
            // A relative or empty address has no scheme, so it has been refused above as well.
            return address;
        });
}

// Both checks come before the promise is made and reject at once, so no task is started or
// recorded for them.
async::Promise<QUrl> SubmissionAPI::uploadVideo(const QUrl& uploadUrl, const QUrl& filePath,
                                                const QUuid& id, Progress progress) {
    // Uploading a file needs the session manager beneath the client, which the protocol does not
    // offer. A client that is not built on one is refused here.
    auto* session = dynamic_cast<net::SessionManager*>(client_.get());
    if (!session)
        return async::Promise<QUrl>::rejected(ZRAPIError::incorrectRequestError());
    // An address that is not a local file converts to an empty path, and a folder is not a file;
    // both fail the test below like a missing file.
    const QFileInfo file(filePath.toLocalFile());
    if (!file.isFile() || !file.isReadable())
        return async::Promise<QUrl>::rejected(MediaUtilitiesError::fileIsNotReadable);
    auto [promise, resolver] = async::Promise<QUrl>::pending();
    net::URLRequest request;
    request.url = uploadUrl;
    request.httpMethod = "PUT";
    // The completion holds the table itself instead of this object, which may be gone when the
    // transfer ends.
    const auto tasks = uploadingTasks_;
    std::shared_ptr<net::SessionTask> task = session->uploadTask(
        request, file.absoluteFilePath(), std::move(progress),
        [resolver = resolver, uploadUrl, id, tasks](const net::TaskResult& result) mutable {
            // The promise is settled first; the table entry goes later, so a caller reacting to
            // the result may still find the task listed.
            if (result.error)
                resolver.reject(ZRAPIError(*result.error));
            else
                resolver.fulfill(uploadUrl);
            // Removal is posted to the main queue, not done in place. With uploadVideo called on
            // the main thread, the entry is inserted before it can be removed, even if the task
            // ends at once; otherwise a finished task would stay listed.
            foundation::DispatchQueue::main().async([tasks, id] { tasks->remove(id); });
        });
    uploadingTasks_->insert(id, task);
    return promise;
}

// An unknown or finished id yields a null task and nothing happens. The entry is left alone here,
// since the task's completion removes it.
void SubmissionAPI::cancelUploadVideoRequest(const QUuid& id) {
    if (const std::shared_ptr<net::SessionTask> task = uploadingTasks_->value(id))
        task->cancel();
}

// A post with just a title, for instance, yields "program", "content_channel_ids_list" and
// "title", in that order, plus a content type if the content reports one.
net::RequestParameters SubmissionAPI::submissionParameters(qint64 programId,
                                                           const SubmissionContent& content) {
    net::RequestParameters parameters{{u"program"_qs, programId},
                                      {u"content_channel_ids_list"_qs, content.channelIds}};
    const auto appendPresent = [&parameters](const QString& key,
                                             const std::optional<QString>& value) {
        // Only a missing value is left out; one that is present but empty is still sent.
        if (value)
            parameters.append(key, *value);
    };
    appendPresent(u"title"_qs, content.title);
    appendPresent(u"description"_qs, content.description);
    appendPresent(u"url"_qs, content.linkSubmissionUrlString);
    appendPresent(u"thumbnail_url"_qs, content.imageThumbnailUrlString);
    if (content.uploadedVideoUrl)
        parameters.append(u"uploaded_video_url"_qs, content.uploadedVideoUrl->toString());
    appendPresent(u"content_type"_qs, content.contentTypeString());
    appendPresent(u"color"_qs, content.noteColor);
    return parameters;
}

async::Promise<std::optional<QJsonValue>>
SubmissionAPI::submitContent(qint64 programId, const SubmissionContent& content) {
    // Left empty for a post without a picture, which makes the client build an ordinary request
    // instead of a multipart form.
    ZRAPIClientProtocol::BodyConstructor body;
    if (content.imageData) {
        // The closure owns its copy of the bytes, so it does not rely on the caller's content
        // still existing when the form is built.
        const QByteArray data = *content.imageData;
        body = [data](net::MultipartFormData& form) {
            form.appendPart(data, u"image"_qs, u"image.jpg"_qs, u"image/jpeg"_qs);
        };
    }
    return postRequest(u"submissions"_qs, submissionParameters(programId, content), client_,
                       std::move(body));
}

async::Promise<std::optional<QJsonValue>>
SubmissionAPI::getRequest(const QString& path, const net::RequestParameters& parameters,
                          const std::shared_ptr<ZRAPIClientProtocol>& client,
                          ZRAPIClientProtocol::BodyConstructor bodyConstructor) {
    return request(false, path, parameters, client, std::move(bodyConstructor));
}

async::Promise<std::optional<QJsonValue>>
SubmissionAPI::postRequest(const QString& path, const net::RequestParameters& parameters,
                           const std::shared_ptr<ZRAPIClientProtocol>& client,
                           ZRAPIClientProtocol::BodyConstructor bodyConstructor) {
    return request(true, path, parameters, client, std::move(bodyConstructor));
}

// Shared by getRequest and postRequest. Being static, it uses only the client passed in, so it
// needs no SubmissionAPI object.
async::Promise<std::optional<QJsonValue>>
SubmissionAPI::request(bool post, const QString& path, const net::RequestParameters& parameters,
                       const std::shared_ptr<ZRAPIClientProtocol>& client,
                       ZRAPIClientProtocol::BodyConstructor bodyConstructor) {
    auto [promise, resolver] = async::Promise<std::optional<QJsonValue>>::pending();
    // Both callbacks hold a resolver for the same promise, and whichever the client runs settles
    // it. They are mutable because settling changes the captured resolver.
    const auto success = [resolver = resolver](const std::optional<QJsonValue>& answer) mutable {
        resolver.fulfill(answer);
    };
    const auto failure = [resolver = resolver](const std::optional<ZRAPIError>& error) mutable {
        resolver.reject(error ? *error : ZRAPIError::unknownError());
    };
    if (post)
        client->post(path, parameters, success, failure, std::move(bodyConstructor));
    else
        client->get(path, parameters, success, failure, std::move(bodyConstructor));
    return promise;
}

} // namespace ferrolin
