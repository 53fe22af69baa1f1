// The one way out of a session. The shared API clients run it with `apiFailure` when the
// service refuses the session, the settings with `userAction`, a program switch with
// `switchToNewProgram`.
//
// In this order: stops the shared clients' requests (each then ends in its failure callback as
// cancelled), tells the service that a biometrically protected session is no longer protected,
// clears the icon badge, resets the session cache for the reason, resets the unviewed counters,
// reports "UserLogOut:success", empties the assistant's in-memory store, then the object
// database. A program switch stops there;
// a sign-out by the member also clears the shared user data and cookies; both a sign-out and a
// refused session then remove the program's branding images and return the app to its root
// screen (the app sets how at launch; the share extension has no root to return to).
#pragma once

#include "Lib/LogoutReason.h"

#include <functional>

namespace ui {
class ViewController;
}

namespace ferrolin {

class ZRLogoutAction {
public:
    ZRLogoutAction() = delete;

    /// Ends the session for `reason`; reports nothing to its caller. Main thread only.
    static void logout(LogoutReason reason);
    /// How the app returns to its root screen after a sign-out; none by default.
    static void setShowRoot(std::function<void()> showRoot);
    /// Asks "Are you sure?" with Cancel and (preferred) Sign Out over `presenter`.
    static void confirmLogout(ui::ViewController* presenter, std::function<void()> confirm,
                              std::function<void()> cancel);
};

} // namespace ferrolin
