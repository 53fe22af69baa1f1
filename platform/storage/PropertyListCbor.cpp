/*
 * Converts property-list values between QVariant and CBOR. On the way out a value passes through
 * `normalized` and then `toCbor`; on the way in `fromCbor` checks and converts in one pass, and
 * `fromJson` goes straight from JSON to CBOR. The conversions walk the value recursively. Where a
 * conversion can refuse, one unsuitable element refuses the whole value, so nothing is dropped
 * silently from a list or dictionary.
 */
#include "platform/storage/PropertyListCbor.h"

#include <QCborArray>
#include <QCborMap>
#include <QDateTime>
#include <algorithm>
#include <limits>

namespace storage {

std::optional<QVariant> PropertyListCbor::normalized(const QVariant& value) {
    return normalized(value, 0);
}

std::optional<QVariant> PropertyListCbor::normalized(const QVariant& value, int depth) {
    // The choice goes by the type actually held, not by what it could be converted to: the string
    // "5" stays a string and does not become a number.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(value.toBool());
    // The smaller integer types are widened to qint64, so an int 5 and a qint64 5 give the same
    // stored value.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QVariant(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        // The largest qint64 is 9223372036854775807. One more fits in a qulonglong but would turn
        // negative in the cast below, so it is refused.
        if (number > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return QVariant(qint64(number));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant(value.toDouble());
    case QMetaType::QString:
        return QVariant(value.toString());
    case QMetaType::QByteArray:
        return QVariant(value.toByteArray());
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return std::nullopt;
        // The instant stays the same and only its notation changes: 12:00 at UTC+2 becomes 10:00
        // UTC.
        return QVariant(date.toUTC());
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        // The outermost list is at depth 0, so 64 nested levels pass and the 65th is refused.
        // Lists and dictionaries share the count, and an empty one counts as well.
        if (depth >= maxDepth)
            return std::nullopt;
        QVariantList items;
        for (const QVariant& item : value.toList()) {
            std::optional<QVariant> normalizedItem = normalized(item, depth + 1);
            if (!normalizedItem)
                return std::nullopt;
            items.append(std::move(*normalizedItem));
        }
        return QVariant(items);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        if (depth >= maxDepth)
            return std::nullopt;
        QVariantMap entries;
        // `toMap` also converts a QVariantHash, so both forms end up as a map ordered by key.
        const QVariantMap source = value.toMap();
        for (auto entry = source.cbegin(); entry != source.cend(); ++entry) {
            std::optional<QVariant> normalizedItem = normalized(entry.value(), depth + 1);
            if (!normalizedItem)
                return std::nullopt;
            entries.insert(entry.key(), std::move(*normalizedItem));
        }
        return QVariant(entries);
    }
    // An empty QVariant ends here too, so a null inside a list or dictionary refuses the whole
    // value.
    default:
        return std::nullopt;
    }
}

// Needs a value that `normalized` returned. It knows only the canonical types, so a raw int or
// QStringList would come out as undefined, and it checks no depth because `normalized` has already
// limited it.
QCborValue PropertyListCbor::toCbor(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QCborValue(value.toBool());
    case QMetaType::LongLong:
        return QCborValue(value.toLongLong());
    case QMetaType::Double:
        return QCborValue(value.toDouble());
    case QMetaType::QString:
        return QCborValue(value.toString());
    case QMetaType::QByteArray:
        return QCborValue(value.toByteArray());
    case QMetaType::QDateTime:
        return QCborValue(value.toDateTime().toUTC());
    case QMetaType::QVariantList: {
        QCborArray items;
        for (const QVariant& item : value.toList())
            items.append(toCbor(item));
        return items;
    }
    case QMetaType::QVariantMap: {
        QCborMap entries;
        const QVariantMap source = value.toMap();
        for (auto entry = source.cbegin(); entry != source.cend(); ++entry)
            entries.insert(entry.key(), toCbor(entry.value()));
        return entries;
    }
    default:
        return QCborValue(QCborValue::Undefined);
    }
}

// Converts first and checks afterwards; the check changes nothing, so an accepted value is
// returned just as Qt converted it.
std::optional<QCborValue> PropertyListCbor::fromJson(const QJsonValue& value) {
    QCborValue cbor = QCborValue::fromJsonValue(value);
    if (!isPropertyList(cbor, 0))
        return std::nullopt;
    return cbor;
}

// Byte strings and dates have no case because JSON has no such kinds, and map keys go unchecked
// because JSON keys are text. A JSON null reaches the default case and refuses the whole value.
bool PropertyListCbor::isPropertyList(const QCborValue& value, int depth) {
    switch (value.type()) {
    case QCborValue::False:
    case QCborValue::True:
    case QCborValue::Integer:
    case QCborValue::Double:
    case QCborValue::String:
        return true;
    case QCborValue::Array: {
        if (depth >= maxDepth)
            return false;
        const QCborArray items = value.toArray();
        // An empty array passes, since `all_of` is true when there is nothing to test.
        return std::all_of(items.cbegin(), items.cend(), [depth](const QCborValue& item) {
            return isPropertyList(item, depth + 1);
        });
    }
    case QCborValue::Map: {
        if (depth >= maxDepth)
            return false;
        const QCborMap entries = value.toMap();
        return std::all_of(entries.cbegin(), entries.cend(), [depth](const auto& entry) {
            return isPropertyList(entry.second, depth + 1);
        });
    }
    default:
        return false;
    }
}

std::optional<QVariant> PropertyListCbor::fromCbor(const QCborValue& value) {
    return fromCbor(value, 0);
}

// Applies the same depth limit as `normalized`, so whatever nesting was accepted for writing can
// be read again.
std::optional<QVariant> PropertyListCbor::fromCbor(const QCborValue& value, int depth) {
    switch (value.type()) {
    case QCborValue::False:
    case QCborValue::True:
        return QVariant(value.toBool());
    case QCborValue::Integer:
        return QVariant(qint64(value.toInteger()));
    case QCborValue::Double:
        return QVariant(value.toDouble());
    case QCborValue::String:
        return QVariant(value.toString());
    case QCborValue::ByteArray:
        return QVariant(value.toByteArray());
    case QCborValue::DateTime: {
        const QDateTime date = value.toDateTime();
        // An invalid date is refused here just as it is before writing, so readers of the result
        // need not test for one.
        if (!date.isValid())
            return std::nullopt;
        return QVariant(date.toUTC());
    }
    case QCborValue::Array: {
        if (depth >= maxDepth)
            return std::nullopt;
        QVariantList items;
        for (const QCborValue& item : value.toArray()) {
            std::optional<QVariant> decoded = fromCbor(item, depth + 1);
            if (!decoded)
                return std::nullopt;
            items.append(std::move(*decoded));
        }
        return QVariant(items);
    }
    case QCborValue::Map: {
        if (depth >= maxDepth)
            return std::nullopt;
        QVariantMap entries;
        const QCborMap source = value.toMap();
        for (auto entry = source.constBegin(); entry != source.constEnd(); ++entry) {
            // `toString` on a key of another type would give an empty string, so such entries
            // would end up together under the empty key.
            if (!entry.key().isString())
                return std::nullopt;
            std::optional<QVariant> decoded = fromCbor(entry.value(), depth + 1);
            if (!decoded)
                return std::nullopt;
            entries.insert(entry.key().toString(), std::move(*decoded));
        }
        return QVariant(entries);
    }
    // Null, undefined and tagged values without a case above are refused, which keeps the result
    // to the canonical kinds.
    default:
        return std::nullopt;
    }
}

} // namespace storage
