// Signs the member out. The shared API clients run it with `apiFailure` when the service
// refuses the session.
//
// Today it stops the shared clients' requests (each then ends in its failure callback as
// cancelled) and resets the session cache for the reason. Emptying the stored content and
// returning to the root screen join it when their subsystems arrive.
#pragma once

#include "Lib/LogoutReason.h"

namespace ferrolin {

class ZRLogoutAction {
public:
    ZRLogoutAction() = delete;

    /// Ends the session for `reason`; reports nothing to its caller. Main thread only.
    static void logout(LogoutReason reason);
};

} // namespace ferrolin
