#include "platform/ui/ViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UILog.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

constexpr double presentationDuration = 0.35;

// The standard modal animation: the presented view slides up from the bottom edge, and
// back down when dismissed.
class CoverVerticalAnimator : public AnimatedTransitioning {
public:
    explicit CoverVerticalAnimator(bool presenting) : m_presenting(presenting) {}
    double transitionDuration(const TransitionContext&) const override {
        return presentationDuration;
    }
    void animateTransition(TransitionContext& context) override {
        View* container = context.containerView();
        const double height = container->bounds().height();
        if (m_presenting) {
            ViewController* to = context.viewController(TransitionContext::Key::To);
            View* view = context.view(TransitionContext::Key::To);
            const QRectF final = context.finalFrame(to);
            container->addSubview(view);
            if (!context.isAnimated()) {
                view->setFrame(final);
                context.completeTransition(true);
                return;
            }
            performWithoutAnimation([&] { view->setFrame(final.translated(0, height)); });
            animate(
                presentationDuration, [view, final] { view->setFrame(final); },
                [&context](bool finished) { context.completeTransition(finished); });
        } else {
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
    bool m_presenting;
};

// The container of a presentation: fills the window and keeps the presented view where
// the presentation controller puts it.
class PresentationContainerView : public View {
public:
    explicit PresentationContainerView(const QRectF& frame) : View(frame) {}
    std::weak_ptr<PresentationController> controller;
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

ViewController::~ViewController() {
    if (m_presented)
        m_presented->m_presenting = nullptr;
    for (const auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presentationContainer)
        delete m_presentationContainer.data();
    if (m_view) {
        m_view->m_viewController = nullptr;
        delete m_view.data();
    }
}

View* ViewController::view() {
    if (!m_view && !m_loadingView) {
        m_loadingView = true;
        loadView();
        if (!m_view)
            setView(new View());
        m_loadingView = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(View* view) {
    if (m_view && m_view != view)
        m_view->m_viewController = nullptr;
    m_view = view;
    if (view)
        view->m_viewController = this;
}

void ViewController::loadView() {
    setView(new View());
}

void ViewController::setTitle(const QString& title) {
    m_title = title;
    if (m_navigationItem.title().isEmpty() || m_navigationItem.title() == m_title)
        m_navigationItem.setTitle(title);
}

// Containment.

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this)
        return;
    if (child->m_parent == this)
        return;
    child->willMoveToParentViewController(this);
    if (child->m_parent)
        child->removeFromParentViewController();
    child->m_parent = this;
    m_children.push_back(child);
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = m_parent;
    if (!parent)
        return;
    const auto self = shared_from_this();
    if (m_appearance == Appearance::Appeared) {
        beginAppearanceTransition(false, false);
        endAppearanceTransition();
    }
    m_parent = nullptr;
    std::erase(parent->m_children, self);
    didMoveToParentViewController(nullptr);
}

void ViewController::didMoveToParentViewController(ViewController* parent) {
    // A child whose view joins a parent on screen appears with it.
    if (parent && parent->isAppeared() && m_appearance == Appearance::Disappeared &&
        isViewLoaded() && parent->isViewLoaded() && m_view->isDescendantOf(parent->m_view)) {
        beginAppearanceTransition(true, false);
        endAppearanceTransition();
    }
}

NavigationController* ViewController::navigationController() const {
    for (ViewController* parent = m_parent; parent; parent = parent->m_parent)
        if (auto* navigation = qobject_cast<NavigationController*>(parent))
            return navigation;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* parent = m_parent; parent; parent = parent->m_parent)
        if (auto* tabs = qobject_cast<TabBarController*>(parent))
            return tabs;
    return nullptr;
}

// Appearance.

std::vector<ViewController*> ViewController::appearanceChildren() const {
    std::vector<ViewController*> children;
    for (const auto& child : m_children)
        if (child->isViewLoaded() && m_view && child->m_view->isDescendantOf(m_view))
            children.push_back(child.get());
    return children;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing &&
        (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing)) {
        view();
        m_appearance = Appearance::Appearing;
        m_appearingAnimated = animated;
        viewWillAppear(animated);
    } else if (!appearing &&
               (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing)) {
        m_appearance = Appearance::Disappearing;
        m_appearingAnimated = animated;
        viewWillDisappear(animated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearingAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearingAnimated);
    } else {
        return;
    }
    for (const auto& child : std::vector(m_children))
        if (child->m_appearance == Appearance::Appearing ||
            child->m_appearance == Appearance::Disappearing)
            child->endAppearanceTransition();
}

// Layout guides.

LayoutGuide* ViewController::topLayoutGuide() {
    if (!m_topGuide) {
        View* root = view();
        m_topGuide = new LayoutGuide(root, [root] {
            return QRectF(0, 0, root->bounds().width(), root->safeAreaInsets().top);
        });
    }
    return m_topGuide;
}

LayoutGuide* ViewController::bottomLayoutGuide() {
    if (!m_bottomGuide) {
        View* root = view();
        m_bottomGuide = new LayoutGuide(root, [root] {
            const double inset = root->safeAreaInsets().bottom;
            return QRectF(0, root->bounds().height() - inset, root->bounds().width(), inset);
        });
    }
    return m_bottomGuide;
}

// Presentation.

TransitionCoordinator* ViewController::transitionCoordinator() const {
    for (const ViewController* controller = this; controller; controller = controller->m_parent)
        if (controller->m_coordinator)
            return controller->m_coordinator;
    return nullptr;
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             const std::function<void()>& completion) {
    // The root-most ancestor presents, as on the platform.
    ViewController* presenter = this;
    while (presenter->m_parent)
        presenter = presenter->m_parent;
    if (!controller || presenter->m_presented || controller->m_presenting || controller->m_parent) {
        qCWarning(uiLog, "A controller is presented already; the presentation is ignored");
        return;
    }
    PresentationTransition::present(presenter, controller, animated, completion);
}

void ViewController::dismiss(bool animated, const std::function<void()>& completion) {
    ViewController* presenter = this;
    while (presenter->m_parent && !presenter->m_presented && !presenter->m_presenting)
        presenter = presenter->m_parent;
    if (presenter->m_presented)
        PresentationTransition::dismiss(presenter, animated, completion);
    else if (presenter->m_presenting)
        PresentationTransition::dismiss(presenter->m_presenting, animated, completion);
}

ViewController* ViewController::topMostVisible(ViewController* root) {
    ViewController* current = root;
    while (current) {
        if (current->m_presented && !current->m_presented->m_beingDismissed) {
            current = current->m_presented.get();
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

void PresentationTransition::present(ViewController* presenter,
                                     std::shared_ptr<ViewController> presented, bool animated,
                                     std::function<void()> completion) {
    Window* window = presenter->isViewLoaded() ? presenter->view()->containingWindow() : nullptr;
    if (!window)
        window = Application::shared().keyWindow();
    presented->view(); // loads before the appearance calls, as on the platform
    presenter->m_presented = presented;
    presented->m_presenting = presenter;
    presented->m_beingPresented = true;

    const auto delegate = presented->m_presentationStyle == ModalPresentationStyle::Custom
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
    presented->m_presentationController = presentation;

    auto* container = new PresentationContainerView(window ? window->bounds() : QRectF());
    if (window)
        window->addSubview(container);
    presentation->m_container = container;
    presented->m_presentationContainer = container;

    const bool covers = presented->m_presentationStyle == ModalPresentationStyle::FullScreen;
    if (covers && presenter->isAppeared())
        presenter->beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);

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
    presenter->m_coordinator = coordinator.get();
    presented->m_coordinator = coordinator.get();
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
            auto presentedController = presentedWeak.lock();
            if (presenterGuard)
                presenterGuard->m_coordinator = nullptr;
            if (presentedController)
                presentedController->m_coordinator = nullptr;
            presentation->presentationTransitionDidEnd(finished);
            if (presentedController)
                presentedController->m_beingPresented = false;
            if (!finished) {
                // The presentation did not happen: undo the relation.
                if (presentedController) {
                    presentedController->beginAppearanceTransition(false, false);
                    presentedController->endAppearanceTransition();
                    presentedController->m_presenting = nullptr;
                    if (presentedController->isViewLoaded())
                        presentedController->view()->removeFromSuperview();
                }
                if (presenterGuard) {
                    if (covers) {
                        presenterGuard->beginAppearanceTransition(true, false);
                        presenterGuard->endAppearanceTransition();
                    }
                    presenterGuard->m_presented.reset();
                }
                delete container;
                keepAlive.reset();
                return;
            }
            if (covers && presenterGuard)
                presenterGuard->endAppearanceTransition();
            if (presentedController)
                presentedController->endAppearanceTransition();
            if (completion)
                completion();
            keepAlive.reset();
        });
    // The standard animator places the view itself; custom animators add it to the
    // container as they see fit, so only the frame is prepared here.
    presented->view()->setFrame(presentation->frameOfPresentedViewInContainerView());
    animator->animateTransition(*context);
}

void PresentationTransition::dismiss(ViewController* presenter, bool animated,
                                     std::function<void()> completion) {
    std::shared_ptr<ViewController> presented = presenter->m_presented;
    if (!presented || presented->m_beingDismissed)
        return;
    // Whatever the presented controller presents goes first, without animation.
    if (presented->m_presented) {
        PresentationTransition::dismiss(presented.get(), false, {});
    }
    presented->m_beingDismissed = true;
    const auto delegate = presented->m_presentationStyle == ModalPresentationStyle::Custom
                              ? presented->transitioningDelegate()
                              : nullptr;
    std::shared_ptr<PresentationController> presentation = presented->m_presentationController;
    std::shared_ptr<AnimatedTransitioning> animator =
        delegate ? delegate->animationControllerForDismissed(presented.get()) : nullptr;
    if (!animator)
        animator = std::make_shared<CoverVerticalAnimator>(false);
    const bool covers = presented->m_presentationStyle == ModalPresentationStyle::FullScreen;

    presented->beginAppearanceTransition(false, animated);
    if (covers)
        presenter->beginAppearanceTransition(true, animated);

    QPointer<View> container = presented->m_presentationContainer;
    auto coordinator = std::make_shared<TransitionCoordinator>(animated ? presentationDuration : 0);
    presenter->m_coordinator = coordinator.get();
    presented->m_coordinator = coordinator.get();
    if (presentation)
        presentation->dismissalTransitionWillBegin();

    QPointer<ViewController> presenterGuard(presenter);
    auto context = std::make_shared<TransitionContext>(
        container.data(), presented.get(), presenter, animated,
        [container](ViewController*) { return container ? container->bounds() : QRectF(); },
        nullptr);
    *context = TransitionContext(
        container.data(), presented.get(), presenter, animated,
        [container](ViewController*) { return container ? container->bounds() : QRectF(); },
        [=, keepAlive = std::make_shared<std::shared_ptr<TransitionContext>>(context)](
            bool finished) mutable {
            presented->m_coordinator = nullptr;
            if (presenterGuard)
                presenterGuard->m_coordinator = nullptr;
            if (presentation)
                presentation->dismissalTransitionDidEnd(finished);
            presented->m_beingDismissed = false;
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
            if (presented->isViewLoaded())
                presented->view()->removeFromSuperview();
            if (container)
                delete container.data();
            presented->endAppearanceTransition();
            if (covers && presenterGuard)
                presenterGuard->endAppearanceTransition();
            presented->m_presenting = nullptr;
            presented->m_presentationController.reset();
            if (presenterGuard)
                presenterGuard->m_presented.reset();
            if (completion)
                completion();
            keepAlive.reset();
        });
    if (!container) {
        context->completeTransition(true);
        return;
    }
    animator->animateTransition(*context);
}

} // namespace ui
