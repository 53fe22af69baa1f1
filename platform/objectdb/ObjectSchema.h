// The declaration of one record type: its name, its primary key and its properties.
//
// Record types are declared in code, once per type, and handed to the database through a
// Configuration (or registered process-wide with registerType for configurations that list
// no types). The primary key, when there is one, names an integer or string property that is
// not optional; a type without a primary key is identified by its stored row alone.
//
// Copies share one declaration: every new record holds its type's schema, and a list of a
// thousand records must not copy the property list a thousand times.
#pragma once

#include "platform/objectdb/FieldMap.h"
#include "platform/objectdb/Property.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace objectdb {

class ObjectSchema {
public:
    ObjectSchema();
    ObjectSchema(const QString& name, std::vector<Property> properties,
                 const QString& primaryKey = QString());

    QString name() const;
    /// Name of the primary-key property; empty when the type has none.
    QString primaryKey() const;
    bool hasPrimaryKey() const;
    const std::vector<Property>& properties() const;
    /// The property called `name`, or nullptr.
    const Property* property(const QString& name) const;

    /// True for a type whose records live only while some list holds them: the database then
    /// remembers each record that a write takes out of a list, so that
    /// Database::deleteUnlisted looks at those records only and not at every stored one.
    bool tracksUnlisted() const;
    /// This declaration with tracksUnlisted() set.
    ObjectSchema trackingUnlisted() const;

    /// Adds a type to the process-wide list used by configurations without an explicit list.
    /// Returns true so that it can initialise a static in the type's own source file.
    static bool registerType(const ObjectSchema& schema);
    static std::vector<ObjectSchema> registeredTypes();

    /// The scalar columns of a new record, each at its default (none where it has no default),
    /// worked out once per declaration; throws as ValueCodec::normalized does for a default that
    /// does not fit its property.
    const FieldMap<QVariant>& defaultValues() const;

private:
    struct Declaration;
    std::shared_ptr<const Declaration> declaration_;
};

} // namespace objectdb
