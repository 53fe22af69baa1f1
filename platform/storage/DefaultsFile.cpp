/*
 * Keeps one user-defaults domain in a file and caches the last version seen in memory. Reads
 * compare the file's signature with the cached one and parse the file again only when they differ.
 * Changes take the lock file, read the file afresh, apply the caller's function and replace the
 * file, then refresh the cache. The cache, its signature and the damaged flag describe the same
 * version of the file and must be updated together.
 */
#include "platform/storage/DefaultsFile.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/PropertyListCbor.h"
#include "platform/storage/StorageLog.h"

#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QLockFile>
#include <sys/stat.h>

namespace storage {

namespace {

constexpr char fileMagic[] = "ferrodef";
// Leaves out the terminating zero that sizeof counts: 9 - 1 = 8 bytes.
constexpr qsizetype magicLength = sizeof(fileMagic) - 1;
constexpr qint64 formatVersion = 1;
constexpr int lockTimeoutMs = 10000;
constexpr QFileDevice::Permissions fileMode = AtomicFile::ownerOnlyFile;

} // namespace

DefaultsFile::DefaultsFile(QString path) : path_(std::move(path)) {}

QByteArray DefaultsFile::encode(const QVariantMap& values) {
    QCborMap root;
    root.insert(QStringLiteral("version"), formatVersion);
    root.insert(QStringLiteral("values"), PropertyListCbor::toCbor(QVariant(values)));
    return QByteArray(fileMagic, magicLength) + QCborValue(root).toCbor();
}

std::optional<QVariantMap> DefaultsFile::decode(const QByteArray& bytes) {
    // A file of zero length counts as an empty domain, not as damage, so no warning or copy is
    // made for it.
    if (bytes.isEmpty())
        return QVariantMap();
    if (!bytes.startsWith(QByteArray(fileMagic, magicLength)))
        return std::nullopt;
    QCborParserError error;
    const QCborValue root = QCborValue::fromCbor(bytes.mid(magicLength), &error);
    if (error.error != QCborError::NoError || !root.isMap())
        return std::nullopt;
    const QCborMap map = root.toMap();
    // The version must be an integer: a double of any size would not convert safely.
    const QCborValue version = map.value(QStringLiteral("version"));
    if (!version.isInteger() || version.toInteger() != formatVersion)
        return std::nullopt;
    const std::optional<QVariant> values =
        PropertyListCbor::fromCbor(map.value(QStringLiteral("values")));
    // Without the type check, toMap() would turn a value of another type, such as a string, into
    // an empty map, and the damage would go unnoticed.
    if (!values || values->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return values->toMap();
}

namespace {

// A template because Signature is a private type of DefaultsFile that this free function cannot
// name; the member functions pass it in.
template <typename Signature> Signature signatureOf(const struct stat& status) {
    Signature signature;
    signature.exists = true;
    signature.device = quint64(status.st_dev);
    signature.inode = quint64(status.st_ino);
    signature.size = qint64(status.st_size);
    // Seconds are widened to 64 bits before they are multiplied: 2 s and 5 ns give 2000000005.
    signature.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    signature.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return signature;
}

} // namespace

DefaultsFile::Signature DefaultsFile::currentSignature() const {
    struct stat status {};
    // When stat fails, the result is the default signature with exists = false. read() reports the
    // same one when it cannot open the file, so a missing file is cached like any other version.
    if (::stat(QFile::encodeName(path_).constData(), &status) != 0)
        return {};
    return signatureOf<Signature>(status);
}

DefaultsFile::Contents DefaultsFile::read() const {
    Contents contents;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        // An empty map, not an empty optional: a missing file is an empty domain and must not be
        // treated as damaged.
        contents.values = QVariantMap();
        return contents;
    }
    // The identity comes from the open file, so it always belongs to the bytes read.
    struct stat status {};
    if (::fstat(file.handle(), &status) == 0)
        contents.signature = signatureOf<Signature>(status);
    contents.bytes = file.readAll();
    contents.values = decode(contents.bytes);
    return contents;
}

void DefaultsFile::warnDamagedOnce(const Signature& signature) {
    // Remembers only the last damaged version, so repeated reads of it stay quiet while a
    // different damaged version warns again.
    if (reportedDamage_ == signature)
        return;
    reportedDamage_ = signature;
    qCWarning(storageLog,
              "The user-defaults file %s is damaged; it reads as empty until it is written again",
              qPrintable(path_));
}

QVariantMap DefaultsFile::values() {
    const Signature now = currentSignature();
    // An empty optional equals no signature, so the first call always reads the file.
    if (cachedSignature_ == now)
        return cache_;
    Contents contents = read();
    damaged_ = !contents.values;
    if (damaged_)
        warnDamagedOnce(contents.signature);
    cache_ = contents.values.value_or(QVariantMap());
    // Stores the signature taken from the opened file, not `now`: the file may have been replaced
    // between the two, and the cache must be paired with the version it came from.
    cachedSignature_ = contents.signature;
    return cache_;
}

bool DefaultsFile::update(const std::function<void(QVariantMap&)>& change) {
    // The file still holds what was last read or written here: a change that leaves those
    // values as they are needs neither the lock nor a write (as if it had run just before
    // whatever another process writes next).
    if (cachedSignature_ && !damaged_ && *cachedSignature_ == currentSignature()) {
        QVariantMap values = cache_;
        // Runs on a copy, so cache_ is untouched. If the values do change, `change` runs a second
        // time below on the freshly read ones, so it must tolerate two calls and have no other
        // side effects.
        change(values);
        if (values == cache_)
            return true;
    }
    // Held until the function returns, when the destructor releases it, so the read, the change
    // and the write form one step for every process that uses this lock.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs)) {
        qCWarning(storageLog,
                  "Cannot lock the user-defaults file %s (error %d); the change is not stored",
                  qPrintable(path_), int(lock.error()));
        return false;
    }
    // Reads again under the lock, since another process may have written after the check above.
    // Starting from the cache could drop its change.
    Contents contents = read();
    if (!contents.values) {
        warnDamagedOnce(contents.signature);
        const QString keptAs = path_ + QStringLiteral(".corrupt");
        // The copy must succeed before the write below replaces the only other instance of these
        // bytes.
        const QString error = AtomicFile::write(keptAs, contents.bytes, fileMode);
        if (!error.isEmpty()) {
            qCWarning(storageLog,
                      "Cannot keep the damaged user-defaults file (%s); the change is not stored",
                      qPrintable(error));
            return false;
        }
        qCWarning(storageLog, "The damaged user-defaults file was kept as %s", qPrintable(keptAs));
    }
    QVariantMap values = contents.values.value_or(QVariantMap());
    const QVariantMap before = values;
    change(values);
    // Skips the write only for a readable file. A damaged one is rewritten even when `change` does
    // nothing, which is what repairs it.
    if (contents.values && values == before) {
        damaged_ = false;
        cache_ = values;
        cachedSignature_ = contents.signature;
        return true;
    }
    const QString error = AtomicFile::write(path_, encode(values), fileMode);
    if (!error.isEmpty()) {
        qCWarning(storageLog, "User defaults: %s", qPrintable(error));
        return false;
    }
    // Still under the lock: the file on disk is exactly what was just written.
    damaged_ = false;
    cache_ = values;
    // The write gave the file a new inode, so its signature is taken afresh; with the old one the
    // next values() would parse the file again.
    cachedSignature_ = currentSignature();
    return true;
}

} // namespace storage
