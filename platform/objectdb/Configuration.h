// Where an instance keeps its records, which types it holds and how older files are migrated.
//
// A configuration names either a file (filePath) or an in-memory store (inMemoryIdentifier,
// which wins when both are set). In-memory stores with the same identifier in one process
// share their records while at least one instance of them is open; different identifiers
// never see each other's records, and no in-memory store touches a file.
//
// The process-wide default configuration is set once at launch, before the first instance
// is opened with Database::open(); it is a plain value and can be read from any thread.
#pragma once

#include "platform/objectdb/ObjectSchema.h"

#include <QString>
#include <functional>
#include <vector>

namespace objectdb {

class Migration;

/// Called inside the opening transaction when the stored schema version is older than the
/// configured one, with the stored (old) version.
using MigrationBlock = std::function<void(Migration& migration, quint64 oldSchemaVersion)>;

struct Configuration {
    /// The store file; its folder must exist.
    QString filePath;
    /// Names an in-memory store instead of a file.
    QString inMemoryIdentifier;
    quint64 schemaVersion = 0;
    MigrationBlock migrationBlock;
    /// The record types of the store; empty means every type of ObjectSchema::registeredTypes().
    std::vector<ObjectSchema> objectTypes;

    bool isInMemory() const { return !inMemoryIdentifier.isEmpty(); }

    /// The customary name of a store file.
    static QString defaultFileName() { return QStringLiteral("default.objectdb"); }

    /// The process-wide default; until one is set, a file named defaultFileName() in the
    /// app's documents folder at schema version 0 with every registered type.
    static Configuration defaultConfiguration();
    static void setDefaultConfiguration(const Configuration& configuration);
};

} // namespace objectdb
