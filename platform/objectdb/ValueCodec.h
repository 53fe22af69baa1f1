// Conversions between property values (QVariant) and SQLite (internal to the object database).
//
// normalized() is the single gate for values that come from callers: it accepts only the
// QVariant types that fit the property and returns the canonical form (qint64 for integers,
// UTC QDateTime for dates...), so what reaches SQL is always of the declared type.
#pragma once

#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Property.h"

#include <QVariant>

namespace objectdb {

class ValueCodec {
public:
    /// The canonical value for `property`, or throws InvalidValue.
    static QVariant normalized(const Property& property, const QVariant& value,
                               const QString& typeName);
    /// Binds a normalized scalar value (links are bound by the caller as row ids).
    static void bind(Statement& statement, int index, const Property& property,
                     const QVariant& value);
    /// Binds a value already in its stored form (qint64, double, QString or QByteArray).
    static void bindStored(Statement& statement, int index, const QVariant& value);
    /// Reads a scalar column.
    static QVariant read(const Statement& statement, int column, const Property& property);
    /// The SQL column declaration of a scalar or link property, default included.
    static QString columnDeclaration(const Property& property);
};

} // namespace objectdb
