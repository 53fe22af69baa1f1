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
    bool isViewLoaded() const { return !m_view.isNull(); }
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

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    NavigationItem& navigationItem() { return m_navigationItem; }
    TabBarItem& tabBarItem() { return m_tabBarItem; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // Inert on this desktop: kept so that screens can state them.
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual int supportedInterfaceOrientations() const { return Portrait; }
    virtual bool shouldAutorotate() const { return true; }

    // Containment.
    ViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return m_children;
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
    ViewController* presentedViewController() const { return m_presented.get(); }
    ViewController* presentingViewController() const { return m_presenting; }
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    /// Held weakly, as on the platform: the presenting screen keeps it.
    void setTransitioningDelegate(const std::shared_ptr<TransitioningDelegate>& delegate) {
        m_transitioningDelegate = delegate;
    }
    std::shared_ptr<TransitioningDelegate> transitioningDelegate() const {
        return m_transitioningDelegate.lock();
    }
    /// The coordinator of the transition in progress that involves this controller.
    TransitionCoordinator* transitionCoordinator() const;
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }

    /// The controller the user sees on top, starting from `root`: follows presented
    /// controllers, the top of navigation stacks and the selected tab.
    static ViewController* topMostVisible(ViewController* root);

    // Top and bottom layout guides: the edges of the area not covered by bars.
    LayoutGuide* topLayoutGuide();
    LayoutGuide* bottomLayoutGuide();

    /// Appearance forwarding, for containers (and the window).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppeared() const { return m_appearance == Appearance::Appeared; }

protected:
    /// The children that appear and disappear with this controller: by default those whose
    /// views are inside this controller's view.
    virtual std::vector<ViewController*> appearanceChildren() const;

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class PresentationTransition;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    QPointer<View> m_view;
    bool m_loadingView = false;
    QString m_title;
    NavigationItem m_navigationItem;
    TabBarItem m_tabBarItem;
    bool m_hidesBottomBarWhenPushed = false;
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    ViewController* m_presenting = nullptr;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::FullScreen;
    std::weak_ptr<TransitioningDelegate> m_transitioningDelegate;
    std::shared_ptr<PresentationController> m_presentationController;
    QPointer<View> m_presentationContainer;
    TransitionCoordinator* m_coordinator = nullptr;
    bool m_beingPresented = false;
    bool m_beingDismissed = false;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_appearingAnimated = false;
    LayoutGuide* m_topGuide = nullptr;
    LayoutGuide* m_bottomGuide = nullptr;
};

} // namespace ui
