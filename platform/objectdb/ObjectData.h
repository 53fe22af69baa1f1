// The state that every copy of an Object handle shares (internal to the object database).
//
// Unmanaged, the record's contents live here. Once added, the contents move into the store
// and only the identity remains: the database, the type and the row id.
#pragma once

#include "platform/objectdb/FieldMap.h"
#include "platform/objectdb/Object.h"

#include <QStringList>
#include <vector>

namespace objectdb {

struct TypeInfo;

struct ObjectData {
    std::shared_ptr<const ObjectSchema> schema;

    FieldMap<QVariant> values;
    FieldMap<Object> links;
    FieldMap<std::vector<Object>> lists;
    FieldMap<QStringList> stringLists;

    std::shared_ptr<Database> database;
    const TypeInfo* type = nullptr;
    qint64 rowId = 0;

    bool isManaged() const { return database != nullptr; }
};

} // namespace objectdb
