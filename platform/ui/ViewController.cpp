/*
 * Loads a controller's view on first use, links parent and child controllers, and passes
 * appearance changes down to children whose views lie inside its own. An appearance change is a
 * begin call followed by an end call, and the state kept between them decides which hooks run.
 * Presenting and dismissing first find the controller that presents, then PresentationTransition
 * links the two controllers, puts a container view in the window and starts an animator. The
 * remaining steps wait in the transition context's completion, so a transition is over only when
 * the animator has called completeTransition.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UILog.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace ui {

namespace {

constexpr double presentationDuration = 0.35;

// The standard modal animation: the presented view slides up from the bottom edge, and
// back down when dismissed.
class CoverVerticalAnimator : public AnimatedTransitioning {
public:
    explicit CoverVerticalAnimator(bool presenting) : presenting_(presenting) {}
    // The value ignores whether the transition is animated; present() gives the coordinator 0
    // itself when it is not.
    double transitionDuration(const TransitionContext&) const override {
        return presentationDuration;
    }
    // Without animation completeTransition runs inside this call, otherwise when the animation
    // ends. The animation's completion holds the context by reference, so whoever starts the
    // transition must keep the context alive until then.
    void animateTransition(TransitionContext& context) override {
        View* container = context.containerView();
        const double height = container->bounds().height();
        if (presenting_) {
            ViewController* to = context.viewController(TransitionContext::Key::To);
            View* view = context.view(TransitionContext::Key::To);
            const QRectF final = context.finalFrame(to);
            container->addSubview(view);
            if (!context.isAnimated()) {
                view->setFrame(final);
                context.completeTransition(true);
                return;
            }
            // The start position is set without animation, so that only the way up is animated. In
            // a container 800 high, a final frame at y = 0 starts at y = 800, just below the
            // bottom edge.
            performWithoutAnimation([&] { view->setFrame(final.translated(0, height)); });
            animate(
                presentationDuration, [view, final] { view->setFrame(final); },
                [&context](bool finished) { context.completeTransition(finished); });
        } else {
            // Going away, the view is only moved. Taking it out of the container is left to the
            // completion in PresentationTransition::dismiss, which also covers the case without
            // animation.
            View* view = context.view(TransitionContext::Key::From);
            if (!context.isAnimated()) {
                context.completeTransition(true);
                return;
            }
            const QRectF away = view->frame().translated(0, height);
            animate(
                presentationDuration, [view, away] { view->setFrame(away); },
                [&context](bool finished) { context.completeTransition(finished); });
        }
    }

private:
    bool presenting_;
};

// The container of a presentation: fills the window and keeps the presented view where
// the presentation controller puts it.
class PresentationContainerView : public View {
public:
    explicit PresentationContainerView(const QRectF& frame) : View(frame) {}
    std::weak_ptr<PresentationController> controller;
    // Refits the container to its superview whenever it is laid out, so it follows a resized
    // window. Without a superview it keeps the frame it was built with.
    void layoutSubviews() override {
        if (View* root = superview())
            setFrame(root->bounds());
    }
};

} // namespace

// Runs presentations and dismissals: appearance calls, the presentation controller's hooks
// and the animator, in the platform's order.
class PresentationTransition {
public:
    static void present(ViewController* presenter, std::shared_ptr<ViewController> presented,
                        bool animated, std::function<void()> completion);
    static void dismiss(ViewController* presenter, bool animated, std::function<void()> completion);
};

ViewController::ViewController() = default;

// Neighbours point back here with raw pointers, so those are cleared first.
ViewController::~ViewController() {
    if (presented_)
        presented_->presenting_ = nullptr;
    for (const auto& child : children_)
        child->parent_ = nullptr;
    // The container goes before the view: a presented view still inside it is its Qt child and is
    // deleted with it, which is why view_ is tested only afterwards.
    if (presentationContainer_)
        delete presentationContainer_.data();
    if (view_) {
        // Cleared before the delete, so that nothing running while the view is destroyed can reach
        // this controller through it.
        view_->viewController_ = nullptr;
        delete view_.data();
    }
}

// loadingView_ stops a loadView() that itself asks for view() from starting a second load; such a
// call gets whatever has been set so far, possibly null. An override of loadView() that sets
// nothing ends up with a plain View. The flag is down again before viewDidLoad(), which can use
// view() freely.
View* ViewController::view() {
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_)
            setView(new View());
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

// The old view only loses its link to this controller; it is not deleted here.
void ViewController::setView(View* view) {
    if (view_ && view_ != view)
        view_->viewController_ = nullptr;
    view_ = view;
    if (view)
        view->viewController_ = this;
}

void ViewController::loadView() {
    setView(new View());
}

void ViewController::setTitle(const QString& title) {
    title_ = title;
    if (navigationItem_.title().isEmpty() || navigationItem_.title() == title_)
        navigationItem_.setTitle(title);
}

// Containment.

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this)
        return;
    if (child->parent_ == this)
        return;
    child->willMoveToParentViewController(this);
    if (child->parent_)
        child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent)
        return;
    // Keeps this controller alive through the erase below, which may drop the last other reference
    // to it.
    const auto self = shared_from_this();
    // The disappearance runs while parent_ is still set, so the hooks can still find their
    // navigation or tab bar controller.
    if (appearance_ == Appearance::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    parent_ = nullptr;
    std::erase(parent->children_, self);
    didMoveToParentViewController(nullptr);
}

void ViewController::didMoveToParentViewController(ViewController* parent) {
    // A child whose view joins a parent on screen appears with it.
    if (parent && parent->isAppeared() && appearance_ == Appearance::Disappeared &&
        isViewLoaded() && parent->isViewLoaded() && view_->isDescendantOf(parent->view_)) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest one wins when several are nested.
NavigationController* ViewController::navigationController() const {
    for (ViewController* parent = parent_; parent; parent = parent->parent_)
        if (auto* navigation = qobject_cast<NavigationController*>(parent))
            return navigation;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* parent = parent_; parent; parent = parent->parent_)
        if (auto* tabs = qobject_cast<TabBarController*>(parent))
            return tabs;
    return nullptr;
}

// Appearance.

std::vector<ViewController*> ViewController::appearanceChildren() const {
    std::vector<ViewController*> children;
    for (const auto& child : children_)
        if (child->isViewLoaded() && view_ && child->view_->isDescendantOf(view_))
            children.push_back(child.get());
    return children;
}

// Starts a change only from a state that allows it, so a repeated call in the same direction does
// nothing. A change under way can be turned round: begin(true), begin(false), end gives
// viewWillAppear, viewWillDisappear, viewDidDisappear. The state is set before the hook runs, so
// the hook already sees the new one, and the children follow after their parent.
void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing &&
        (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing)) {
        view();
        appearance_ = Appearance::Appearing;
        // Remembered because endAppearanceTransition() has no parameter and must pass the same
        // value to the closing hook.
        appearingAnimated_ = animated;
        viewWillAppear(animated);
    } else if (!appearing &&
               (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing)) {
        appearance_ = Appearance::Disappearing;
        appearingAnimated_ = animated;
        viewWillDisappear(animated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

// The direction comes from the state that the last begin call left; without an open change nothing
// happens, so callers may end a change that was perhaps never begun.
void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearingAnimated_);
        frontMayHaveChanged(view_ ? view_->containingWindow() : nullptr);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearingAnimated_);
    } else {
        return;
    }
    // Goes through a copy, as the hooks may add or remove children. Children are chosen by their
    // state and not by where their views are, so one whose view has left this view since the begin
    // call still gets its closing hook.
    for (const auto& child : std::vector(children_))
        if (child->appearance_ == Appearance::Appearing ||
            child->appearance_ == Appearance::Disappearing)
            child->endAppearanceTransition();
}

// Layout guides.

LayoutGuide* ViewController::topLayoutGuide() {
    if (!topGuide_) {
        View* root = view();
        topGuide_ = new LayoutGuide(root, [root] {
            return QRectF(0, 0, root->bounds().width(), root->safeAreaInsets().top);
        });
    }
    return topGuide_;
}

LayoutGuide* ViewController::bottomLayoutGuide() {
    if (!bottomGuide_) {
        View* root = view();
        bottomGuide_ = new LayoutGuide(root, [root] {
            const double inset = root->safeAreaInsets().bottom;
            // The strip lies against the bottom edge: a view 390 by 844 with a bottom inset of 34
            // gives y = 810 and height 34.
            return QRectF(0, root->bounds().height() - inset, root->bounds().width(), inset);
        });
    }
    return bottomGuide_;
}

// Presentation.

TransitionCoordinator* ViewController::transitionCoordinator() const {
    for (const ViewController* controller = this; controller; controller = controller->parent_)
        if (controller->coordinator_)
            return controller->coordinator_;
    return nullptr;
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             const std::function<void()>& completion) {
    // The root-most ancestor presents, as on the platform.
    ViewController* presenter = this;
    while (presenter->parent_)
        presenter = presenter->parent_;
    // One controller presents at most one other at a time, and a controller that is already
    // presented or is somebody's child cannot be presented. A refused call does not run its
    // completion.
    if (!controller || presenter->presented_ || controller->presenting_ || controller->parent_) {
        qCWarning(uiLog, "A controller is presented already; the presentation is ignored");
        return;
    }
    PresentationTransition::present(presenter, controller, animated, completion);
}

// Climbs to the nearest controller that presents or is presented, and what that one presents goes
// first. Say A presents B, and C is a child of B: C.dismiss() stops at B, which presents nothing,
// so A dismisses B. Had B presented D, then D would go and B would stay. With nothing to dismiss
// the call returns without running the completion.
void ViewController::dismiss(bool animated, const std::function<void()>& completion) {
    ViewController* presenter = this;
    while (presenter->parent_ && !presenter->presented_ && !presenter->presenting_)
        presenter = presenter->parent_;
    if (!presenter->presented_ && presenter->presenting_)
        presenter = presenter->presenting_;
    else if (!presenter->presented_)
        return;
    // A screen over the whole window leaves its presenter on screen, which appears no more.
    QPointer<Window> window =
        presenter->isViewLoaded() ? presenter->view_->containingWindow() : nullptr;
    // The window is held by a QPointer because it may be destroyed before the animation ends;
    // frontMayHaveChanged() ignores null.
    PresentationTransition::dismiss(presenter, animated, [window, completion] {
        if (completion)
            completion();
        frontMayHaveChanged(window);
    });
}

void ViewController::frontMayHaveChanged(Window* window) {
    if (!window)
        return;
    // Once the screen's own appearance has run: it may focus an input of its own.
    QTimer::singleShot(0, window, [window] { window->keyboardFocus().frontChanged(); });
}

bool ViewController::performEscape() {
    // Tests for a loaded view first, since view() would otherwise load one just to look for a
    // control.
    Control* control = isViewLoaded() ? KeyboardNavigation::escapeControl(*view()) : nullptr;
    if (!control)
        return false;
    control->sendActions(ControlEvent::TouchUpInside);
    return true;
}

// Follows what is on show down from `root`: a presented controller comes before a container's own
// content, since it lies above it. One being dismissed is skipped, so its presenter counts as the
// front while the animation still runs. For tabs whose selected tab is a navigation controller,
// the result is that one's top controller. Null gives null.
ViewController* ViewController::topMostVisible(ViewController* root) {
    ViewController* current = root;
    while (current) {
        if (current->presented_ && !current->presented_->beingDismissed_) {
            current = current->presented_.get();
        } else if (auto* navigation = qobject_cast<NavigationController*>(current);
                   navigation && navigation->topViewController()) {
            current = navigation->topViewController();
        } else if (auto* tabs = qobject_cast<TabBarController*>(current);
                   tabs && tabs->selectedViewController()) {
            current = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return current;
}

// Sets up the links, the container and the appearance calls, then starts the animator; everything
// that depends on the outcome is in the context's completion.
void PresentationTransition::present(ViewController* presenter,
                                     std::shared_ptr<ViewController> presented, bool animated,
                                     std::function<void()> completion) {
    Window* window = presenter->isViewLoaded() ? presenter->view()->containingWindow() : nullptr;
    if (!window)
        window = Application::shared().keyWindow();
    presented->view(); // loads before the appearance calls, as on the platform
    // The presenter owns the presented controller, which points back with a raw pointer. The
    // destructor and the completions clear that pointer.
    presenter->presented_ = presented;
    presented->presenting_ = presenter;
    presented->beingPresented_ = true;

    // The delegate is asked only for the custom style, and it may return null for either object;
    // the standard one then takes its place.
    const auto delegate = presented->presentationStyle_ == ModalPresentationStyle::Custom
                              ? presented->transitioningDelegate()
                              : nullptr;
    std::shared_ptr<PresentationController> presentation =
        delegate ? delegate->presentationController(presented.get(), presenter, presenter)
                 : nullptr;
    if (!presentation)
        presentation = std::make_shared<PresentationController>(presented.get(), presenter);
    std::shared_ptr<AnimatedTransitioning> animator =
        delegate ? delegate->animationControllerForPresented(presented.get(), presenter, presenter)
                 : nullptr;
    if (!animator)
        animator = std::make_shared<CoverVerticalAnimator>(true);
    presented->presentationController_ = presentation;

    // Held weakly: the presented controller deletes its container when it goes, which may be
    // before an interrupted presentation reports its end.
    const QPointer<View> container =
        new PresentationContainerView(window ? window->bounds() : QRectF());
    if (window)
        window->addSubview(container);
    // Set before the contexts below are built, because the functions that give the final frames
    // ask the presentation controller about its container.
    presentation->container_ = container;
    presented->presentationContainer_ = container;

    const bool covers = presented->presentationStyle_ == ModalPresentationStyle::FullScreen;
    // Only a full-screen presentation makes the presenter disappear; under other styles it stays
    // in view and gets no appearance calls. The presenter's will-disappear comes before the
    // presented controller's will-appear.
    if (covers && presenter->isAppeared())
        presenter->beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);

    // The context is made in two steps. The first, without a completion, serves to ask the
    // animator for its duration and gives a shared pointer to capture; the assignment below then
    // fills in the completion, which holds that same pointer.
    auto context = std::make_shared<TransitionContext>(
        container, presenter, presented.get(), animated,
        [presentation](ViewController* controller) {
            return controller == presentation->presentedViewController()
                       ? presentation->frameOfPresentedViewInContainerView()
                       : presentation->containerView()->bounds();
        },
        nullptr);
    auto coordinator = std::make_shared<TransitionCoordinator>(
        animated ? animator->transitionDuration(*context) : 0.0);
    presenter->coordinator_ = coordinator.get();
    presented->coordinator_ = coordinator.get();
    presentation->presentationTransitionWillBegin();

    QPointer<ViewController> presenterGuard(presenter);
    std::weak_ptr<ViewController> presentedWeak = presented;
    *context = TransitionContext(
        container, presenter, presented.get(), animated,
        [presentation](ViewController* controller) {
            return controller == presentation->presentedViewController()
                       ? presentation->frameOfPresentedViewInContainerView()
                       : presentation->containerView()->bounds();
        },
        [=, keepAlive = std::make_shared<std::shared_ptr<TransitionContext>>(context)](
            bool finished) mutable {
            // The lock also keeps the controller alive below when the presenter drops its
            // reference to it.
            auto presentedController = presentedWeak.lock();
            if (presenterGuard)
                presenterGuard->coordinator_ = nullptr;
            if (presentedController)
                presentedController->coordinator_ = nullptr;
            presentation->presentationTransitionDidEnd(finished);
            std::function<void()> dismissal;
            if (presentedController) {
                // Must be false before the stored dismissal runs, or dismiss() would only store it
                // again.
                presentedController->beingPresented_ = false;
                dismissal = std::exchange(presentedController->dismissalAfterPresentation_, {});
            }
            // Neither the completion nor a stored dismissal runs on this path.
            if (!finished) {
                // The presentation did not happen: undo the relation.
                if (presentedController) {
                    presentedController->beginAppearanceTransition(false, false);
                    presentedController->endAppearanceTransition();
                    presentedController->presenting_ = nullptr;
                    // The view leaves the container before the container is deleted, as it would
                    // be destroyed along with it; the controller keeps its view.
                    if (presentedController->isViewLoaded())
                        presentedController->view()->removeFromSuperview();
                }
                if (presenterGuard) {
                    if (covers) {
                        presenterGuard->beginAppearanceTransition(true, false);
                        presenterGuard->endAppearanceTransition();
                    }
                    presenterGuard->presented_.reset();
                }
                delete container.data();
                keepAlive.reset();
                return;
            }
            // Does nothing if the presenter was not on screen at the start, as its change was then
            // never begun.
            if (covers && presenterGuard)
                presenterGuard->endAppearanceTransition();
            if (presentedController)
                presentedController->endAppearanceTransition();
            if (completion)
                completion();
            // Comes after the completion, so the caller hears that the presentation ended before
            // it is undone.
            if (dismissal)
                dismissal();
            keepAlive.reset();
        });
    // The standard animator places the view itself; custom animators add it to the
    // container as they see fit, so only the frame is prepared here.
    presented->view()->setFrame(presentation->frameOfPresentedViewInContainerView());
    // Has to be the last step: without animation the completion runs inside this call and may
    // already have dismissed the controller again.
    animator->animateTransition(*context);
}

// The counterpart of present(). A second call while the dismissal is running returns at once,
// without running its completion.
void PresentationTransition::dismiss(ViewController* presenter, bool animated,
                                     std::function<void()> completion) {
    // A reference of its own, which the completion below also captures: the presented controller
    // has to outlive the reset of the presenter's reference.
    std::shared_ptr<ViewController> presented = presenter->presented_;
    if (!presented || presented->beingDismissed_)
        return;
    // A dismissal during the presenting animation waits for its end. Only one is stored, so a
    // later request replaces an earlier one, and it lapses if the presenter is gone by then.
    if (presented->beingPresented_) {
        QPointer<ViewController> presenterGuard(presenter);
        presented->dismissalAfterPresentation_ = [presenterGuard, animated, completion] {
            if (presenterGuard)
                PresentationTransition::dismiss(presenterGuard, animated, completion);
        };
        return;
    }
    // Whatever the presented controller presents goes first, without animation.
    if (presented->presented_) {
        // With the standard animator this finishes inside the call. If A presents B and B presents
        // C, then C is gone before B starts to slide down.
        PresentationTransition::dismiss(presented.get(), false, {});
    }
    // Set before the hooks below run, so that a dismissal asked for inside them is turned away.
    presented->beingDismissed_ = true;
    const auto delegate = presented->presentationStyle_ == ModalPresentationStyle::Custom
                              ? presented->transitioningDelegate()
                              : nullptr;
    std::shared_ptr<PresentationController> presentation = presented->presentationController_;
    std::shared_ptr<AnimatedTransitioning> animator =
        delegate ? delegate->animationControllerForDismissed(presented.get()) : nullptr;
    if (!animator)
        animator = std::make_shared<CoverVerticalAnimator>(false);
    const bool covers = presented->presentationStyle_ == ModalPresentationStyle::FullScreen;

    presented->beginAppearanceTransition(false, animated);
    if (covers)
        presenter->beginAppearanceTransition(true, animated);

    QPointer<View> container = presented->presentationContainer_;
    auto coordinator = std::make_shared<TransitionCoordinator>(animated ? presentationDuration : 0);
    presenter->coordinator_ = coordinator.get();
    presented->coordinator_ = coordinator.get();
    if (presentation)
        presentation->dismissalTransitionWillBegin();

    QPointer<ViewController> presenterGuard(presenter);
    // Built in two steps for the same reason as in present(): the completion needs a pointer to
    // the context it belongs to.
    auto context = std::make_shared<TransitionContext>(
        container.data(), presented.get(), presenter, animated,
        [container](ViewController*) { return container ? container->bounds() : QRectF(); },
        nullptr);
    *context = TransitionContext(
        container.data(), presented.get(), presenter, animated,
        [container](ViewController*) { return container ? container->bounds() : QRectF(); },
        [=, keepAlive = std::make_shared<std::shared_ptr<TransitionContext>>(context)](
            bool finished) mutable {
            presented->coordinator_ = nullptr;
            if (presenterGuard)
                presenterGuard->coordinator_ = nullptr;
            if (presentation)
                presentation->dismissalTransitionDidEnd(finished);
            presented->beingDismissed_ = false;
            // An interrupted dismissal turns the appearance calls round and leaves the links and
            // the container in place, so the controller is still presented and can be dismissed
            // again.
            if (!finished) {
                presented->beginAppearanceTransition(true, false);
                presented->endAppearanceTransition();
                if (covers && presenterGuard) {
                    presenterGuard->beginAppearanceTransition(false, false);
                    presenterGuard->endAppearanceTransition();
                }
                keepAlive.reset();
                return;
            }
            // Taken out first, so that deleting the container does not destroy a view that still
            // belongs to its controller.
            if (presented->isViewLoaded())
                presented->view()->removeFromSuperview();
            if (container)
                delete container.data();
            // The closing hooks run after the view has left the window, the presented controller's
            // before the presenter's.
            presented->endAppearanceTransition();
            if (covers && presenterGuard)
                presenterGuard->endAppearanceTransition();
            // The links are cut before the completion runs, so the completion can present
            // something new from the same presenter; present() refuses while presented_ is set.
            presented->presenting_ = nullptr;
            presented->presentationController_.reset();
            if (presenterGuard)
                presenterGuard->presented_.reset();
            if (completion)
                completion();
            keepAlive.reset();
        });
    // The container may be gone already, for instance with its window. There is nothing left to
    // animate then, but the completion still has to run to close the appearance changes and cut
    // the links.
    if (!container) {
        context->completeTransition(true);
        return;
    }
    animator->animateTransition(*context);
}

} // namespace ui
