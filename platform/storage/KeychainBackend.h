// Where the keychain's generic-password items live.
//
// An item is addressed by a service and an account and holds bytes (the secret). Both
// deliverables reach the same items through the same backend. Secrets never appear in logs
// or error texts; only services, accounts and paths do.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace storage {

class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;

    /// Adds the item or replaces its secret. Returns whether it is stored.
    virtual bool set(const QString& service, const QString& account, const QByteArray& secret) = 0;
    /// The item's secret, or nothing when there is no such item or it cannot be read.
    virtual std::optional<QByteArray> get(const QString& service, const QString& account) = 0;
    /// Deletes the item. Returns whether it is gone (also when there was none).
    virtual bool remove(const QString& service, const QString& account) = 0;
    /// The accounts of every item of `service`, sorted.
    virtual QStringList accounts(const QString& service) = 0;
    /// Deletes every item of `service`. Returns whether they are all gone.
    virtual bool removeAll(const QString& service) = 0;

    /// Whether `name` can be a service or an account: not empty and free of control
    /// characters (which the backends keep for their own bookkeeping).
    static bool isUsableName(const QString& name);
};

} // namespace storage
