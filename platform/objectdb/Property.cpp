/*
 * Builds property declarations with factory functions that set the type and starting default, and
 * derives variants by changing a copy. The scalar factories leave a property required with a
 * non-null default; links, lists and linking objects start with a null QVariant.
 */
#include "platform/objectdb/Property.h"

#include <QDateTime>

namespace objectdb {

namespace {
Property make(const QString& name, PropertyType type, const QVariant& defaultValue) {
    Property property;
    property.name = name;
    property.type = type;
    property.defaultValue = defaultValue;
    return property;
}
} // namespace

Property Property::boolean(const QString& name) {
    return make(name, PropertyType::Bool, false);
}

Property Property::integer(const QString& name) {
    // The cast makes the QVariant hold a 64-bit integer and not an int.
    return make(name, PropertyType::Int, qint64(0));
}

Property Property::real(const QString& name) {
    return make(name, PropertyType::Double, 0.0);
}

Property Property::string(const QString& name) {
    // This string is empty but not null, which keeps the default distinct from none.
    return make(name, PropertyType::String, QStringLiteral(""));
}

Property Property::data(const QString& name) {
    return make(name, PropertyType::Data, QByteArray(""));
}

Property Property::date(const QString& name) {
    return make(name, PropertyType::Date, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
}

Property Property::link(const QString& name, const QString& objectType) {
    Property property = make(name, PropertyType::Link, QVariant());
    property.optional = true;
    property.objectType = objectType;
    return property;
}

Property Property::list(const QString& name, const QString& objectType) {
    Property property = make(name, PropertyType::List, QVariant());
    property.objectType = objectType;
    return property;
}

Property Property::stringList(const QString& name) {
    return make(name, PropertyType::StringList, QVariant());
}

Property Property::linkingObjects(const QString& name, const QString& originType,
                                  const QString& originProperty) {
    Property property = make(name, PropertyType::LinkingObjects, QVariant());
    property.objectType = originType;
    property.originProperty = originProperty;
    return property;
}

// Drops an earlier default, so the order of calls matters: withDefault(5).nullable() starts at
// none, while nullable().withDefault(5) accepts none and starts at 5.
Property Property::nullable() const {
    Property copy = *this;
    copy.optional = true;
    copy.defaultValue = QVariant();
    return copy;
}

Property Property::withDefault(const QVariant& value) const {
    Property copy = *this;
    copy.defaultValue = value;
    return copy;
}

// Decided by exclusion: a new PropertyType counts as a column unless it is listed here. Links
// count as columns, so code that wants only scalars must rule them out itself.
bool Property::isColumn() const {
    return type != PropertyType::List && type != PropertyType::StringList &&
           type != PropertyType::LinkingObjects;
}

} // namespace objectdb
