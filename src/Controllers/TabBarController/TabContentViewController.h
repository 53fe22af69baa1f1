// What the root screens of the tabs share: the router they are given right after they are made,
// and the way to reach the app's tab bar controller from them.
#pragma once

#include "Routing/ApplicationRouterProtocol.h"

#include <memory>

namespace ferrolin {

class MainTabBar;

class TabContentViewController {
public:
    virtual ~TabContentViewController() = default;

    virtual std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const = 0;
    virtual void setApplicationRouter(std::shared_ptr<ApplicationRouterProtocol> router) = 0;

    /// The tab bar controller this screen is in, when it is the app's; none otherwise (also
    /// when the screen is no view controller).
    virtual MainTabBar* mainTabBarController() const;
};

} // namespace ferrolin
