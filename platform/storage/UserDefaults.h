// A store of small property-list values by key, kept in a file that outlives the process.
//
// `standard()` is the process's own domain, named by the main bundle's identifier (else the
// application's name, else "ferrolin") and kept in
// "<data root>/Preferences/<name>.defaults". A suite is a domain that several processes of
// the user share: `suite(name)` keeps it in "<name>.defaults" in the application-group
// container of the group `name`, so the app and the share extension open the same file.
//
// Every change is written through to the file at once, under the file's lock and
// atomically (see DefaultsFile), so nothing is lost when the process ends and a writer of
// other keys in another process never undoes it. Every read first checks whether another
// process replaced the file and re-reads it if so. `synchronize()` is therefore only a
// point at which a caller may ask to see the other process's writes; it never has pending
// changes of its own to write.
//
// Values are property-list values (see PropertyListCbor). The typed getters convert between
// numbers, booleans and numeric text as the platform's defaults do, and give false, 0,
// an empty string or an empty container for a missing key or an unrelated kind.
// Instances are safe to use from several threads.
#pragma once

#include "platform/storage/DefaultsFile.h"

#include <QDateTime>
#include <QMutex>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace storage {

class UserDefaults {
public:
    /// The process's own domain.
    static UserDefaults& standard();
    /// The shared domain named `suiteName`, or null when the name cannot name a file
    /// (empty, ".", "..", or holding "/" or control characters).
    static std::shared_ptr<UserDefaults> suite(const QString& suiteName);
    /// The name of the standard domain.
    static QString standardDomainName();

    /// Empties the domain `domainName` (the standard domain's name or a suite's name) on disk,
    /// for every process. Returns whether the empty domain is stored.
    static bool removePersistentDomain(const QString& domainName);

    /// The domain's name: the suite's, or the standard domain's name as of now.
    QString domainName() const;

    /// The stored value, or an invalid QVariant when there is none.
    QVariant objectForKey(const QString& key);
    bool boolForKey(const QString& key);
    qint64 integerForKey(const QString& key);
    double doubleForKey(const QString& key);
    QString stringForKey(const QString& key);
    QByteArray dataForKey(const QString& key);
    QDateTime dateForKey(const QString& key);
    QVariantList arrayForKey(const QString& key);
    QVariantMap dictionaryForKey(const QString& key);

    /// Stores `value` under `key`; an invalid QVariant removes the key. Returns false, and
    /// stores nothing, when the value is not a property-list value or the file cannot be
    /// written.
    bool set(const QString& key, const QVariant& value);
    bool setBool(const QString& key, bool value) { return set(key, QVariant(value)); }
    bool setInteger(const QString& key, qint64 value) { return set(key, QVariant(value)); }
    bool setDouble(const QString& key, double value) { return set(key, QVariant(value)); }
    bool removeObject(const QString& key);

    /// Every stored key, sorted.
    QStringList keys();
    /// Every stored key with its value.
    QVariantMap dictionaryRepresentation();

    /// Picks up what other processes wrote. Changes made here are already on disk, so this
    /// only re-reads; it returns false when the file is damaged or unreadable.
    bool synchronize();

private:
    enum class Location { Standard, Suite };
    UserDefaults(Location location, QString domainName);

    static QString pathOf(Location location, const QString& domainName);
    static bool isUsableSuiteName(const QString& name);
    DefaultsFile& file();

    Location location_;
    QString domainName_; // empty for the standard domain
    QMutex mutex_;
    std::optional<DefaultsFile> file_;
};

} // namespace storage
