#include "platform/objectdb/ObjectSchema.h"

#include <QMutex>

namespace objectdb {

namespace {
struct TypeRegistry {
    QMutex mutex;
    std::vector<ObjectSchema> types;
};

TypeRegistry& typeRegistry() {
    static TypeRegistry instance;
    return instance;
}
} // namespace

ObjectSchema::ObjectSchema(const QString& name, std::vector<Property> properties,
                           const QString& primaryKey)
    : name_(name), primaryKey_(primaryKey), properties_(std::move(properties)) {}

const Property* ObjectSchema::property(const QString& name) const {
    for (const Property& property : properties_) {
        if (property.name == name)
            return &property;
    }
    return nullptr;
}

ObjectSchema ObjectSchema::trackingUnlisted() const {
    ObjectSchema tracking = *this;
    tracking.tracksUnlisted_ = true;
    return tracking;
}

bool ObjectSchema::registerType(const ObjectSchema& schema) {
    QMutexLocker lock(&typeRegistry().mutex);
    std::erase_if(typeRegistry().types,
                  [&](const ObjectSchema& existing) { return existing.name() == schema.name(); });
    typeRegistry().types.push_back(schema);
    return true;
}

std::vector<ObjectSchema> ObjectSchema::registeredTypes() {
    QMutexLocker lock(&typeRegistry().mutex);
    return typeRegistry().types;
}

} // namespace objectdb
