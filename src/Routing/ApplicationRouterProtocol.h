// The one way screens open other screens: they name a destination and pass a small context.
//
// Callers build a typed context, a list of (key, value) pairs in which a value may be empty;
// it crosses the interface as a wire context keyed by the keys' integers, in which an empty
// value never arrives (its key is left out). A destination that cannot open in the current
// state returns false and changes nothing; there are no errors. Main thread only.
#pragma once

#include "Routing/ApplicationRouterContextKey.h"
#include "Routing/ApplicationRouterDestination.h"

#include <any>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ui {
class ViewController;
}

namespace ferrolin {

/// What callers build: an empty std::any stands for a nil value.
using ApplicationRouterTypedContext = std::vector<std::pair<ApplicationRouterContextKey, std::any>>;
/// What crosses the interface: key raw values to values, none of them empty.
using ApplicationRouterWireContext = std::map<qint64, std::any>;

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

    /// The entry every caller uses: converts the typed context and returns the router's answer.
    bool navigate(ApplicationRouterDestination destination,
                  const std::optional<ApplicationRouterTypedContext>& context = std::nullopt,
                  bool animated = false) {
        return navigateWithDestination(static_cast<qint64>(destination), wireContext(context),
                                       animated);
    }

    /// The wire form of `context`: absent stays absent; a nil value removes its key.
    static std::optional<ApplicationRouterWireContext>
    wireContext(const std::optional<ApplicationRouterTypedContext>& context) {
        if (!context)
            return std::nullopt;
        ApplicationRouterWireContext wire;
        for (const auto& [key, value] : *context) {
            if (value.has_value())
                wire[static_cast<qint64>(key)] = value;
            else
                wire.erase(static_cast<qint64>(key));
        }
        return wire;
    }
};

} // namespace ferrolin
