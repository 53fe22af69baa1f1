// What a migration block can do while a file of an older schema version is opened.
//
// The block runs inside the transaction that opens the file, after missing tables and
// columns were added (new properties hold their defaults) and before the new version is
// stored; when it throws, nothing of the opening is kept and the open fails.
#pragma once

#include "platform/objectdb/Object.h"

#include <functional>

namespace objectdb {

class Database;

class Migration {
public:
    Migration(Database& database, quint64 oldSchemaVersion);

    quint64 oldSchemaVersion() const { return oldSchemaVersion_; }
    /// Visits every stored record of `typeName`; the visitor may set properties by name.
    void enumerateObjects(const QString& typeName,
                          const std::function<void(Object& record)>& visit);

private:
    Database& database_;
    quint64 oldSchemaVersion_;
};

} // namespace objectdb
