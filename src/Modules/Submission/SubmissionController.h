// The upload pipeline: carries each finished post to the service in the background. A post
// is kept in the list of uploads in progress while its chain of steps runs: the picture
// encoded as JPEG, a video's upload address asked for, the video compressed into its own
// folder under "compressed-videos" and sent with progress, then the post created. Each stage
// is posted as "SubmissionStateChangedNotification" (the post's id under `idKey`, its state
// under `stateKey`), and each change of the list is told to the delegate.
//
// A stopped or cancelled upload is marked: every later step checks the mark, the running
// export and upload request are cancelled, and nothing is posted, told or completed for it
// afterwards. A failed upload stays in the list with its state `failed`, ready for a retry.
// Everything here runs on the main thread; nothing is kept across runs of the app.
#pragma once

#include "API/SubmissionApiProtocol.h"
#include "Modules/Submission/SubmissionControllerProtocol.h"

#include <memory>
#include <vector>

namespace media {
class VideoExportSession;
}

namespace ferrolin {

class SessionCache;

class SubmissionController : public SubmissionControllerProtocol,
                             public std::enable_shared_from_this<SubmissionController> {
public:
    struct Constants {
        static constexpr const char* stateChangedNotification = SubmissionStateNotification::name;
        static constexpr const char* stateKey = SubmissionStateNotification::stateKey;
        static constexpr const char* idKey = SubmissionStateNotification::idKey;
    };

    SubmissionController(std::shared_ptr<SubmissionApiProtocol> submissionApi,
                         SessionCache& session);

    void setDelegate(std::weak_ptr<SubmissionControllerDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }
    const QList<SubmissionContent>& items() const { return items_; }

    void submitContent(const SubmissionContent& content, Completion completion) override;
    void cancelSubmission(const SubmissionContent& content) override;
    void stopUploading(const SubmissionContent& content) override;

private:
    /// One chain of steps for one post.
    struct Run {
        QUuid id;
        bool stopped = false;
        std::shared_ptr<media::VideoExportSession> export_;
    };

    async::Promise<SubmissionContent> prepareImage(const SubmissionContent& content);
    async::Promise<SubmissionContent> requestUploadAddress(qint64 programId,
                                                           const SubmissionContent& content);
    async::Promise<SubmissionContent> compress(const std::shared_ptr<Run>& run,
                                               const SubmissionContent& content);
    async::Promise<SubmissionContent> upload(const std::shared_ptr<Run>& run,
                                             const SubmissionContent& content);
    void finish(const std::shared_ptr<Run>& run, const SubmissionContent& content,
                const Completion& completion);
    void fail(const std::shared_ptr<Run>& run, const SubmissionContent& content,
              const std::exception_ptr& error, const Completion& completion);

    void postState(const QUuid& id, const SubmissionState& state) const;
    void removeItems(const QUuid& id);
    void updateItemsState(const SubmissionContent& content, const SubmissionState& state);
    void forget(const SubmissionContent& content);
    /// The post's compressed-video folder and the app's own copy of its video (a failed upload
    /// keeps both for its retry).
    static void removeVideoFiles(const SubmissionContent& content);

    std::shared_ptr<SubmissionApiProtocol> submissionApi_;
    SessionCache& session_;
    std::weak_ptr<SubmissionControllerDelegate> delegate_;
    QList<SubmissionContent> items_;
    std::vector<std::shared_ptr<Run>> runs_;
};

} // namespace ferrolin
