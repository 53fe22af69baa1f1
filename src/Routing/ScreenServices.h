// What screens use of the app beyond opening other screens, handed to them with the router:
// the reachability monitor, the offline toast, the sign-out, the push pre-prompt, and the store
// and service clients. Screens built with a router that offers none (a test's) see no monitor,
// show no toast, sign nobody out, ask nothing and reach no client.
#pragma once

#include "Lib/LogoutReason.h"
#include "Routing/ScreenClients.h"

#include <functional>

namespace net {
class Reachability;
}

namespace ferrolin {

struct ScreenServices {
    /// The app's reachability monitor, or none while the app has not launched.
    std::function<const net::Reachability*()> reachability;
    /// Shows the offline toast when the monitor says the internet cannot be reached.
    std::function<void()> displayReachabilityError;
    /// The app's one way out of a session.
    std::function<void(LogoutReason)> logout;
    /// Asks about push notifications when this is the first feed after a sign-in.
    std::function<void()> pushPrePrompt;
    /// The store and the service clients.
    ScreenClients clients;

    const net::Reachability* reachabilityMonitor() const {
        return reachability ? reachability() : nullptr;
    }
    void showReachabilityError() const {
        if (displayReachabilityError)
            displayReachabilityError();
    }
    void signOut(LogoutReason reason) const {
        if (logout)
            logout(reason);
    }
    void askForPushAfterFirstLogin() const {
        if (pushPrePrompt)
            pushPrePrompt();
    }
};

} // namespace ferrolin
