/*
 * Shows the add-link sheet and routes its two outcomes through the presenter's dismiss, whose
 * callback runs the caller's completion with a link or an error.
 */
#include "Modules/Submission/SubmissionLinkController.h"

#include "Modules/Submission/ZRAddLinkViewController.h"

#include <QPointer>

namespace ferrolin {

void SubmissionLinkController::presentAddLink(ui::ViewController* from, Completion completion) {
    // Without a presenter the error is reported at once, before this call returns.
    if (!from) {
        if (completion)
            completion(std::nullopt, SubmissionLinkError::viewControllerError);
        return;
    }
    auto sheet = std::make_shared<ZRAddLinkViewController>();
    // Weak, as the presenter may be destroyed while the sheet is up; the blocks then do nothing.
    QPointer<ui::ViewController> presenter = from;
    sheet->cancelBlock = [presenter, completion] {
        if (presenter)
            presenter->dismiss(true, [completion] {
                if (completion)
                    completion(std::nullopt, SubmissionLinkError::userCancelled);
            });
    };
    sheet->addLinkBlock = [presenter, completion](const QString& link) {
        if (presenter)
            presenter->dismiss(true, [completion, link] {
                if (completion)
                    completion(link, std::nullopt);
            });
    };
    from->present(sheet, true);
}

} // namespace ferrolin
