/*
 * Checks a record's type as it is wrapped, and translates between optional texts and null property
 * values in both directions.
 */
#include "Models/RecordObject.h"

#include <QtGlobal>

namespace ferrolin {

RecordObject::RecordObject(objectdb::Object object, const char* typeName)
    : object_(std::move(object)) {
    // The null test comes first, so a null handle is never asked for its type name.
    if (object_.isNull() || object_.typeName() != QLatin1String(typeName))
        qFatal("A record of another type was taken for a %s", typeName);
}

std::optional<QString> RecordObject::optionalString(const QString& property) const {
    const QVariant value = object_.value(property);
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> RecordObject::optionalString(const QHash<QString, QVariant>& values,
                                                    const QString& property) {
    // QHash::value gives an invalid QVariant for an unknown key, so a property missing from the
    // values reads as nothing.
    const QVariant value = values.value(property);
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

void RecordObject::setOptionalString(const QString& property, const std::optional<QString>& value) {
    object_.setValue(property, value ? QVariant(*value) : QVariant());
}

} // namespace ferrolin
