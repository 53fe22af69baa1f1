// Property-list values: the value kinds that user defaults store.
//
// A property-list value is held in a QVariant of one of these kinds: bool, qint64, double,
// QString, QByteArray, QDateTime (UTC), QVariantList and QVariantMap (string keys), nested to
// at most `maxDepth` levels. `normalized` turns the QVariant forms callers naturally hand in
// (int, uint, float, QStringList, QVariantHash, local dates) into those canonical kinds, so
// that what is read back has the same type whichever way it was written.
//
// On disk, values are CBOR (RFC 8949): booleans, integers, doubles, text, byte strings,
// dates as tag 0 (ISO 8601 text, milliseconds), arrays, and maps with text keys. Reading
// accepts exactly those and rejects everything else, so a damaged or hostile file can
// never produce a value of another kind.
#pragma once

#include <QCborValue>
#include <QJsonValue>
#include <QVariant>
#include <optional>

namespace storage {

class PropertyListCbor {
public:
    /// Deepest nesting of arrays and dictionaries that is stored or read.
    static constexpr int maxDepth = 64;

    /// The canonical form of `value`, or nothing when it is not a property-list value.
    static std::optional<QVariant> normalized(const QVariant& value);

    /// The CBOR form of a value that `normalized` returned.
    static QCborValue toCbor(const QVariant& normalizedValue);

    /// The property-list value that `value` encodes, or nothing when it holds anything else.
    static std::optional<QVariant> fromCbor(const QCborValue& value);

    /// `toCbor(*normalized(value.toVariant()))` for a JSON value, objects as dictionaries, made
    /// without building the QVariant in between (a long answer kept as it reads costs a
    /// variant per element); nothing when it holds a null or nests deeper than `maxDepth`.
    static std::optional<QCborValue> fromJson(const QJsonValue& value);

private:
    static std::optional<QVariant> normalized(const QVariant& value, int depth);
    static std::optional<QVariant> fromCbor(const QCborValue& value, int depth);
    /// Whether `value`, made from JSON, holds only property-list values.
    static bool isPropertyList(const QCborValue& value, int depth);
};

} // namespace storage
