/*
 * Hands a visitor each stored record of one type; the loop runs over one toVector() result, taken
 * before the first visit and its possible writes.
 */
#include "platform/objectdb/Migration.h"

#include "platform/objectdb/Database.h"
#include "platform/objectdb/Results.h"

namespace objectdb {

Migration::Migration(Database& database, quint64 oldSchemaVersion)
    : database_(database), oldSchemaVersion_(oldSchemaVersion) {}

void Migration::enumerateObjects(const QString& typeName,
                                 const std::function<void(Object& record)>& visit) {
    for (Object record : database_.objects(typeName).toVector())
        visit(record);
}

} // namespace objectdb
