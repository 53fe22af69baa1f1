// The signed-in member's session id and single-sign-on cookies, in memory and in the keychain.
//
// Setting a value writes it through to the keychain; setting nothing changes only memory, so
// the keychain item stays until `reset()`. A new instance reads both items back.
#pragma once

#include "platform/net/HTTPCookie.h"

#include <QList>
#include <QString>

#include <optional>

namespace ferrolin {

class Credentials {
public:
    /// Fills both values from the keychain without writing them back.
    Credentials();

    const std::optional<QString>& sessionId() const { return sessionId_; }
    void setSessionId(const std::optional<QString>& sessionId);
    const std::optional<QList<net::HTTPCookie>>& ssoCookies() const { return ssoCookies_; }
    void setSsoCookies(const std::optional<QList<net::HTTPCookie>>& cookies);

    bool hasPersistedSession() const { return sessionId_.has_value(); }

    /// Forgets both values and deletes the session's keychain items.
    void reset();
    /// Reads the session id from the keychain into `sessionId` and returns it.
    std::optional<QString> sessionIdFromKeychain();

private:
    std::optional<QString> sessionId_;
    std::optional<QList<net::HTTPCookie>> ssoCookies_;
};

} // namespace ferrolin
