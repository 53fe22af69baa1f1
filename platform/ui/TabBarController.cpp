/*
 * Keeps a list of child controllers and shows the view of the selected one beneath a tab bar. Taps
 * and calls from code both end in `show`, but only taps pass through `shouldSelect` and
 * `didSelect`. The selection can change before the view exists: `selectedIndex_` then holds the
 * choice until `loadView` builds the bar and the first content from it. Appearance calls are sent
 * only while this controller has itself appeared, and begin and end must stay paired, also across
 * an animated switch.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/NavigationController.h"

#include <QPointer>

namespace ui {

TabBarController::TabBarController() = default;

void TabBarController::loadView() {
    auto* root = new View();
    root->setBackgroundColor(Color::whiteColor());
    setView(root);
    tabBar_ = new TabBar();
    tabBar_->onItemTapped = [this](int index) { tabTapped(index); };
    root->addSubview(tabBar_);
    std::vector<TabBarItem*> items;
    for (const auto& controller : viewControllers())
        items.push_back(&controller->tabBarItem());
    tabBar_->setItems(items);
    tabBar_->setSelectedIndex(selectedIndex_);
    if (ViewController* selected = selectedViewController())
        root->insertSubview(selected->view(), 0);
}

TabBar* TabBarController::tabBar() {
    // Asking for the view first runs `loadView`, which creates the bar; without it an early caller
    // would get null.
    view();
    return tabBar_;
}

ViewController* TabBarController::selectedViewController() const {
    if (selectedIndex_ < 0 || selectedIndex_ >= int(viewControllers().size()))
        return nullptr;
    return viewControllers()[selectedIndex_].get();
}

std::vector<ViewController*> TabBarController::appearanceChildren() const {
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers) {
    // The outgoing controller is told that it disappears while it is still a child, before the
    // list and the index change under it.
    ViewController* previous = selectedViewController();
    const bool visible = isAppeared();
    if (previous && visible) {
        previous->beginAppearanceTransition(false, false);
        previous->endAppearanceTransition();
    }
    if (previous && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    // Old parent links are cleared before new ones are set, so a controller present in both lists
    // ends up with this parent and not with null.
    for (const auto& old : std::vector(children_))
        old->parent_ = nullptr;
    children_.clear();
    for (const auto& controller : controllers) {
        controller->parent_ = this;
        children_.push_back(controller);
    }
    // The selection does not survive a new list: it restarts at the first tab, or at -1 when there
    // is none.
    selectedIndex_ = controllers.empty() ? -1 : 0;
    if (tabBar_) {
        std::vector<TabBarItem*> items;
        for (const auto& controller : controllers)
            items.push_back(&controller->tabBarItem());
        tabBar_->setItems(items);
        tabBar_->setSelectedIndex(selectedIndex_);
    }
    if (ViewController* selected = selectedViewController(); selected && isViewLoaded()) {
        view()->insertSubview(selected->view(), 0);
        if (visible) {
            selected->beginAppearanceTransition(true, false);
            selected->endAppearanceTransition();
        }
    }
    updateTabBarVisibility();
    if (isViewLoaded())
        view()->setNeedsLayout();
}

void TabBarController::setSelectedIndex(int index) {
    show(index, false);
}

void TabBarController::tabTapped(int index) {
    if (index < 0 || index >= int(viewControllers().size()))
        return;
    ViewController* target = viewControllers()[index].get();
    if (!shouldSelect(target))
        return;
    show(index, true);
    // A tap on the selected tab gets here too: `show` returns early for an unchanged index, yet
    // the subclass still hears of the tap.
    didSelect(target);
}

void TabBarController::show(int index, bool viaTap) {
    (void)viaTap;
    if (index < 0 || index >= int(viewControllers().size()) || index == selectedIndex_)
        return;
    ViewController* from = selectedViewController();
    ViewController* to = viewControllers()[index].get();
    selectedIndex_ = index;
    if (tabBar_)
        tabBar_->setSelectedIndex(index);
    if (!isViewLoaded())
        return;
    const bool visible = isAppeared();
    to->view(); // loads before the appearance calls, as on the platform
    if (from && visible)
        from->beginAppearanceTransition(false, false);
    if (visible)
        to->beginAppearanceTransition(true, false);
    View* root = view();
    to->view()->setFrame(contentFrame());
    root->insertSubviewBelow(to->view(), tabBar_);
    // The switch may end after the tab bar itself went (a sign-out replaces the whole root
    // while the arriving tab still fades in): then there is nothing left to finish. The tabs
    // are held weakly too, so that they go with the tab bar and never outlive their views.
    const QPointer<TabBarController> self(this);
    auto finish = [self, weakFrom = from ? from->weak_from_this() : std::weak_ptr<ViewController>(),
                   weakTo = to->weak_from_this(), visible](bool) {
        const std::shared_ptr<ViewController> from = weakFrom.lock();
        const std::shared_ptr<ViewController> to = weakTo.lock();
        if (!self)
            return;
        // When the user goes from tab 0 to 1 and back before the first switch ends, tab 0 is
        // selected again here, so its view must stay.
        if (from && from->isViewLoaded() && self->selectedViewController() != from.get())
            from->view()->removeFromSuperview();
        if (from && visible)
            from->endAppearanceTransition();
        if (to && visible)
            to->endAppearanceTransition();
        self->updateTabBarVisibility();
    };
    auto animator = from ? animationControllerForTransition(from, to) : nullptr;
    if (!animator) {
        finish(true);
        return;
    }
    const auto finalFrame = [self](ViewController*) {
        return self ? self->contentFrame() : QRectF();
    };
    // The context is created first and filled in again afterwards, because its completion needs a
    // pointer to it. That pointer keeps the context alive after this method returns, until the
    // completion runs.
    auto context = std::make_shared<TransitionContext>(root, from, to, true, finalFrame, nullptr);
    *context =
        TransitionContext(root, from, to, true, finalFrame,
                          [finish, keep = std::make_shared<std::shared_ptr<TransitionContext>>(
                                       context)](bool finished) mutable {
                              finish(finished);
                              keep.reset();
                          });
    animator->animateTransition(*context);
}

void TabBarController::updateTabBarVisibility() {
    // The root at index 0 is not asked, as it was not pushed. One pushed controller is enough:
    // with root, a detail that hides the bar and a third on top that does not, the bar stays
    // hidden.
    bool hidden = false;
    if (auto* navigation = qobject_cast<NavigationController*>(selectedViewController())) {
        const auto& stack = navigation->viewControllers();
        for (std::size_t index = 1; index < stack.size(); ++index)
            hidden = hidden || stack[index]->hidesBottomBarWhenPushed();
    }
    barHidden_ = hidden;
    if (isViewLoaded())
        view()->setNeedsLayout();
}

QRectF TabBarController::contentFrame() const {
    const QRectF bounds =
        tabBar_ && tabBar_->superview() ? tabBar_->superview()->bounds() : QRectF();
    return barHidden_ ? bounds : bounds.adjusted(0, 0, 0, -TabBar::height);
}

void TabBarController::viewWillLayoutSubviews() {
    View* root = view();
    // The bar keeps its place at the bottom even while hidden; `contentFrame` alone decides
    // whether the content reaches under it.
    tabBar_->setHidden(barHidden_);
    tabBar_->setFrame(QRectF(0, root->bounds().height() - TabBar::height, root->bounds().width(),
                             TabBar::height));
    if (ViewController* selected = selectedViewController())
        selected->view()->setFrame(contentFrame());
}

} // namespace ui
