/*
 * Carries property values between QVariant and the forms SQLite stores. A caller's value passes
 * normalized() first; bind() then writes it into a statement and read() turns the column back into
 * the canonical form, so the three switches must agree on each scalar type. Dates, for example,
 * are stored as milliseconds since the epoch and bools as 0 or 1. columnDeclaration() writes
 * defaults in those same stored forms, as SQL literals. The functions share no state.
 */
#include "platform/objectdb/ValueCodec.h"

#include "platform/objectdb/DatabaseError.h"

#include <QDateTime>

namespace objectdb {

namespace {

// Bool is left out on purpose of strictness: QVariant could turn true into 1, but an Int or Double
// property refuses it.
bool isIntegerType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Since this never returns, the checks in normalized() need no else, and its default branch needs
// no return value.
[[noreturn]] void reject(const Property& property, const QString& typeName, const char* why) {
    throw DatabaseError(
        DatabaseError::Code::InvalidValue,
        QStringLiteral("%1.%2: %3").arg(typeName, property.name, QLatin1String(why)));
}

} // namespace

QVariant ValueCodec::normalized(const Property& property, const QVariant& value,
                                const QString& typeName) {
    // A null QVariant (or one holding nullptr) is "none"; Qt 6 no longer treats an empty
    // QString or QByteArray inside a QVariant as null.
    if (!value.isValid() || value.isNull()) {
        // "None" is accepted for optional properties only, and leaves here as an invalid QVariant
        // whatever form it came in.
        if (!property.optional)
            reject(property, typeName, "a value is required");
        return QVariant();
    }
    const int typeId = value.typeId();
    switch (property.type) {
    case PropertyType::Bool:
        if (typeId != QMetaType::Bool)
            reject(property, typeName, "expects a bool");
        return value.toBool();
    case PropertyType::Int:
        if (!isIntegerType(typeId))
            reject(property, typeName, "expects an integer");
        // A larger unsigned value would wrap in toLongLong(): 9223372036854775808 would turn into
        // the lowest negative qint64.
        if (typeId == QMetaType::ULongLong && value.toULongLong() > quint64(LLONG_MAX))
            reject(property, typeName, "integer out of range");
        return QVariant(value.toLongLong());
    case PropertyType::Double:
        // Integers widen to double, so 3 becomes 3.0, but the text "3" is refused although
        // QVariant could convert it.
        if (typeId != QMetaType::Double && typeId != QMetaType::Float && !isIntegerType(typeId))
            reject(property, typeName, "expects a number");
        return value.toDouble();
    case PropertyType::String:
        if (typeId != QMetaType::QString)
            reject(property, typeName, "expects a string");
        // A null QString inside a valid QVariant gets past the "none" test above. It is made empty
        // but not null, so that it counts as a value from here on.
        return value.toString().isNull() ? QStringLiteral("") : value.toString();
    case PropertyType::Data:
        if (typeId != QMetaType::QByteArray)
            reject(property, typeName, "expects bytes");
        return value.toByteArray().isNull() ? QByteArray("") : value.toByteArray();
    case PropertyType::Date: {
        if (typeId != QMetaType::QDateTime)
            reject(property, typeName, "expects a date");
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            reject(property, typeName, "expects a valid date");
        // The instant stays the same and only its expression changes: 12:00 at UTC+2 becomes 10:00
        // UTC.
        return date.toUTC();
    }
    default:
        reject(property, typeName, "is not a scalar property");
    }
}

void ValueCodec::bind(Statement& statement, int index, const Property& property,
                      const QVariant& value) {
    // This is the same test for "none" as in normalized(), so what that returns for a missing
    // optional value is stored as SQL NULL.
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(index);
        return;
    }
    switch (property.type) {
    case PropertyType::Bool:
        statement.bind(index, qint64(value.toBool() ? 1 : 0));
        break;
    case PropertyType::Int:
        statement.bind(index, value.toLongLong());
        break;
    case PropertyType::Double:
        statement.bind(index, value.toDouble());
        break;
    case PropertyType::String:
        statement.bind(index, value.toString());
        break;
    case PropertyType::Data:
        statement.bind(index, value.toByteArray());
        break;
    case PropertyType::Date:
        statement.bind(index, value.toDateTime().toMSecsSinceEpoch());
        break;
    default:
        statement.bindNull(index);
        break;
    }
}

// The choice follows the type held by the QVariant, as no property is at hand. Integers must
// already be qint64: a plain int falls to the default branch and is bound as text.
void ValueCodec::bindStored(Statement& statement, int index, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::LongLong:
        statement.bind(index, value.toLongLong());
        break;
    case QMetaType::Double:
        statement.bind(index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        statement.bind(index, value.toByteArray());
        break;
    default:
        statement.bind(index, value.toString());
        break;
    }
}

// SQL NULL comes back as an invalid QVariant, the same "none" that normalized() produces. A link
// yields the bare row id, which the caller has to resolve.
QVariant ValueCodec::read(const Statement& statement, int column, const Property& property) {
    if (statement.isNull(column))
        return QVariant();
    switch (property.type) {
    case PropertyType::Bool:
        return statement.integer(column) != 0;
    case PropertyType::Int:
    case PropertyType::Link:
        return statement.integer(column);
    case PropertyType::Double:
        return statement.real(column);
    case PropertyType::String:
        return statement.text(column);
    case PropertyType::Data:
        return statement.blob(column);
    case PropertyType::Date:
        // Mirrors bind(): a stored 1000 reads as one second past the epoch, in UTC like the
        // normalized date.
        return QDateTime::fromMSecsSinceEpoch(statement.integer(column), Qt::UTC);
    default:
        return QVariant();
    }
}

QString ValueCodec::columnDeclaration(const Property& property) {
    QString type;
    QString defaultValue;
    const QVariant& value = property.defaultValue;
    switch (property.type) {
    case PropertyType::Bool:
        type = QStringLiteral("INTEGER");
        defaultValue = value.isNull() ? QString() : QString::number(value.toBool() ? 1 : 0);
        break;
    case PropertyType::Int:
        type = QStringLiteral("INTEGER");
        defaultValue = value.isNull() ? QString() : QString::number(value.toLongLong());
        break;
    case PropertyType::Date:
        type = QStringLiteral("INTEGER");
        defaultValue =
            value.isNull() ? QString() : QString::number(value.toDateTime().toMSecsSinceEpoch());
        break;
    case PropertyType::Double:
        type = QStringLiteral("REAL");
        // Seventeen significant digits are enough for a double to survive the trip through text
        // unchanged; 0.1 is written as 0.10000000000000001.
        defaultValue = value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 17);
        break;
    case PropertyType::String:
        type = QStringLiteral("TEXT");
        // Quotes inside the text are doubled so that they don't end the literal: it's becomes
        // 'it''s'.
        if (!value.isNull())
            defaultValue = u'\'' + value.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        break;
    case PropertyType::Data:
        type = QStringLiteral("BLOB");
        // The bytes are written as a hexadecimal blob literal, so 01 FF becomes X'01ff'.
        if (!value.isNull())
            defaultValue =
                QStringLiteral("X'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
        break;
    default:
        type = QStringLiteral("INTEGER");
        break;
    }
    // Empty text here means that the property has no default. A default that is itself an empty
    // string has already become two quotes, so it still gets its DEFAULT clause.
    return defaultValue.isEmpty() ? type : type + QStringLiteral(" DEFAULT ") + defaultValue;
}

} // namespace objectdb
