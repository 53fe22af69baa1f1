// The file behind one user-defaults domain, shared by every process of the user.
//
// Format: the 8 bytes "ferrodef", then one CBOR map {"version": 1, "values": {key: value}}
// whose values are property-list values (see PropertyListCbor). The file is owner-only (0600).
//
// Guarantees:
// - Every change is a read-modify-write of the freshest file under an exclusive lock file
//   ("<path>.lock"), written atomically (AtomicFile). Two processes that change different
//   keys at the same time therefore both keep their change.
// - A reader sees the last complete write: `values()` re-reads the file whenever its
//   identity (device, inode, size, modification and change times) differs from what was
//   read last, and every write replaces the inode.
// - A damaged file reads as an empty domain with one warning per damaged version. Before a
//   change replaces a damaged file, its bytes are kept in "<path>.corrupt"; when they cannot
//   be kept, the change is refused.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace storage {

class DefaultsFile {
public:
    explicit DefaultsFile(QString path);

    const QString& path() const { return path_; }

    /// The domain as stored now.
    QVariantMap values();
    /// Whether the last read found the file damaged.
    bool isDamaged() const { return damaged_; }

    /// Applies `change` to the stored domain under the lock and writes the result. Returns
    /// whether the change is on disk.
    bool update(const std::function<void(QVariantMap&)>& change);

    /// The bytes of a file holding `values`.
    static QByteArray encode(const QVariantMap& values);
    /// The values of a file's bytes, or nothing when they are not a valid defaults file.
    /// Empty bytes are an empty domain.
    static std::optional<QVariantMap> decode(const QByteArray& bytes);

private:
    struct Signature {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        bool operator==(const Signature&) const = default;
    };
    struct Contents {
        Signature signature;
        QByteArray bytes;
        std::optional<QVariantMap> values; // nothing when the bytes are damaged
    };

    Contents read() const;
    Signature currentSignature() const;
    void warnDamagedOnce(const Signature& signature);

    QString path_;
    QVariantMap cache_;
    std::optional<Signature> cachedSignature_;
    std::optional<Signature> reportedDamage_;
    bool damaged_ = false;
};

} // namespace storage
