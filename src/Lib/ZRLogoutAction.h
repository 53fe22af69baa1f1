// Signs the member out. The shared API clients run it with `apiFailure` when the service
// refuses the session.
//
// It stops the shared clients' requests (each then ends in its failure callback as cancelled),
// resets the session cache for the reason and, when the member signed out or the service
// refused the session, returns the app to its root screen (the app sets how at launch; the
// share extension has no root to return to). Emptying the stored content joins it when its
// subsystem arrives.
#pragma once

#include "Lib/LogoutReason.h"

#include <functional>

namespace ferrolin {

class ZRLogoutAction {
public:
    ZRLogoutAction() = delete;

    /// Ends the session for `reason`; reports nothing to its caller. Main thread only.
    static void logout(LogoutReason reason);
    /// How the app returns to its root screen after a sign-out; none by default.
    static void setShowRoot(std::function<void()> showRoot);
};

} // namespace ferrolin
