/*
 * Finds the app's tab bar by a cross-cast, since this type is not itself a view controller but the
 * object's full class may be; a failed cast gives null.
 */
#include "Controllers/TabBarController/TabContentViewController.h"

#include "Controllers/TabBarController/MainTabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"

namespace ferrolin {

MainTabBar* TabContentViewController::mainTabBarController() const {
    const auto* controller = dynamic_cast<const ui::ViewController*>(this);
    return controller ? dynamic_cast<MainTabBar*>(controller->tabBarController()) : nullptr;
}

} // namespace ferrolin
