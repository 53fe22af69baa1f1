// The main interface: one navigation stack per tab the signed-in member has, built in code by
// the router and presented over the root.
//
// It re-reads the member's tab set whenever the program or the membership is refreshed and
// rebuilds the stacks (sliding the bar out and back in) when the number of tabs changed; it
// shows the member's unread notification count on the assistant tab; it tells the visible tab
// content when the app becomes active, goes to the background or the tab is selected; and it
// opens a deep link that waited while the full-screen video player covered it.
#pragma once

#include "API/ProgramMembershipAPI.h"
#include "Controllers/TabBarController/MainTabBar.h"
#include "Controllers/TabBarController/Tab.h"
#include "Models/Program.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TabBarController.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class TabBarController : public ui::TabBarController, public MainTabBar {
    Q_OBJECT
public:
    /// Seconds of each half of the bar's slide out and in when the tabs are rebuilt.
    static constexpr double tabBarSlideDuration = 0.25;

    explicit TabBarController(std::weak_ptr<ApplicationRouterProtocol> applicationRouter);
    ~TabBarController() override;

    const std::optional<QList<Tab>>& enabledTabs() const { return enabledTabs_; }
    bool showDefferedDeepLinkOnViewAppeared() const { return showDefferedDeepLinkOnViewAppeared_; }
    void setShowDefferedDeepLinkOnViewAppeared(bool show) {
        showDefferedDeepLinkOnViewAppeared_ = show;
    }
    void setProgramMembershipAPI(std::shared_ptr<ProgramMembershipAPIProtocol> api) {
        programMembershipAPI_ = std::move(api);
    }

    /// The top controller of the selected tab's stack, or none.
    ui::ViewController* currentTopViewController() const;

    /// Dismisses what the tab bar presents. Unlike a plain controller's, it never dismisses the
    /// tab bar itself: when nothing is presented nothing happens and `completion` never runs.
    void dismiss(bool animated, const std::function<void()>& completion = {});

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    int supportedInterfaceOrientations() const override;

    /// Re-reads the tab set and rebuilds the stacks when their number changed; `completion`
    /// runs once the rebuild is under way (or at once when none is needed).
    void reloadTabs(const std::function<void()>& completion = {});
    /// Selects `tab`; false (and nothing changes) when the member does not have it.
    bool selectTab(Tab tab);
    /// Refreshes the program, then the membership (with the assistant badge), and the channels.
    void refreshProgramData() override;
    /// Resets the unread highlights on the service when the icon shows a badge, and clears it.
    void resetUnreadHighlightsBadge() override;
    /// Builds every stack afresh and applies the bar colours.
    void setupTabs();

    void applicationDidBecomeActive();
    void applicationDidEnterBackground();

    bool shouldSelect(ui::ViewController* controller) override;
    void didSelect(ui::ViewController* controller) override;
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForTransition(ui::ViewController* from, ui::ViewController* to) override;

private:
    /// The navigation stack of `tab`, or none while its root screen is not part of the app.
    std::shared_ptr<ui::ViewController>
    makeStack(Tab tab, const std::shared_ptr<ApplicationRouterProtocol>& router,
              const std::optional<Program>& program);
    void addApplicationStateObservers();
    void updateAssistantBadge(const ProgramMembership& membership);
    /// The home tab's root screen: the home screen over the membership's feed filters.
    std::shared_ptr<ui::ViewController> makeHomeScreen() const;
    /// The assistant's landing page in its stack, with the tab's module controller.
    std::shared_ptr<ui::ViewController>
    makeAssistantStack(const std::shared_ptr<ApplicationRouterProtocol>& router,
                       const std::optional<Program>& program) const;
    std::shared_ptr<ui::ViewController> makeExploreScreen() const;
    const QList<Tab>& tabs();

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    std::optional<QList<Tab>> enabledTabs_;
    std::weak_ptr<ui::AnimatedTransitioning> lastTransitioningAnimation_;
    std::shared_ptr<ProgramMembershipAPIProtocol> programMembershipAPI_;
    bool showDefferedDeepLinkOnViewAppeared_ = false;
    std::vector<foundation::NotificationCenter::ObserverToken> observers_;
};

} // namespace ferrolin
