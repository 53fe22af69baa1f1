#include "Controllers/TabBarController/TabContentViewController.h"

#include "Controllers/TabBarController/TabBarController.h"

namespace ferrolin {

TabBarController* TabContentViewController::mainTabBarController() const {
    const auto* controller = dynamic_cast<const ui::ViewController*>(this);
    return controller ? dynamic_cast<TabBarController*>(controller->tabBarController()) : nullptr;
}

} // namespace ferrolin
