// The router's destinations of the member's own corner: the profile edit screen, the settings
// screen and the feedback mail.
#include "Application/ApplicationRouter.h"

#include "Application/RootViewController.h"
#include "Application/Settings/FeedbackMailAction.h"
#include "Application/Settings/SettingsViewController.h"
#include "Application/SideMenuViewController.h"
#include "Application/TabBarController.h"
#include "Controllers/ProfileEdit/ProfileEditViewController.h"
#include "Extensions/BoundToContext.h"
#include "Lib/SessionCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuNavigationController.h"

namespace ferrolin {

// The presenter depends on what covers the snapshot's screen. If the side menu does, it is
// dismissed first and `show` runs from the completion with the screen under it; otherwise `show`
// runs at once with the top of the presentation chain. The snapshot must hold a presented screen
// or a root, since `over` is used without a null test.
void ApplicationRouter::afterSideMenu(
    const Snapshot& snapshot, const std::function<void(ui::ViewController* presenter)>& show) {
    ui::ViewController* const over = snapshot.presented ? snapshot.presented : snapshot.root;
    ui::ViewController* const covering = over->presentedViewController();
    const bool isMenu = dynamic_cast<ui::SideMenuNavigationController*>(covering) ||
                        dynamic_cast<SideMenuViewController*>(covering);
    if (isMenu) {
        // `show` is a reference parameter, so it is copied into the callback, which may run after
        // this method has returned.
        covering->dismiss(true, boundTo(over, [over, show] { show(over); }));
        return;
    }
    // If the tab bar presents A and A presents B, the walk ends at B, the one screen in the chain
    // that presents nothing itself.
    ui::ViewController* top = over;
    while (top->presentedViewController())
        top = top->presentedViewController();
    show(top);
}

bool ApplicationRouter::showProfileEdit(const Snapshot& snapshot, const Context& context,
                                        bool animated) {
    const std::optional<ProfileModel> profile =
        context.get(ApplicationRouterContextKey::profileModel);
    if (!profile || !snapshot.tabBar)
        return false;
    // The screen that asks (the member's profile) hears how the edit ended.
    std::weak_ptr<ProfileEditViewControllerDelegate> delegate;
    // Looked up before the edit screen is presented, because afterwards that screen could itself
    // be the topmost one. A top screen that is no such delegate leaves the pointer empty, and the
    // edit still opens.
    if (ui::ViewController* top = topMostVisibleViewController())
        delegate =
            std::dynamic_pointer_cast<ProfileEditViewControllerDelegate>(top->shared_from_this());
    auto screen =
        ProfileEditViewController::make(*profile, delegate, screenServices().clients.profiles);
    ui::ViewController* presenter = snapshot.tabBar;
    while (presenter->presentedViewController())
        presenter = presenter->presentedViewController();
    presenter->present(std::make_shared<ui::NavigationController>(screen), animated);
    return true;
}

bool ApplicationRouter::showSettings(const Snapshot& snapshot, bool animated) {
    if (!snapshot.tabBar)
        return false;
    auto settings = std::make_shared<SettingsViewController>();
    settings->setApplicationRouter(shared_from_this());
    auto navigation = std::make_shared<ui::NavigationController>(settings);
    navigation->navigationBar()->setTranslucent(false);
    // The callback owns the navigation controller, which keeps the settings alive while the menu
    // is still closing. True is therefore returned possibly before anything is presented.
    afterSideMenu(snapshot, [navigation, animated](ui::ViewController* presenter) {
        presenter->present(navigation, animated);
    });
    return true;
}

bool ApplicationRouter::sendFeedback(const Snapshot& snapshot) {
    // Only the ordering of afterSideMenu() matters here: the mail action ignores the presenter,
    // but starts after an open menu has been dismissed.
    afterSideMenu(snapshot, [](ui::ViewController*) { FeedbackMailAction().perform(); });
    return true;
}

} // namespace ferrolin
