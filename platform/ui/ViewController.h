// A controller of one screen: it owns the screen's root view (made on first access by
// `loadView`, then `viewDidLoad`), is told when the view appears and disappears, holds
// child controllers, and presents other controllers modally.
//
// Appearance order, for every transition (push, pop, tab switch, presentation, dismissal):
// the leaving controller's viewWillDisappear, the arriving one's viewWillAppear, the
// transition, then the leaving one's viewDidDisappear and the arriving one's viewDidAppear.
// A controller presented over full screen covers its presenter (the presenter disappears);
// one presented over full screen or with a custom presentation leaves it in place.
//
// Controllers are shared objects (std::shared_ptr): containers and presenters hold the
// controllers they show, and each knows its parent and presenter weakly.
#pragma once

#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class LayoutGuide;
class NavigationController;
class PresentationController;
class TabBarController;
class TransitionCoordinator;
class Window;
class TransitioningDelegate;

enum class ModalPresentationStyle { FullScreen, OverFullScreen, Custom };
enum class StatusBarStyle { Default, LightContent };
enum InterfaceOrientationMask {
    Portrait = 2,
    LandscapeLeft = 16,
    LandscapeRight = 8,
    AllButUpsideDown = 26
};

class ViewController : public QObject, public std::enable_shared_from_this<ViewController> {
    Q_OBJECT
public:
    ViewController();
    ~ViewController() override;

    /// The root view, loaded on first access.
    View* view();
    bool isViewLoaded() const { return !view_.isNull(); }
    /// Replaces the root view (in `loadView`).
    void setView(View* view);

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    NavigationItem& navigationItem() { return navigationItem_; }
    TabBarItem& tabBarItem() { return tabBarItem_; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Inert on this desktop: kept so that screens can state them.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual int supportedInterfaceOrientations() const { return Portrait; }
    virtual bool shouldAutorotate() const { return true; }

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { (void)parent; }
    virtual void didMoveToParentViewController(ViewController* parent);
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // Presentation.
    void present(const std::shared_ptr<ViewController>& controller, bool animated,
                 const std::function<void()>& completion = {});
    /// Dismisses what this controller presents, or this controller when it is presented.
    /// Does nothing (and never calls `completion`) when neither applies.
    void dismiss(bool animated, const std::function<void()>& completion = {});
    ViewController* presentedViewController() const { return presented_.get(); }
    ViewController* presentingViewController() const { return presenting_; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    /// Held weakly, as on the platform: the presenting screen keeps it.
    void setTransitioningDelegate(const std::shared_ptr<TransitioningDelegate>& delegate) {
        transitioningDelegate_ = delegate;
    }
    std::shared_ptr<TransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    /// The coordinator of the transition in progress that involves this controller.
    TransitionCoordinator* transitionCoordinator() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    /// Escape on a hardware keyboard, while this is the front screen: taps its close or
    /// cancel control (`Control::respondsToEscape`) when one is in sight; false when none is.
    virtual bool performEscape();
    /// Return on a hardware keyboard after a text input's own handling, while this is the
    /// front screen: takes the screen's default; false when it has none (the default).
    virtual bool performReturn() { return false; }
    /// The view the keyboard's focus goes to first when this screen comes to the front; none:
    /// the first of its stops (`KeyboardFocus`).
    virtual View* preferredFocusedView() { return nullptr; }

    /// The controller the user sees on top, starting from `root`: follows presented
    /// controllers, the top of navigation stacks and the selected tab.
    static ViewController* topMostVisible(ViewController* root);

    // Top and bottom layout guides: the edges of the area not covered by bars.
    LayoutGuide* topLayoutGuide();
    LayoutGuide* bottomLayoutGuide();

    /// Appearance forwarding, for containers (and the window).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return appearance_ == Appearance::Appeared; }
    bool isAppearing() const { return appearance_ == Appearance::Appearing; }

protected:
    /// The children that appear and disappear with this controller: by default those whose
    /// views are inside this controller's view.
    virtual std::vector<ViewController*> appearanceChildren() const;

private:
    /// Gives the window's keyboard focus to the front screen, after this turn of the loop.
    static void frontMayHaveChanged(Window* window);
    friend class NavigationController;
    friend class TabBarController;
    friend class PresentationTransition;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    QPointer<View> view_;
    bool loadingView_ = false;
    QString title_;
    NavigationItem navigationItem_;
    TabBarItem tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    std::weak_ptr<TransitioningDelegate> transitioningDelegate_;
    std::shared_ptr<PresentationController> presentationController_;
    QPointer<View> presentationContainer_;
    TransitionCoordinator* coordinator_ = nullptr;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    // A dismissal asked for while this controller was still being presented; it runs once the
    // presentation ends, so that what was asked on the way (an alert's choice) is not lost.
    std::function<void()> dismissalAfterPresentation_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearingAnimated_ = false;
    LayoutGuide* topGuide_ = nullptr;
    LayoutGuide* bottomGuide_ = nullptr;
};

} // namespace ui
