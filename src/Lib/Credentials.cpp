/*
 * Keeps an in-memory copy of the session id and cookies in front of the shared KeychainPersister.
 * The setters update memory first and write to the keychain only when there is a value.
 */
#include "Lib/Credentials.h"

#include "Lib/KeychainPersister.h"

namespace ferrolin {

Credentials::Credentials() {
    KeychainPersister& persister = KeychainPersister::sharedInstance();
    sessionId_ = persister.getSession();
    // Bytes that are not an archive of cookies give no cookies; they stay stored as they are.
    if (const auto data = persister.getCookiesData())
        ssoCookies_ = net::HTTPCookie::unarchive(*data);
}

void Credentials::setSessionId(const std::optional<QString>& sessionId) {
    sessionId_ = sessionId;
    if (sessionId_)
        KeychainPersister::sharedInstance().persistSession(*sessionId_);
}

void Credentials::setSsoCookies(const std::optional<QList<net::HTTPCookie>>& cookies) {
    ssoCookies_ = cookies;
    if (ssoCookies_)
        KeychainPersister::sharedInstance().persistCookiesData(
            net::HTTPCookie::archive(*ssoCookies_));
}

// The two setters clear memory only, so the persister's own reset is needed to stop the next
// instance from reading the old values back.
void Credentials::reset() {
    setSessionId(std::nullopt);
    setSsoCookies(std::nullopt);
    KeychainPersister::sharedInstance().reset();
}

// Going through the setter writes a found id back to the keychain; when none is found, the id in
// memory is cleared.
std::optional<QString> Credentials::sessionIdFromKeychain() {
    setSessionId(KeychainPersister::sharedInstance().getSession());
    return sessionId_;
}

} // namespace ferrolin
