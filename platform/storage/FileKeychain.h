// The keychain as an owner-only file, for desktops without a Secret Service.
//
// Items live in "<application-group container>/Keychain/secrets". The folder is created
// with mode 0700 and the file only ever exists with mode 0600: each write goes to a fresh
// temporary file that is made owner-only before anything is written to it and is renamed into
// place (AtomicFile), under the lock file "secrets.lock" and as a read-modify-write of the
// freshest file, so the app and the share extension never lose each other's items.
//
// The secrets are not encrypted: a key would have to be stored beside them with the same
// protection, which would add nothing to the file's owner-only mode. Anyone who can read the
// user's files can read them, as with any unlocked keyring.
//
// Format: the 8 bytes "ferrokey", then one CBOR map
//   {"version": 1, "items": {service: {account: secret (byte string)}}}.
// A damaged file reads as empty (one warning naming the path); before a write replaces it,
// its bytes are kept as "secrets.corrupt" with the same mode.
#pragma once

#include "platform/storage/KeychainBackend.h"

#include <QMap>

namespace storage {

class FileKeychain : public KeychainBackend {
public:
    /// The keychain of the application group `groupIdentifier`.
    explicit FileKeychain(QString groupIdentifier);

    using Items = QMap<QString, QMap<QString, QByteArray>>; // service -> account -> secret

    /// The secrets file, for tests and diagnostics.
    QString filePath() const;

    /// The file's bytes for `items`.
    static QByteArray encode(const Items& items);
    /// The items of a file's bytes (none for empty bytes); nothing when they are damaged.
    static std::optional<Items> decode(const QByteArray& bytes);

    bool set(const QString& service, const QString& account, const QByteArray& secret) override;
    std::optional<QByteArray> get(const QString& service, const QString& account) override;
    bool remove(const QString& service, const QString& account) override;
    QStringList accounts(const QString& service) override;
    bool removeAll(const QString& service) override;

private:
    QString folderPath() const;
    /// The stored items; nothing when the file is damaged.
    std::optional<Items> read(QByteArray* bytes = nullptr) const;
    [[nodiscard]] bool update(const std::function<void(Items&)>& change);

    QString groupIdentifier_;
};

} // namespace storage
