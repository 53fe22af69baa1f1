/*
 * Carries a transition's state to its animator and reports the end back through the callback given
 * at construction. The context holds plain pointers to the container and controllers and owns none
 * of them; the coordinator only adds animations of the same duration.
 */
#include "platform/ui/TransitionContext.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"

namespace ui {

TransitionContext::TransitionContext(View* container, ViewController* from, ViewController* to,
                                     bool animated,
                                     std::function<QRectF(ViewController*)> finalFrame,
                                     std::function<void(bool)> complete)
    : container_(container), from_(from), to_(to), animated_(animated),
      finalFrame_(std::move(finalFrame)), complete_(std::move(complete)) {}

View* TransitionContext::view(Key key) const {
    ViewController* controller = viewController(key);
    return controller ? controller->view() : nullptr;
}

QRectF TransitionContext::finalFrame(ViewController* controller) const {
    return finalFrame_ ? finalFrame_(controller) : QRectF();
}

void TransitionContext::completeTransition(bool finished) {
    // Only the first call reports. The flag is set before the callback runs, so a call made from
    // inside it also returns here.
    if (completed_)
        return;
    completed_ = true;
    // The completion may release this context: run it from a local.
    const auto complete = std::move(complete_);
    if (complete)
        complete(finished);
}

void TransitionCoordinator::animateAlongsideTransition(const std::function<void()>& animation,
                                                       const std::function<void()>& completion) {
    // The completion runs whatever flag the animation ends with.
    animate(duration_, animation, [completion](bool) {
        if (completion)
            completion();
    });
}

} // namespace ui
