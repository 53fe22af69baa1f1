// The keychain in the desktop's Secret Service (the keyring), through QtKeychain.
//
// Each item is a keyring entry of the service with the account as its key. The Secret
// Service interface that QtKeychain offers cannot list the entries of a service, so the
// accounts of each service are also kept, as text, in one more entry of that service whose
// account is reserved (it holds a control character, which no usable account name has).
// Changes of that list are serialized between processes by a lock file in the
// application-group container; it holds no secret.
//
// QtKeychain works asynchronously; each call here waits for its answer in a local event
// loop, so callers see a plain synchronous interface. Use only when isAvailable().
#pragma once

#include "platform/storage/KeychainBackend.h"

#include <functional>

namespace storage {

class SecretServiceKeychain : public KeychainBackend {
public:
    /// Whether this build has QtKeychain and a Secret Service answers on the session bus.
    static bool isAvailable();

    /// Uses the lock file "<application-group container>/keychain-accounts.lock".
    explicit SecretServiceKeychain(QString groupIdentifier);

    bool set(const QString& service, const QString& account, const QByteArray& secret) override;
    std::optional<QByteArray> get(const QString& service, const QString& account) override;
    bool remove(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;
    bool removeAll(const QString& service) override;

private:
    enum class Outcome { Done, NotFound, Failed };
    [[nodiscard]] Outcome write(const QString& service, const QString& account,
                                const QByteArray& secret);
    [[nodiscard]] Outcome read(const QString& service, const QString& account, QByteArray* secret);
    [[nodiscard]] Outcome erase(const QString& service, const QString& account);
    [[nodiscard]] bool changeAccounts(const QString& service,
                                      const std::function<void(QStringList&)>& change);

    QString groupIdentifier_;
};

} // namespace storage
