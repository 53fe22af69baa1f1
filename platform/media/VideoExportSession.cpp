/*
 * Runs one transcoding job and keeps its state. `make` loads the encoder plugin, the caller then
 * configures the session, and `exportAsynchronously` moves it from waiting to exporting and hands
 * the work to a background queue. `finish` settles the final status before the completion is
 * queued on the main thread. The mutex guards status and error, while cancelling is an atomic flag
 * shared with the transcoder.
 */
#include "platform/media/VideoExportSession.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PluginLibrary.h"

#include <QFile>

namespace media {

std::shared_ptr<VideoExportSession>
VideoExportSession::make(const QString& sourcePath, const QString& presetName, QString* error) {
    if (presetName != QLatin1String(preset1280x720)) {
        if (error)
            *error = QStringLiteral("unknown export preset");
        return nullptr;
    }
    auto* factory = foundation::PluginLibrary::load<VideoTranscoderFactory>(
        QString::fromLatin1(VideoTranscoderFactory::pluginName), error);
    if (!factory)
        return nullptr;
    // The constructor is private, out of reach of `std::make_shared`; the session must be owned by
    // a shared pointer for `shared_from_this` to work later.
    return std::shared_ptr<VideoExportSession>(
        new VideoExportSession(sourcePath, factory->makeTranscoder()));
}

VideoExportSession::VideoExportSession(QString sourcePath,
                                       std::unique_ptr<VideoTranscoder> transcoder)
    : sourcePath_(std::move(sourcePath)), transcoder_(std::move(transcoder)) {}

void VideoExportSession::exportAsynchronously(std::function<void()> completion) {
    {
        // The lock covers only the change of status and is released before `finish`, which takes
        // the same non-recursive mutex. The completion of a refused second call is dropped without
        // being run.
        std::lock_guard lock(mutex_);
        if (status_ != Status::waiting)
            return;
        status_ = Status::exporting;
    }
    if (outputPath_.isEmpty() || outputFileType_ != QLatin1String(fileTypeMPEG4) ||
        QFile::exists(outputPath_)) {
        // The platform's export refuses to overwrite a file, as it refuses an unknown type.
        finish({VideoTranscodeResult::Status::failed,
                QStringLiteral("the output file exists or its type is not supported")});
        // Even an immediate refusal reports through the main queue, so the completion never runs
        // inside this call.
        foundation::DispatchQueue::main().async(std::move(completion));
        return;
    }
    // The worker holds the session, so it lives until the export has ended.
    std::shared_ptr<VideoExportSession> self = shared_from_this();
    foundation::DispatchQueue::global().async([self, completion = std::move(completion)] {
        // A cancel that came while the job was still queued skips the transcoder altogether.
        const VideoTranscodeResult result =
            self->cancelled_ ? VideoTranscodeResult{VideoTranscodeResult::Status::cancelled, {}}
                             : self->transcoder_->transcode(self->sourcePath_, self->outputPath_,
                                                            self->settings_, self->cancelled_);
        self->finish(result);
        foundation::DispatchQueue::main().async(completion);
    });
}

void VideoExportSession::cancelExport() {
    cancelled_ = true;
}

void VideoExportSession::finish(const VideoTranscodeResult& result) {
    std::lock_guard lock(mutex_);
    switch (result.status) {
    case VideoTranscodeResult::Status::completed:
        // A cancel that arrives after the transcoder has succeeded but before this point still
        // wins.
        status_ = cancelled_ ? Status::cancelled : Status::completed;
        break;
    case VideoTranscodeResult::Status::cancelled:
        status_ = Status::cancelled;
        break;
    case VideoTranscodeResult::Status::failed:
        status_ = cancelled_ ? Status::cancelled : Status::failed;
        error_ = result.error;
        break;
    }
    if (status_ == Status::cancelled)
        QFile::remove(outputPath_);
}

VideoExportSession::Status VideoExportSession::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::optional<QString> VideoExportSession::error() const {
    std::lock_guard lock(mutex_);
    // `error_` can also be set when a failure was turned into a cancel, so the status decides
    // whether it is shown.
    return status_ == Status::failed ? error_ : std::nullopt;
}

} // namespace media
