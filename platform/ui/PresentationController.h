// Manages one custom presentation: where the presented view goes in the container and what
// surrounds it (a dimming layer, for example). Subclasses override the hooks; the base
// puts the presented view over the whole container and adds nothing.
#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <memory>

#include "platform/ui/TransitionContext.h"

namespace ui {

class TransitionCoordinator;
class View;
class ViewController;

class PresentationController {
public:
    PresentationController(ViewController* presented, ViewController* presenting);
    virtual ~PresentationController() = default;

    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    /// The view that holds the presentation; exists while it is on screen.
    View* containerView() const { return container_; }
    View* presentedView() const;

    virtual QRectF frameOfPresentedViewInContainerView() const;
    virtual void presentationTransitionWillBegin() {}
    virtual void presentationTransitionDidEnd(bool completed) { (void)completed; }
    virtual void dismissalTransitionWillBegin() {}
    virtual void dismissalTransitionDidEnd(bool completed) { (void)completed; }
    /// The container changed size; the coordinator runs alongside the change.
    virtual void viewWillTransitionToSize(const QSizeF& size, TransitionCoordinator* coordinator) {
        (void)size;
        (void)coordinator;
    }

private:
    friend class PresentationTransition;
    ViewController* presented_;
    ViewController* presenting_;
    QPointer<View> container_;
};

/// Supplies the pieces of a custom presentation (`ModalPresentationStyle::Custom`). Any
/// piece left empty falls back to the standard one.
class TransitioningDelegate {
public:
    virtual ~TransitioningDelegate() = default;
    virtual std::shared_ptr<PresentationController>
    presentationController(ViewController* presented, ViewController* presenting,
                           ViewController* source) {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForPresented(ViewController* presented, ViewController* presenting,
                                    ViewController* source) {
        (void)presented, (void)presenting, (void)source;
        return nullptr;
    }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForDismissed(ViewController* dismissed) {
        (void)dismissed;
        return nullptr;
    }
};

} // namespace ui
