#include "platform/ui/NavigationController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/TabBarController.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace ui {

NavigationController::NavigationController(std::shared_ptr<ViewController> root,
                                           std::function<NavigationBar*()> makeBar)
    : makeBar_(std::move(makeBar)) {
    if (root)
        addChildViewController(root);
}

void NavigationController::loadView() {
    auto* root = new View();
    root->setBackgroundColor(Color::whiteColor());
    setView(root);
    root->addSubview(navigationBar());
    if (ViewController* top = topViewController())
        root->insertSubview(top->view(), 0);
    updateBar();
}

NavigationController::~NavigationController() {
    // Once the view is loaded the bar is its subview and goes with it.
    if (bar_ && !bar_->parent())
        delete bar_.data();
}

NavigationBar* NavigationController::navigationBar() {
    // The bar is made on its own, so that styling a stack that is not shown (a tab not yet
    // chosen) does not load its screens.
    if (!bar_) {
        bar_ = makeBar_ ? makeBar_() : new NavigationBar();
        bar_->onBack = [this] { popViewController(true); };
        updateBar();
    }
    return bar_;
}

ViewController* NavigationController::topViewController() const {
    return viewControllers().empty() ? nullptr : viewControllers().back().get();
}

ViewController* NavigationController::visibleViewController() const {
    ViewController* top = topViewController();
    if (presentedViewController())
        return presentedViewController();
    return top && top->presentedViewController() ? top->presentedViewController() : top;
}

std::vector<ViewController*> NavigationController::appearanceChildren() const {
    if (ViewController* top = topViewController())
        return {top};
    return {};
}

QRectF NavigationController::contentFrame() const {
    if (!isViewLoaded())
        return QRectF();
    const QRectF bounds = bar_->superview()->bounds();
    const double top = barHidden_ ? 0 : NavigationBar::height;
    return bounds.adjusted(0, top, 0, 0);
}

void NavigationController::viewWillLayoutSubviews() {
    View* root = view();
    bar_->setHidden(barHidden_);
    bar_->setFrame(QRectF(0, 0, root->bounds().width(), NavigationBar::height));
    if (ViewController* top = topViewController(); top && !transitioning_)
        top->view()->setFrame(contentFrame());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    if (isViewLoaded())
        view()->setNeedsLayout();
}

void NavigationController::updateBar() {
    if (!bar_)
        return;
    const auto& stack = viewControllers();
    NavigationItem* item = stack.empty() ? nullptr : &stack.back()->navigationItem();
    NavigationItem* back = stack.size() > 1 ? &stack[stack.size() - 2]->navigationItem() : nullptr;
    for (const auto& controller : stack)
        controller->navigationItem().onChange = nullptr;
    if (item)
        item->onChange = [this] { updateBar(); };
    bar_->setItems(item, back);
    if (TabBarController* tabs = tabBarController())
        tabs->updateTabBarVisibility();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller || controller->parentViewController() == this)
        return;
    ViewController* from = topViewController();
    addChildViewController(controller);
    transition(from, animated, true, {});
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (viewControllers().size() < 2)
        return nullptr;
    const auto popped = viewControllers().back();
    popToViewController(viewControllers()[viewControllers().size() - 2].get(), animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToRootViewController(bool animated) {
    if (viewControllers().empty())
        return {};
    return popToViewController(viewControllers().front().get(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(ViewController* target, bool animated) {
    const auto& stack = viewControllers();
    auto found = std::find_if(stack.begin(), stack.end(),
                              [target](const auto& entry) { return entry.get() == target; });
    if (found == stack.end() || found + 1 == stack.end())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped(found + 1, stack.end());
    ViewController* from = topViewController();
    // Detach the popped controllers from the stack now; they are released after the
    // transition.
    for (const auto& controller : popped) {
        controller->willMoveToParentViewController(nullptr);
        controller->parent_ = nullptr;
        std::erase(children_, controller);
    }
    transition(from, animated, false, popped);
    return popped;
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated) {
    ViewController* from = topViewController();
    std::vector<std::shared_ptr<ViewController>> released;
    for (const auto& controller : std::vector(children_)) {
        if (std::find(controllers.begin(), controllers.end(), controller) != controllers.end())
            continue;
        controller->parent_ = nullptr;
        std::erase(children_, controller);
        released.push_back(controller);
    }
    children_.clear();
    for (const auto& controller : controllers) {
        controller->parent_ = this;
        children_.push_back(controller);
    }
    if (from != topViewController())
        transition(from, animated, true, released);
    else
        updateBar();
}

void NavigationController::transition(ViewController* from, bool animated, bool forward,
                                      std::vector<std::shared_ptr<ViewController>> released) {
    ViewController* to = topViewController();
    if (!isViewLoaded() || !to) {
        updateBar();
        return;
    }
    const auto keepFrom = from ? from->shared_from_this() : nullptr;
    const bool visible = isAppeared();
    // A push or pop while the stack itself is coming on screen (a tab switch or presentation
    // under way) hands the appearance to the new top: the stack's own end of appearing ends it.
    const bool appearing = isAppearing();
    animated = animated && visible;
    if (auto delegate = delegate_.lock())
        delegate->willShow(*this, to, animated);
    View* root = view();
    const QRectF frame = contentFrame();
    const double width = frame.width();
    View* toView = to->view(); // loads before the appearance calls
    if (from && (visible || appearing))
        from->beginAppearanceTransition(false, animated);
    if (visible || appearing)
        to->beginAppearanceTransition(true, animated);
    if (from && from->isViewLoaded() && toView != from->view()) {
        if (forward)
            root->insertSubviewAbove(toView, from->view());
        else
            root->insertSubviewBelow(toView, from->view());
    } else {
        root->insertSubviewBelow(toView, bar_);
    }
    updateBar();
    transitioning_ = true;
    // As a tap during a push does nothing, the screen it leaves takes no touch, click or key
    // until the push has ended: one Return, one click, one screen. (The screen coming and the
    // bar take them: a way back may cross the push.)
    const QPointer<View> left = forward && from && from->isViewLoaded() && from->view() != toView &&
                                        from->view()->isUserInteractionEnabled()
                                    ? from->view()
                                    : nullptr;
    if (left)
        left->setUserInteractionEnabled(false);
    QPointer<NavigationController> self(this);
    std::vector<std::weak_ptr<ViewController>> weakReleased;
    for (const auto& controller : released) {
        leaving_.push_back(controller);
        weakReleased.push_back(controller);
    }
    auto finish = [self, weakFrom = std::weak_ptr<ViewController>(keepFrom),
                   weakTo = to->weak_from_this(), visible, appearing, animated, weakReleased,
                   left](bool) {
        if (left)
            left->setUserInteractionEnabled(true);
        // The stack may have gone first (a sign-out replaces the whole root while a screen
        // slides in): then there is nothing left to finish.
        if (!self)
            return;
        const std::shared_ptr<ViewController> keepFrom = weakFrom.lock();
        const std::shared_ptr<ViewController> to = weakTo.lock();
        std::vector<std::shared_ptr<ViewController>> released;
        for (const auto& weak : weakReleased)
            if (auto controller = weak.lock()) {
                released.push_back(controller);
                if (auto entry =
                        std::find(self->leaving_.begin(), self->leaving_.end(), controller);
                    entry != self->leaving_.end())
                    self->leaving_.erase(entry);
            }
        self->transitioning_ = false;
        // A pop during a push brings the screen it left back on top: its view stays.
        if (keepFrom && keepFrom != to && keepFrom.get() != self->topViewController() &&
            keepFrom->isViewLoaded())
            keepFrom->view()->removeFromSuperview();
        if (keepFrom && (visible || appearing))
            keepFrom->endAppearanceTransition();
        if (to && visible)
            to->endAppearanceTransition();
        for (const auto& controller : released)
            controller->didMoveToParentViewController(nullptr);
        self->view()->setNeedsLayout();
        if (auto delegate = self->delegate_.lock())
            delegate->didShow(*self, to.get(), animated);
        if (self->onDidShow)
            self->onDidShow(to.get(), animated);
    };
    if (!animated || !from || !from->isViewLoaded()) {
        toView->setFrame(frame);
        // "Did show" always follows the transition on the main loop, as after an animation.
        animate(
            0, [] {}, finish);
        return;
    }
    if (auto delegate = delegate_.lock()) {
        if (std::shared_ptr<AnimatedTransitioning> animator =
                delegate->animationController(*this, forward, from, to)) {
            // The context lives until the animator reports the end.
            auto context = std::make_shared<std::unique_ptr<TransitionContext>>();
            *context = std::make_unique<TransitionContext>(
                root, from, to, true, [frame](ViewController*) { return frame; },
                [context, finish](bool finished) {
                    finish(finished);
                    // Released on a later turn, once the animator's own call has returned.
                    QTimer::singleShot(0, QCoreApplication::instance(),
                                       [context] { context->reset(); });
                });
            toView->setFrame(frame);
            animator->animateTransition(**context);
            return;
        }
    }
    View* fromView = from->view();
    performWithoutAnimation(
        [&] { toView->setFrame(frame.translated(forward ? width : -width * 0.3, 0)); });
    animate(
        transitionDuration,
        [=] {
            toView->setFrame(frame);
            fromView->setFrame(frame.translated(forward ? -width * 0.3 : width, 0));
        },
        finish);
}

} // namespace ui
