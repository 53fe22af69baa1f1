/*
 * Stores secrets by service and account in one file for an application group. No items are cached:
 * each lookup reads and decodes the whole file, without the lock, since writers replace it by
 * rename and a reader gets one complete version. Changes go through update(), which locks, reads
 * afresh, applies a function to the items and writes them all back. Damage is told apart from
 * emptiness by an empty optional, and this decides whether the old bytes are copied aside before a
 * write.
 */
#include "platform/storage/FileKeychain.h"

#include "platform/foundation/FileLocations.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageLog.h"

#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QLockFile>

namespace storage {

namespace {

constexpr char keychainMagic[] = "ferrokey";
// The array also holds a terminating zero, which is not part of the file: 9 - 1 = 8 bytes.
constexpr qsizetype keychainMagicLength = sizeof(keychainMagic) - 1;
constexpr qint64 keychainFormatVersion = 1;
constexpr QFileDevice::Permissions keychainFileMode = AtomicFile::ownerOnlyFile;
constexpr QFileDevice::Permissions folderMode = AtomicFile::ownerOnlyFolder;
constexpr int keychainLockTimeoutMs = 10000;

} // namespace

FileKeychain::FileKeychain(QString groupIdentifier)
    : groupIdentifier_(std::move(groupIdentifier)) {}

QString FileKeychain::folderPath() const {
    return foundation::FileLocations::applicationGroupContainer(groupIdentifier_) +
           QStringLiteral("/Keychain");
}

QString FileKeychain::filePath() const {
    return folderPath() + QStringLiteral("/secrets");
}

QByteArray FileKeychain::encode(const Items& items) {
    QCborMap services;
    for (auto service = items.cbegin(); service != items.cend(); ++service) {
        // Taking away a service's last account leaves an empty inner map behind; it is dropped
        // here, so such services do not pile up in the file.
        if (service.value().isEmpty())
            continue;
        QCborMap accounts;
        for (auto account = service.value().cbegin(); account != service.value().cend(); ++account)
            accounts.insert(account.key(), account.value());
        services.insert(service.key(), accounts);
    }
    QCborMap root;
    root.insert(QStringLiteral("version"), keychainFormatVersion);
    root.insert(QStringLiteral("items"), services);
    return QByteArray(keychainMagic, keychainMagicLength) + QCborValue(root).toCbor();
}

std::optional<FileKeychain::Items> FileKeychain::decode(const QByteArray& bytes) {
    // A zero-length file is an empty keychain rather than a damaged one.
    if (bytes.isEmpty())
        return Items();
    if (!bytes.startsWith(QByteArray(keychainMagic, keychainMagicLength)))
        return std::nullopt;
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes.mid(keychainMagicLength), &error);
    // A half-read value must not be looked into: Qt's maps of a failed parse are unsafe to read.
    if (error.error != QCborError::NoError || !root.isMap())
        return std::nullopt;
    const QCborMap map = root.toMap();
    // The version must be an integer: a double of any size would not convert safely.
    const QCborValue version = map.value(QStringLiteral("version"));
    const QCborValue items = map.value(QStringLiteral("items"));
    // A missing "items" key gives an undefined value, which is not a map, so it counts as damage
    // too.
    if (!version.isInteger() || version.toInteger() != keychainFormatVersion || !items.isMap())
        return std::nullopt;
    Items decoded;
    const QCborMap services = items.toMap();
    for (auto service = services.constBegin(); service != services.constEnd(); ++service) {
        // One malformed entry rejects the whole file. If it were skipped instead, the next
        // update() would write back the remaining items and lose the entry without keeping a copy.
        if (!service.key().isString() || !service.value().isMap())
            return std::nullopt;
        const QCborMap accounts = service.value().toMap();
        for (auto account = accounts.constBegin(); account != accounts.constEnd(); ++account) {
            if (!account.key().isString() || !account.value().isByteArray())
                return std::nullopt;
            // The service is created with its first account, so a stored service without accounts
            // does not appear in the result.
            decoded[service.key().toString()][account.key().toString()] =
                account.value().toByteArray();
        }
    }
    return decoded;
}

std::optional<FileKeychain::Items> FileKeychain::read(QByteArray* bytes) const {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return Items();
    const QByteArray contents = file.readAll();
    // Handed out before decoding, because update() needs the raw bytes exactly when decoding
    // fails.
    if (bytes)
        *bytes = contents;
    std::optional<Items> items = decode(contents);
    if (!items)
        qCWarning(storageLog, "The keychain file %s is damaged; it reads as empty",
                  qPrintable(filePath()));
    return items;
}

bool FileKeychain::update(const std::function<void(Items&)>& change) {
    // The folder has to come first: the lock file, the temporary file and the secrets file are all
    // created in it.
    if (!AtomicFile::ensureFolder(folderPath(), folderMode)) {
        qCWarning(storageLog, "Cannot create the keychain folder %s", qPrintable(folderPath()));
        return false;
    }
    // The destructor releases the lock on every return path, so it covers the whole read, change
    // and write.
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    if (!lock.tryLock(keychainLockTimeoutMs)) {
        qCWarning(storageLog, "Cannot lock the keychain file %s; nothing is changed",
                  qPrintable(filePath()));
        return false;
    }
    QByteArray bytes;
    // Read under the lock, so that items stored by another process since an earlier read are
    // carried over into the file written below.
    std::optional<Items> items = read(&bytes);
    if (!items) {
        // If the copy cannot be made, the update stops here and the damaged file stays where it
        // is.
        const QString error =
            AtomicFile::write(filePath() + QStringLiteral(".corrupt"), bytes, keychainFileMode);
        if (!error.isEmpty()) {
            qCWarning(storageLog, "Cannot keep the damaged keychain file (%s); nothing is changed",
                      qPrintable(error));
            return false;
        }
        // After damage the change starts from no items, so the new file holds only what `change`
        // puts in.
        items = Items();
    }
    change(*items);
    const QByteArray contents = encode(*items);
    const QString error = AtomicFile::write(filePath(), contents, keychainFileMode);
    if (!error.isEmpty()) {
        qCWarning(storageLog, "Keychain: %s", qPrintable(error));
        return false;
    }
    return true;
}

bool FileKeychain::set(const QString& service, const QString& account, const QByteArray& secret) {
    // Names are checked before the file or its folder is touched, so a refused name leaves no
    // trace on disk.
    if (!isUsableName(service) || !isUsableName(account))
        return false;
    // Creates the service when needed and replaces an existing secret of the same account.
    return update([&](Items& items) { items[service][account] = secret; });
}

std::optional<QByteArray> FileKeychain::get(const QString& service, const QString& account) {
    const std::optional<Items> items = read();
    // value() gives an empty map for an unknown service. Testing with contains() keeps a stored
    // secret of zero bytes distinct from a missing one.
    if (!items || !items->value(service).contains(account))
        return std::nullopt;
    return items->value(service).value(account);
}

bool FileKeychain::remove(const QString& service, const QString& account) {
    const std::optional<Items> items = read();
    // Removing what is not there succeeds without a lock or a write. A damaged file does not take
    // this shortcut: it goes on to update(), which keeps a copy and writes a new file.
    if (items && !items->value(service).contains(account))
        return true;
    // If another process removed the service in the meantime, the index operator adds an empty
    // one, which encode() leaves out again.
    return update([&](Items& stored) { stored[service].remove(account); });
}

QStringList FileKeychain::accounts(const QString& service) {
    // Names come back in ascending order, as QMap sorts its keys. An unknown service and a damaged
    // file both give an empty list.
    return read().value_or(Items()).value(service).keys();
}

bool FileKeychain::removeAll(const QString& service) {
    const std::optional<Items> items = read();
    // The same shortcut as in remove(), for the whole service; a damaged file again goes through
    // update().
    if (items && !items->contains(service))
        return true;
    return update([&](Items& stored) { stored.remove(service); });
}

} // namespace storage
