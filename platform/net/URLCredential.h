// What answers an authentication challenge: a user name and password, or a server's trust.
#pragma once

#include "platform/net/ServerTrust.h"

#include <QString>
#include <optional>

namespace net {

struct URLCredential {
    /// How long the credential is kept after it answered a challenge.
    enum class Persistence { none, forSession, permanent };

    QString user;
    QString password;
    Persistence persistence = Persistence::none;
    /// Set for a credential made from a server's evaluated trust.
    std::optional<ServerTrust> serverTrust;

    static URLCredential withUser(QString user, QString password, Persistence persistence) {
        return URLCredential{std::move(user), std::move(password), persistence, std::nullopt};
    }
    static URLCredential withTrust(ServerTrust trust) {
        return URLCredential{{}, {}, Persistence::forSession, std::move(trust)};
    }

    friend bool operator==(const URLCredential&, const URLCredential&) = default;
};

} // namespace net
