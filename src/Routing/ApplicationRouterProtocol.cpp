#include "Routing/ApplicationRouterProtocol.h"

namespace ferrolin {

bool ApplicationRouterProtocol::navigate(
    ApplicationRouterDestination destination,
    const std::optional<ApplicationRouterTypedContext>& context, bool animated) {
    return navigateWithDestination(static_cast<qint64>(destination), wireContext(context),
                                   animated);
}

// Never inlined: inlined into callers that pass no context, the copy of the context's map drew
// GCC's maybe-uninitialized warning in the sanitized build, where it cannot run.
[[gnu::noinline]] std::optional<ApplicationRouterWireContext>
ApplicationRouterProtocol::wireContext(
    const std::optional<ApplicationRouterTypedContext>& context) {
    if (!context)
        return std::nullopt;
    return context->wireContext();
}

} // namespace ferrolin
