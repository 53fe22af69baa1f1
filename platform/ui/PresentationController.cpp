#include "platform/ui/PresentationController.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace ui {

PresentationController::PresentationController(ViewController* presented,
                                               ViewController* presenting)
    : m_presented(presented), m_presenting(presenting) {}

View* PresentationController::presentedView() const {
    return m_presented ? m_presented->view() : nullptr;
}

QRectF PresentationController::frameOfPresentedViewInContainerView() const {
    return m_container ? m_container->bounds() : QRectF();
}

} // namespace ui
