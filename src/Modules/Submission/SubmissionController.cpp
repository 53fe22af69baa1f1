/*
 * Takes a post through a chain of promises: encode the picture, get a video address, compress the
 * video, upload it, submit the post. Each step hands on the content with its own result added, and
 * a step that does not apply passes it on unchanged. A record shared between the controller and
 * the chain lets a stop reach a submission under way. States go out as notifications under the
 * content's id, while changes to the list's membership go to the delegate. Success removes the
 * item and its video files; failure keeps both, so the same content can be submitted again.
 */
#include "Modules/Submission/SubmissionController.h"

#include "Extensions/MediaUtilities.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/SubmissionControllerError.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/VideoExportSession.h"

#include <QDir>
#include <QFileInfo>

namespace ferrolin {

namespace {

/// Ends the chain of a stopped upload quietly.
struct UploadStopped : async::CancellableError {
    bool isCancelled() const override { return true; }
};

// A cancellation arrives in two forms: an error the promise library counts as cancelled,
// UploadStopped among them, or an API error with its own cancelled flag.
bool isCancellation(const std::exception_ptr& error) {
    if (async::isCancellation(error))
        return true;
    const std::optional<ZRAPIError> apiError = async::errorAs<ZRAPIError>(error);
    return apiError && apiError->cancelled();
}

} // namespace

SubmissionController::SubmissionController(std::shared_ptr<SubmissionApiProtocol> submissionApi,
                                           SessionCache& session)
    : submissionApi_(std::move(submissionApi)), session_(session) {}

void SubmissionController::submitContent(const SubmissionContent& content, Completion completion) {
    const std::optional<Program>& program = session_.program();
    if (!program) {
        // Without a program the post is refused before it is listed, so neither the delegate nor
        // the state notification hears of it.
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    // Copied now, so the whole chain uses one program even if the session moves to another
    // meanwhile.
    const qint64 programId = program->programId;
    // A post submitted again after a failure is still listed and must not appear twice. Only the
    // id is compared, and the listed item is left as it is.
    const bool listed =
        std::any_of(items_.begin(), items_.end(),
                    [&](const SubmissionContent& item) { return item.id == content.id; });
    if (!listed) {
        items_.append(content);
        if (const auto delegate = delegate_.lock())
            delegate->submissionItemsDidChange(items_, true);
    }

    // Held by both the list and the chain's closures: a stop finds the run through the list, and
    // the steps still see its flag after the list has dropped it.
    auto run = std::make_shared<Run>();
    run->id = content.id;
    runs_.push_back(run);
    // A weak pointer keeps a long upload from holding the controller alive. It needs a controller
    // owned by a shared_ptr; otherwise it is empty and the chain ends at its first step without a
    // completion.
    const std::weak_ptr<SubmissionController> weak = weak_from_this();
    // Every step first makes sure the pipeline is still there and the upload still wanted.
    const auto live = [weak, run]() {
        std::shared_ptr<SubmissionController> self = weak.lock();
        if (!self || run->stopped)
            throw UploadStopped();
        return self;
    };
    // Starting from a fulfilled promise puts the first step inside the chain too, so an error
    // thrown there reaches the handler at the end.
    async::Promise<void>::value()
        .then([live, content] {
            const auto self = live();
            self->postState(content.id, SubmissionState::compressing());
            return self->prepareImage(content);
        })
        .then([live, programId](const SubmissionContent& prepared) {
            // The address comes before the compression, so a refused request ends the chain before
            // that work is done.
            return live()->requestUploadAddress(programId, prepared);
        })
        .then([live, run](const SubmissionContent& prepared) {
            return live()->compress(run, prepared);
        })
        .then([live, run](const SubmissionContent& prepared) {
            return live()->upload(run, prepared);
        })
        .then([live, programId](const SubmissionContent& prepared) {
            const auto self = live();
            self->postState(prepared.id, SubmissionState::submitting());
            return self->submissionApi_->submitContent(programId, prepared);
        })
        .map([live, run, content, completion](const std::optional<QJsonValue>&) {
            live()->finish(run, content, completion);
        })
        .catchError(
            [weak, run, content, completion](const std::exception_ptr& error) {
                // Cancellations are let through to here as well, because fail must take their run
                // off the list too.
                if (const auto self = weak.lock())
                    self->fail(run, content, error, completion);
            },
            async::CatchPolicy::allErrors);
}

async::Promise<SubmissionContent>
SubmissionController::prepareImage(const SubmissionContent& content) {
    // Content that already carries its encoded data is not encoded again.
    if (content.type != SubmissionContentType::image || !content.image || content.imageData)
        return async::Promise<SubmissionContent>::value(content);
    return MediaUtilities::getImageData(*content.image).map([content](const QByteArray& data) {
        return content.appendImageData(data);
    });
}

async::Promise<SubmissionContent>
SubmissionController::requestUploadAddress(qint64 programId, const SubmissionContent& content) {
    if (content.type != SubmissionContentType::video)
        return async::Promise<SubmissionContent>::value(content);
    return submissionApi_->getVideoUploadLink(programId, content).map([content](const QUrl& url) {
        return content.appendVideoUploadUrl(url);
    });
}

async::Promise<SubmissionContent> SubmissionController::compress(const std::shared_ptr<Run>& run,
                                                                 const SubmissionContent& content) {
    if (content.type != SubmissionContentType::video || content.compressedVideoPath)
        return async::Promise<SubmissionContent>::value(content);
    // A video post without its file has nothing to upload: it fails rather than being
    // reported as posted without its video.
    if (!content.originalVideoPath)
        return async::Promise<SubmissionContent>::rejected(MediaUtilitiesError::fileNotFound);
    const std::optional<QUrl> folder = content.compressedVideoDirectory();
    if (!folder)
        return async::Promise<SubmissionContent>::rejected(
            SubmissionControllerError::cantCreateVideoDirectory);
    QDir directory(folder->toLocalFile());
    // Leftovers of an earlier attempt go first, since the output takes the source's file name and
    // would meet the old file. Creating the path "." then makes the folder itself again.
    directory.removeRecursively();
    if (!directory.mkpath(u"."_qs))
        return async::Promise<SubmissionContent>::rejected(
            SubmissionControllerError::cantCreateVideoDirectory);
    const QString name = QFileInfo(content.originalVideoPath->toLocalFile()).fileName();
    const QUrl output = QUrl::fromLocalFile(directory.filePath(name));
    // The export session is handed out through the run, where forget can reach it to cancel a
    // compression midway.
    return MediaUtilities::compressVideo(*content.originalVideoPath, output,
                                         MediaUtilities::defaultPreset, &run->export_)
        .map([content](const QUrl& compressed) {
            return content.appendCompressedVideoPath(compressed);
        });
}

async::Promise<SubmissionContent> SubmissionController::upload(const std::shared_ptr<Run>& run,
                                                               const SubmissionContent& content) {
    // Content other than video goes straight on to submitting.
    if (content.type != SubmissionContentType::video || !content.videoUploadUrl ||
        !content.compressedVideoPath)
        return async::Promise<SubmissionContent>::value(content);
    const std::weak_ptr<SubmissionController> weak = weak_from_this();
    const QUuid id = content.id;
    // Reports are passed to the main queue and checked there rather than on arrival, so one that
    // was queued before a stop posts nothing after it.
    const auto relay = [weak, run, id](const net::TaskProgress& progress) {
        foundation::DispatchQueue::main().async([weak, run, id, progress] {
            const auto self = weak.lock();
            if (self && !run->stopped)
                self->postState(id, SubmissionState::videoUploading(progress.completedUnitCount,
                                                                    progress.totalUnitCount));
        });
    };
    return submissionApi_
        ->uploadVideo(*content.videoUploadUrl, *content.compressedVideoPath, id, relay)
        .map([content](const QUrl& uploaded) { return content.appendUploadedVideoUrl(uploaded); });
}

void SubmissionController::finish(const std::shared_ptr<Run>& run, const SubmissionContent& content,
                                  const Completion& completion) {
    // The item leaves the list before the completion runs, so a completion that looks at the items
    // no longer finds it. An empty error means success.
    std::erase(runs_, run);
    removeVideoFiles(content);
    removeItems(content.id);
    if (completion)
        completion(std::nullopt);
}

void SubmissionController::fail(const std::shared_ptr<Run>& run, const SubmissionContent& content,
                                const std::exception_ptr& error, const Completion& completion) {
    std::erase(runs_, run);
    // The run is already off the list, but a stopped or cancelled post ends without a completion,
    // a failed state or a change to its item. Callers cannot count on the completion being called
    // for each submission.
    if (run->stopped || isCancellation(error))
        return;
    const std::optional<ZRAPIError> apiError = async::errorAs<ZRAPIError>(error);
    // An error of another kind, such as a missing video file, is reported as unknown.
    const ZRAPIError reported = apiError ? *apiError : ZRAPIError::unknownError();
    if (completion)
        completion(reported);
    postState(content.id, SubmissionState::failed(reported));
    // Only the stored item changes here; the delegate is not called, so a failure is learned from
    // the completion or the notification.
    updateItemsState(content, SubmissionState::failed(reported));
}

void SubmissionController::cancelSubmission(const SubmissionContent& content) {
    forget(content);
}

void SubmissionController::stopUploading(const SubmissionContent& content) {
    forget(content);
}

// Also works when no run is left, as after a failure: the files and the item still go. Runs are
// not erased here; each leaves the list when its chain ends.
void SubmissionController::forget(const SubmissionContent& content) {
    for (const std::shared_ptr<Run>& run : runs_) {
        if (run->id != content.id)
            continue;
        // Set before the export is cancelled, so that whatever error the export ends with, fail
        // finds the run stopped and stays quiet.
        run->stopped = true;
        if (run->export_)
            run->export_->cancelExport();
    }
    // A chain that is sending the file ends with the cancellation; one elsewhere ends at its
    // next step.
    submissionApi_->cancelUploadVideoRequest(content.id);
    removeVideoFiles(content);
    const std::weak_ptr<SubmissionController> weak = weak_from_this();
    // The id is copied because the removal runs after this call has returned, when the caller's
    // content may be gone.
    const QUuid id = content.id;
    // The delegate hears of the removal in a later turn of the main queue, not inside the caller's
    // cancel or stop.
    foundation::DispatchQueue::main().async([weak, id] {
        if (const auto self = weak.lock())
            self->removeItems(id);
    });
}

void SubmissionController::postState(const QUuid& id, const SubmissionState& state) const {
    // An otherwise blank content serves only to write the id, so the notification carries the same
    // text form that uuidString gives elsewhere.
    SubmissionContent named;
    named.id = id;
    foundation::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(Constants::stateChangedNotification), nullptr,
        {{QString::fromLatin1(Constants::idKey), named.uuidString()},
         {QString::fromLatin1(Constants::stateKey), QVariant::fromValue(state)}});
}

void SubmissionController::removeItems(const QUuid& id) {
    // The delegate is told even if no item matched. Its flag is false for a removal and true for
    // an addition.
    items_.removeIf([&id](const SubmissionContent& item) { return item.id == id; });
    if (const auto delegate = delegate_.lock())
        delegate->submissionItemsDidChange(items_, false);
}

void SubmissionController::updateItemsState(const SubmissionContent& content,
                                            const SubmissionState& state) {
    // The changed copy replaces the item in place, keeping its position. The first match is
    // enough, since submitContent does not list an id twice.
    for (SubmissionContent& item : items_) {
        if (item.id == content.id) {
            item = item.setState(state);
            return;
        }
    }
}

// Called after success or a stop but not after a failure, because another attempt still needs the
// source video.
void SubmissionController::removeVideoFiles(const SubmissionContent& content) {
    if (const std::optional<QUrl> folder = content.compressedVideoDirectory())
        QDir(folder->toLocalFile()).removeRecursively();
    MediaUtilities::removeVideoCopy(content.originalVideoPath);
}

} // namespace ferrolin
