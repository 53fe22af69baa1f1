// The keychain items of a signed-in member: the session id and the single-sign-on cookies.
//
// Items are addressed by a service and an account. The session service is the environment
// id, ":" and the base bundle id (the main bundle's identifier cut before its first
// ".share"), so the app and the share extension address the same items. The cookies live in
// the session service followed by ".cookies". Without a bundle identifier every write and
// deletion is skipped and every read gives nothing. Keychain failures are not reported:
// the next read sees whatever the keychain holds.
#pragma once

#include "platform/storage/KeychainBackend.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace ferrolin {

class KeychainPersister {
public:
    struct Constants {
        static constexpr const char* sessionAccountName = "sessionId";
        static constexpr const char* cookiesAccountName = "zrCookies";
        /// The account of the per-install identifier, which shares the session service.
        static constexpr const char* uniqueIdentifierAccountName = "UniqueIdentifierKey";
    };

    /// The one persister, created on first use.
    static KeychainPersister& sharedInstance();

    void persistSession(const QString& sessionId);
    std::optional<QString> getSession();
    void persistCookiesData(const QByteArray& data);
    std::optional<QByteArray> getCookiesData();
    /// Deletes the session id and the cookies. The per-install identifier is kept: it names
    /// the installation, not the member, and must outlive a sign-out.
    void reset();

    /// The keychain of the application group that this bundle belongs to.
    static std::shared_ptr<storage::KeychainBackend> keychain();
    /// The bundle identifier cut before the first ".share" (the whole identifier without one).
    static QString baseBundleIdentifier(const QString& bundleIdentifier);

private:
    KeychainPersister() = default;
    std::optional<QString> sessionService() const;
    std::optional<QString> cookiesService() const;
};

} // namespace ferrolin
