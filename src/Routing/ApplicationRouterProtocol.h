// The one way screens open other screens: they name a destination and pass a small context.
//
// Callers build a typed context, in which every key fixes its value's type; it crosses the
// interface as a wire context keyed by the keys' integers, in which an empty value never
// arrives (its key is left out). A destination that cannot open in the current state returns
// false and changes nothing; there are no errors. Main thread only.
#pragma once

#include "Routing/ApplicationRouterDestination.h"
#include "Routing/ApplicationRouterTypedContext.h"
#include "Routing/ScreenServices.h"

#include <optional>

namespace ui {
class ViewController;
}

namespace ferrolin {

class ApplicationRouterProtocol {
public:
    virtual ~ApplicationRouterProtocol() = default;

    /// Opens `destination` (its raw value; one outside 0 to 34 opens nothing and gives false).
    virtual bool navigateWithDestination(qint64 destination,
                                         const std::optional<ApplicationRouterWireContext>& context,
                                         bool animated) = 0;
    /// The controller the member sees on top, or none.
    virtual ui::ViewController* topMostVisibleViewController() = 0;
    /// The tab bar presented over the root, or none.
    virtual ui::ViewController* tabBarControllerInApplicationHeirarchy() = 0;
    /// The content screen on top of the selected tab, or none.
    virtual ui::ViewController* contentViewControllerInApplicationHierarchy() = 0;
    /// What the screens this router opens use of the app; none by default.
    virtual ScreenServices screenServices() const { return {}; }
    /// The services of `router`; none without a router.
    static ScreenServices screenServicesOf(const ApplicationRouterProtocol* router) {
        return router ? router->screenServices() : ScreenServices();
    }

    /// The entry every caller uses: converts the typed context and returns the router's answer.
    bool navigate(ApplicationRouterDestination destination,
                  const std::optional<ApplicationRouterTypedContext>& context = std::nullopt,
                  bool animated = false);

    /// The wire form of `context`: absent stays absent, and a typed context whose values were
    /// all nil arrives empty.
    static std::optional<ApplicationRouterWireContext>
    wireContext(const std::optional<ApplicationRouterTypedContext>& context);
};

} // namespace ferrolin
