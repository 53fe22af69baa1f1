/*
 * Turns a request for a photo or video into a sheet, and the sheet's report into a call of the
 * stored completion. The completion is stored before the sheet is presented; the picker then
 * reports back through didSelectPhoto() or didSelectVideo(). Images and videos have separate
 * handlers, so a request of one kind does not replace the other's.
 */
#include "Modules/Submission/SubmissionMediaController.h"

#include "Modules/Submission/MediaParentViewController.h"
#include "Modules/Submission/SubmissionImagesTransitioningDelegate.h"

namespace ferrolin {

SubmissionMediaController::SubmissionMediaController() = default;
SubmissionMediaController::~SubmissionMediaController() = default;

void SubmissionMediaController::selectImage(ui::ViewController* presentingViewController,
                                            ImageCompletion completion) {
    imageSelectionCompletionHandler_ = std::move(completion);
    presentMediaPicker(media::MediaType::image, presentingViewController);
}

void SubmissionMediaController::selectVideo(ui::ViewController* presentingViewController,
                                            VideoCompletion completion) {
    videoSelectionCompletionHandler_ = std::move(completion);
    presentMediaPicker(media::MediaType::video, presentingViewController);
}

void SubmissionMediaController::presentMediaPicker(media::MediaType mediaType,
                                                   ui::ViewController* viewController) {
    // With no controller to present from, nothing is shown and the stored completion is not
    // called, so callers check their presenter first.
    if (!viewController)
        return;
    // The sheet gets a weak pointer, so it does not keep this controller alive; that needs the
    // controller to be owned by a shared_ptr, or the pointer would be empty.
    auto container = std::make_shared<MediaParentViewController>(mediaType, weak_from_this());
    container->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
    if (!submissionImagesTransitioningDelegate_)
        submissionImagesTransitioningDelegate_ =
            std::make_shared<SubmissionImagesTransitioningDelegate>();
    container->setTransitioningDelegate(submissionImagesTransitioningDelegate_);
    viewController->present(container, true);
}

void SubmissionMediaController::didSelectPhoto(const std::optional<ui::Image>& photo,
                                               const std::optional<QString>& name,
                                               SubmissionPhotosViewController&) {
    if (!imageSelectionCompletionHandler_)
        return;
    // Either a photo or an error is passed on: with a photo the error pointer is null, without one
    // it holds selectionCancelled.
    imageSelectionCompletionHandler_(
        photo, name,
        photo ? nullptr : std::make_exception_ptr(SubmissionMediaError::selectionCancelled));
}

void SubmissionMediaController::didSelectVideo(const std::optional<QUrl>& path,
                                               const std::optional<ui::Image>& preview,
                                               const std::optional<QString>& name,
                                               SubmissionPhotosViewController&) {
    if (!videoSelectionCompletionHandler_)
        return;
    // The path alone decides here. A path without a preview still arrives with a null error.
    videoSelectionCompletionHandler_(
        path, preview, name,
        path ? nullptr : std::make_exception_ptr(SubmissionMediaError::selectionCancelled));
}

} // namespace ferrolin
