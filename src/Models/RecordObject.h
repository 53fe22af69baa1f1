// The base of the app's stored record types: a typed view of one record of the object
// database.
//
// A record type derives from it, declares its schema and gives its properties typed
// accessors. A new record is unmanaged (it belongs to no store) until a store adds it; from
// then on every copy of the handle reads and writes the stored record, inside write
// transactions of that store and on its thread (see objectdb::Object).
#pragma once

#include "platform/objectdb/Database.h"
#include "platform/objectdb/Object.h"

#include <memory>
#include <optional>

namespace ferrolin {

class RecordObject {
public:
    /// The record as the object database sees it.
    const objectdb::Object& object() const { return object_; }
    bool isManaged() const { return object_.isManaged(); }
    bool isInvalidated() const { return object_.isInvalidated(); }
    /// Whether this very store instance manages the record.
    bool isManagedBy(const objectdb::Database& store) const { return object_.isManagedBy(store); }
    /// The store that manages the record; null for an unmanaged one.
    std::shared_ptr<objectdb::Database> store() const { return object_.database(); }
    /// `property` of a record's `values` (objectdb::Object::values) as a text that accepts none:
    /// for a reader that needs several fields of a record, read with one statement.
    static std::optional<QString> optionalString(const QHash<QString, QVariant>& values,
                                                 const QString& property);
    /// Whether both handles stand for the same record.
    bool isSameObject(const RecordObject& other) const {
        return object_.isSameObject(other.object_);
    }

protected:
    /// Wraps `object`, which must be a record of `typeName`; anything else is a programming
    /// error and stops the program.
    RecordObject(objectdb::Object object, const char* typeName);

    /// A text property that accepts none.
    std::optional<QString> optionalString(const QString& property) const;
    void setOptionalString(const QString& property, const std::optional<QString>& value);

    objectdb::Object object_;
};

} // namespace ferrolin
