// Asks the member for a user name and a password on behalf of a network load. The network
// layer only asks; how and where the member is asked is the app's affair (the app sets its
// prompt at start-up, tests set their own).
#pragma once

#include "platform/net/URLCredential.h"

#include <functional>
#include <optional>

namespace ferrolin {

class CredentialPrompting {
public:
    using Answer = std::function<void(const std::optional<net::URLCredential>&)>;

    virtual ~CredentialPrompting() = default;

    /// Called on the main thread. `answer` runs once, on the main thread: with the credential
    /// entered, or with nothing when the member declines or nobody can be asked.
    virtual void askForCredential(Answer answer) = 0;
};

} // namespace ferrolin
