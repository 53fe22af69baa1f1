/*
 * Answers for a presentation with no overrides: the presented view takes the container's full
 * bounds. Without a presented controller the view is null, and without a container the frame is
 * empty.
 */
#include "platform/ui/PresentationController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

PresentationController::PresentationController(ViewController* presented,
                                               ViewController* presenting)
    : presented_(presented), presenting_(presenting) {}

View* PresentationController::presentedView() const {
    return presented_ ? presented_->view() : nullptr;
}

QRectF PresentationController::frameOfPresentedViewInContainerView() const {
    return container_ ? container_->bounds() : QRectF();
}

} // namespace ui
