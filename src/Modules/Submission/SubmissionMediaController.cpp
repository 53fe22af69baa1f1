#include "Modules/Submission/SubmissionMediaController.h"

#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

void SubmissionMediaController::selectImage(ui::ViewController*, ImageCompletion completion) {
    foundation::DispatchQueue::main().async([completion] {
        completion(std::nullopt, std::nullopt,
                   std::make_exception_ptr(SubmissionMediaError::selectionCancelled));
    });
}

void SubmissionMediaController::selectVideo(ui::ViewController*, VideoCompletion completion) {
    foundation::DispatchQueue::main().async([completion] {
        completion(std::nullopt, std::nullopt, std::nullopt,
                   std::make_exception_ptr(SubmissionMediaError::selectionCancelled));
    });
}

} // namespace ferrolin
