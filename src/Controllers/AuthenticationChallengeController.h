// The alert that asks the member for a user name and a password when a page or a request
// meets an HTTP authentication challenge. "OK" hands the caller a credential made of the two
// fields (kept for this use only); "Cancel" hands nothing. Nothing is validated: empty fields
// give a credential of empty texts. Given the host that asks, the message names it on a line of
// its own, so that the member knows whom the password goes to.
#pragma once

#include "platform/net/URLCredential.h"
#include "platform/ui/AlertController.h"

#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class AuthenticationChallengeController : public ui::AlertController {
public:
    using AuthenticationHandler = std::function<void(const std::optional<net::URLCredential>&)>;

    /// The prompt, ready to present; `authenticationHandler` runs on the main thread once per
    /// choice, after the alert is dismissed.
    static std::shared_ptr<AuthenticationChallengeController>
    make(AuthenticationHandler authenticationHandler, const QString& host = QString());

    /// An alert without a handler: either choice does nothing.
    explicit AuthenticationChallengeController(const QString& host = QString());

    const AuthenticationHandler& authenticationHandler() const { return authenticationHandler_; }

private:
    void configureAlert();
    std::optional<net::URLCredential> enteredCredential();

    AuthenticationHandler authenticationHandler_;
};

} // namespace ferrolin
