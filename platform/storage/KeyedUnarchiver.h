// Reads a keyed archive back into archive values, objects made by their registered classes.
//
// `unarchive` checks every byte it is given: damaged, truncated, hostile or too deeply
// nested input, an unknown class name or an object its class refuses all give no value and
// an ArchiveError; nothing here stops the program. Objects are decoded inside out, so that a
// class's factory receives its values with nested objects already made. A factory reads them
// through the KeyedUnarchiver it is handed.
#pragma once

#include "platform/storage/ArchiveClassRegistry.h"
#include "platform/storage/ArchiveError.h"
#include "platform/storage/ArchiveValue.h"

#include <QByteArray>
#include <optional>

namespace storage {

class KeyedUnarchiver {
public:
    /// The root value of the archive `bytes`, or nothing (and `error` filled in when given).
    static std::optional<ArchiveValue>
    unarchive(const QByteArray& bytes, ArchiveError* error = nullptr,
              const ArchiveClassRegistry& registry = ArchiveClassRegistry::shared());

    /// The class name the object was archived under (before aliases were applied).
    const QString& archivedClassName() const { return archivedClassName_; }
    /// Every value of the object, by key.
    const ArchiveValue::Entries& values() const { return values_; }

    bool containsValue(const QString& key) const { return values_.count(key) != 0; }
    /// The value under `key`; null when there is none.
    ArchiveValue decodeValue(const QString& key) const;
    bool decodeBool(const QString& key) const { return decodeValue(key).toBool(); }
    qint64 decodeInteger(const QString& key) const { return decodeValue(key).toInteger(); }
    double decodeDouble(const QString& key) const { return decodeValue(key).toDouble(); }
    QString decodeString(const QString& key) const { return decodeValue(key).toString(); }
    QByteArray decodeData(const QString& key) const { return decodeValue(key).toData(); }
    QDateTime decodeDate(const QString& key) const { return decodeValue(key).toDate(); }
    /// The object under `key` when it is a `T`, else null.
    template <typename T> std::shared_ptr<const T> decodeObject(const QString& key) const {
        return decodeValue(key).objectAs<T>();
    }

private:
    KeyedUnarchiver(QString archivedClassName, ArchiveValue::Entries values)
        : archivedClassName_(std::move(archivedClassName)), values_(std::move(values)) {}

    friend class KeyedArchiveReader;

    QString archivedClassName_;
    ArchiveValue::Entries values_;
};

} // namespace storage
