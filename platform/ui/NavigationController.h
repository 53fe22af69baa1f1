// A stack of controllers with a navigation bar: push shows a controller over the current
// one (sliding in from the right when animated), pop goes back. The bar shows the top
// controller's navigation item, with a back button that pops.
//
// The delegate (held weakly) hears before and after each controller is shown; "did show"
// comes after the transition has finished and the appearance methods have run.
#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <functional>

namespace ui {

class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShow(NavigationController& navigation, ViewController* controller,
                          bool animated) {
        (void)navigation, (void)controller, (void)animated;
    }
    virtual void didShow(NavigationController& navigation, ViewController* controller,
                         bool animated) {
        (void)navigation, (void)controller, (void)animated;
    }
    /// The animator of an animated push (`push` true) or pop; none keeps the standard slide.
    virtual std::shared_ptr<AnimatedTransitioning>
    animationController(NavigationController& navigation, bool push, ViewController* from,
                        ViewController* to) {
        (void)navigation, (void)push, (void)from, (void)to;
        return nullptr;
    }
};

class NavigationController : public ViewController {
    Q_OBJECT
public:
    static constexpr double transitionDuration = 0.35;

    /// `makeBar` makes the navigation bar (a subclass of NavigationBar); empty: the standard one.
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr,
                                  std::function<NavigationBar*()> makeBar = {});
    ~NavigationController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                            bool animated);
    ViewController* topViewController() const;
    /// The top controller, or what it presents.
    ViewController* visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    /// Pops the top controller and returns it (none when only the root is left).
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(ViewController* controller,
                                                                     bool animated);

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void setDelegate(const std::shared_ptr<NavigationControllerDelegate>& delegate) {
        delegate_ = delegate;
    }
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    /// Runs after each "did show", as a lighter alternative to a delegate.
    std::function<void(ViewController*, bool animated)> onDidShow;

    /// Whether a push or pop is running.
    bool isTransitioning() const { return transitioning_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    /// Replaces the shown controller `from` by the top controller.
    void transition(ViewController* from, bool animated, bool forward,
                    std::vector<std::shared_ptr<ViewController>> released);
    QRectF contentFrame() const;
    void updateBar();

    std::function<NavigationBar*()> makeBar_;
    // Guarded: the view, and the bar with it, can go with a parent view before this controller.
    QPointer<NavigationBar> bar_;
    bool barHidden_ = false;
    bool transitioning_ = false;
    // What transitions under way still show of the controllers that left the stack, one entry
    // a transition: held here and not by the transitions, so that it goes with the stack and
    // never outlives its views.
    std::vector<std::shared_ptr<ViewController>> leaving_;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

} // namespace ui
