// Shows one of several controllers (usually navigation stacks), chosen with the tab bar at
// the bottom. The bar hides while the top controller of the selected stack was pushed with
// `hidesBottomBarWhenPushed`.
//
// Subclasses decide about selections by overriding `shouldSelect` (a tap on the selected tab
// comes here too, which is where re-selection is noticed), hear about them in `didSelect`,
// and may return an animator for the switch from `animationControllerForTransition`.
#pragma once

#include "platform/ui/TabBar.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/ViewController.h"

namespace ui {

class TabBarController : public ViewController {
    Q_OBJECT
public:
    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    int selectedIndex() const { return selectedIndex_; }
    /// Selects a tab without asking `shouldSelect` (as the platform does for code).
    void setSelectedIndex(int index);
    ViewController* selectedViewController() const;
    TabBar* tabBar();
    /// Hides or shows the bar by the selected stack's top controller.
    void updateTabBarVisibility();

    /// A tap on a tab: asks `shouldSelect`, switches and tells `didSelect`.
    void tabTapped(int index);

    virtual bool shouldSelect(ViewController* controller) {
        (void)controller;
        return true;
    }
    virtual void didSelect(ViewController* controller) { (void)controller; }
    virtual std::shared_ptr<AnimatedTransitioning>
    animationControllerForTransition(ViewController* from, ViewController* to) {
        (void)from, (void)to;
        return nullptr;
    }

    void loadView() override;
    void viewWillLayoutSubviews() override;

protected:
    std::vector<ViewController*> appearanceChildren() const override;

private:
    void show(int index, bool viaTap);
    QRectF contentFrame() const;

    TabBar* tabBar_ = nullptr;
    int selectedIndex_ = -1;
    bool barHidden_ = false;
};

} // namespace ui
