#include "platform/ui/TransitionContext.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"

namespace ui {

TransitionContext::TransitionContext(View* container, ViewController* from, ViewController* to,
                                     bool animated,
                                     std::function<QRectF(ViewController*)> finalFrame,
                                     std::function<void(bool)> complete)
    : m_container(container), m_from(from), m_to(to), m_animated(animated),
      m_finalFrame(std::move(finalFrame)), m_complete(std::move(complete)) {}

View* TransitionContext::view(Key key) const {
    ViewController* controller = viewController(key);
    return controller ? controller->view() : nullptr;
}

QRectF TransitionContext::finalFrame(ViewController* controller) const {
    return m_finalFrame ? m_finalFrame(controller) : QRectF();
}

void TransitionContext::completeTransition(bool finished) {
    if (m_completed)
        return;
    m_completed = true;
    // The completion may release this context: run it from a local.
    const auto complete = std::move(m_complete);
    if (complete)
        complete(finished);
}

void TransitionCoordinator::animateAlongsideTransition(const std::function<void()>& animation,
                                                       const std::function<void()>& completion) {
    animate(m_duration, animation, [completion](bool) {
        if (completion)
            completion();
    });
}

} // namespace ui
