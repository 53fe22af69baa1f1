// The small state that the app and the share extension share: the user-defaults suite of
// the application group.
//
// Every key is stored under the current environment's namespace ("<environment id>:<key>"),
// so deployments never see each other's values in the one suite. Values are archived
// objects (keyed archives), property-list values, integers and booleans, or values that
// encode themselves to a property list (an archive wrapping the binary property list).
//
// Creating the persister removes the feed keys of older releases and fills the process-wide
// table of archived class names, so every archive must be decoded after the first use of
// `shared()`. Writes are not synchronized here; a caller that needs another process to see a
// value at once calls `synchronize()`. Damaged archives read as absent values.
#pragma once

#include "Lib/PersisterError.h"

#include "platform/storage/ArchiveValue.h"
#include "platform/storage/UserDefaults.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace ferrolin {

class Persister {
public:
    /// The one persister of the process, created on first use.
    static Persister& shared();

    /// Opens the suite of the application group and cleans up after older releases. The app
    /// uses `shared()`; a new instance only shows what creation does.
    Persister();

    /// "group." followed by `bundleIdentifier` with every ".share" removed.
    static QString appGroupIdentifier(const QString& bundleIdentifier);
    const QString& appGroupID() const { return appGroupID_; }

    /// Archives `object` under `key`; returns the archive.
    QByteArray persistObject(const storage::ArchiveValue& object, const QString& key);
    /// What the archive under `key` decodes to; nothing when the key holds no archive or one
    /// that does not decode.
    std::optional<storage::ArchiveValue> data(const QString& key);

    void setObject(const QVariant& value, const QString& key);
    /// The stored value as it is, invalid when there is none.
    QVariant object(const QString& key);
    void setInteger(qint64 value, const QString& key);
    qint64 integer(const QString& key);
    void setBool(bool value, const QString& key);
    bool boolean(const QString& key);
    void removeObject(const QString& key);
    void synchronize();

    /// The last version the app ran as: a record of this installation, not of a member, so
    /// it outlives clearUserData().
    static constexpr const char* installedVersionKey = "ZRAppVersionKey";

    /// Empties the process's own defaults and the whole suite (every environment) except the
    /// installed version, and deletes every cookie of the shared cookie storage.
    void clearUserData();

    /// Stores a value that encodes itself: `T::toPropertyList()` gives a property-list value,
    /// kept as a binary property list inside a keyed archive. Returns the archive.
    /// Throws std::invalid_argument when the value is not a property-list value.
    template <typename T> QByteArray persist(const T& value, const QString& key) {
        return persistPropertyList(value.toPropertyList(), key);
    }
    /// Reads back what `persist` stored, through `T::fromPropertyList`, which throws its own
    /// error when the value has another shape. Throws PersisterError when there is no such
    /// archive.
    template <typename T> T retrieve(const QString& key) {
        return T::fromPropertyList(retrievePropertyList(key));
    }

    QByteArray persistPropertyList(const QVariant& value, const QString& key);
    /// The archive `persistPropertyList(value.toVariantMap(), key)` stores, made without the
    /// variant in between and on any thread. Throws std::invalid_argument when the object holds
    /// a null.
    static QByteArray archivedJSON(const QJsonObject& value);
    /// Stores an archive made by `archivedJSON` under `key`.
    void persistArchive(const QByteArray& archive, const QString& key);
    QVariant retrievePropertyList(const QString& key);

private:
    QString environmentDefaults(const QString& key) const;
    void removeFeedItems();
    void setUnarchiverClasses();
    void setModuleClassNames();

    QString appGroupID_;
    std::shared_ptr<storage::UserDefaults> defaults_;
};

} // namespace ferrolin
