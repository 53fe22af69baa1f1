// The media step of the submission module: obtains one photo or one video for a post. It
// presents the picker in a sheet that slides up over the dimmed screen (MediaParentViewController)
// and turns each report of the picker into one call of the latest completion; a sheet closed
// by the member arrives as SubmissionMediaError::selectionCancelled.
#pragma once

#include "Controllers/MediaPicker/SubmissionPhotosViewControllerDelegate.h"
#include "platform/media/MediaAsset.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class SubmissionImagesTransitioningDelegate;

enum class SubmissionMediaError { selectionCancelled };

class SubmissionMediaControllerProtocol {
public:
    using ImageCompletion =
        std::function<void(const std::optional<ui::Image>& image,
                           const std::optional<QString>& fileName, std::exception_ptr error)>;
    using VideoCompletion =
        std::function<void(const std::optional<QUrl>& url, const std::optional<ui::Image>& preview,
                           const std::optional<QString>& fileName, std::exception_ptr error)>;

    virtual ~SubmissionMediaControllerProtocol() = default;
    virtual void selectImage(ui::ViewController* presentingViewController,
                             ImageCompletion completion) = 0;
    virtual void selectVideo(ui::ViewController* presentingViewController,
                             VideoCompletion completion) = 0;
};

class SubmissionMediaController : public SubmissionMediaControllerProtocol,
                                  public SubmissionPhotosViewControllerDelegate,
                                  public std::enable_shared_from_this<SubmissionMediaController> {
public:
    SubmissionMediaController();
    ~SubmissionMediaController() override;

    void selectImage(ui::ViewController* presentingViewController,
                     ImageCompletion completion) override;
    void selectVideo(ui::ViewController* presentingViewController,
                     VideoCompletion completion) override;
    void presentMediaPicker(media::MediaType mediaType, ui::ViewController* viewController);

    void didSelectPhoto(const std::optional<ui::Image>& photo, const std::optional<QString>& name,
                        SubmissionPhotosViewController& viewController) override;
    bool takesVideos() const override { return true; }
    void didSelectVideo(const std::optional<QUrl>& path, const std::optional<ui::Image>& preview,
                        const std::optional<QString>& name,
                        SubmissionPhotosViewController& viewController) override;

private:
    ImageCompletion imageSelectionCompletionHandler_;
    VideoCompletion videoSelectionCompletionHandler_;
    std::shared_ptr<SubmissionImagesTransitioningDelegate> submissionImagesTransitioningDelegate_;
};

} // namespace ferrolin
