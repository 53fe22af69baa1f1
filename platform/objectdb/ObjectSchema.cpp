/*
 * Describes a record type through one shared declaration that is not altered after construction,
 * except for the defaults, which are worked out on first use. A variant is made by building a
 * second declaration. A mutex guards the process-wide list, which keeps one schema per type name,
 * the one registered last.
 */
#include "platform/objectdb/ObjectSchema.h"

#include "platform/objectdb/ValueCodec.h"

#include <QMutex>

#include <mutex>

namespace objectdb {

namespace {
struct TypeRegistry {
    QMutex mutex;
    std::vector<ObjectSchema> types;
};

TypeRegistry& typeRegistry() {
    // Created on first use and never destroyed, so static initialisers in other source files can
    // register types in whatever order they run, and code running at exit can still read the list.
    static TypeRegistry& instance = *new TypeRegistry();
    return instance;
}
} // namespace

struct ObjectSchema::Declaration {
    QString name;
    QString primaryKey;
    std::vector<Property> properties;
    bool tracksUnlisted = false;

    // Mutable because schemas reach the declaration through a pointer to const.
    mutable std::once_flag defaultsMade;
    mutable FieldMap<QVariant> defaults;
};

ObjectSchema::ObjectSchema() : declaration_(std::make_shared<const Declaration>()) {}

ObjectSchema::ObjectSchema(const QString& name, std::vector<Property> properties,
                           const QString& primaryKey) {
    auto declaration = std::make_shared<Declaration>();
    declaration->name = name;
    declaration->primaryKey = primaryKey;
    declaration->properties = std::move(properties);
    declaration_ = std::move(declaration);
}

QString ObjectSchema::name() const {
    return declaration_->name;
}

QString ObjectSchema::primaryKey() const {
    return declaration_->primaryKey;
}

bool ObjectSchema::hasPrimaryKey() const {
    return !declaration_->primaryKey.isEmpty();
}

const std::vector<Property>& ObjectSchema::properties() const {
    return declaration_->properties;
}

bool ObjectSchema::tracksUnlisted() const {
    return declaration_->tracksUnlisted;
}

const Property* ObjectSchema::property(const QString& name) const {
    // The result points into the shared declaration, so it is valid only while some copy of the
    // schema keeps that declaration alive.
    for (const Property& property : declaration_->properties) {
        if (property.name == name)
            return &property;
    }
    return nullptr;
}

ObjectSchema ObjectSchema::trackingUnlisted() const {
    ObjectSchema tracking;
    // A once_flag cannot be copied, so the fields are carried over one by one; a field added to
    // Declaration must be added here too. The new declaration works out its own defaults.
    auto declaration = std::make_shared<Declaration>();
    declaration->name = name();
    declaration->primaryKey = primaryKey();
    declaration->properties = properties();
    declaration->tracksUnlisted = true;
    tracking.declaration_ = std::move(declaration);
    return tracking;
}

const FieldMap<QVariant>& ObjectSchema::defaultValues() const {
    const Declaration& declaration = *declaration_;
    // A default that does not fit throws out of call_once, which then runs again next time.
    std::call_once(declaration.defaultsMade, [&declaration] {
        // Filled locally and moved into place at the end, so a throw leaves no half-made map
        // behind.
        FieldMap<QVariant> defaults;
        for (const Property& property : declaration.properties) {
            if (property.isColumn() && property.type != PropertyType::Link)
                defaults.insert(
                    property.name,
                    property.defaultValue.isValid()
                        ? ValueCodec::normalized(property, property.defaultValue, declaration.name)
                        : QVariant());
        }
        declaration.defaults = std::move(defaults);
    });
    return declaration.defaults;
}

bool ObjectSchema::registerType(const ObjectSchema& schema) {
    QMutexLocker lock(&typeRegistry().mutex);
    // Registering a name again replaces the earlier schema and moves the type to the end of the
    // list.
    std::erase_if(typeRegistry().types,
                  [&](const ObjectSchema& existing) { return existing.name() == schema.name(); });
    typeRegistry().types.push_back(schema);
    return true;
}

std::vector<ObjectSchema> ObjectSchema::registeredTypes() {
    QMutexLocker lock(&typeRegistry().mutex);
    // The copy is made before the lock is released, so the caller can walk it while other threads
    // register types.
    return typeRegistry().types;
}

} // namespace objectdb
