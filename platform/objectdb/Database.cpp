/*
 * Opens a store on SQLite, brings its tables to the configured schema and carries out reads,
 * writes, additions and deletions on the thread that opened it. open() builds the types with
 * ready-made SQL, opens the connection, then creates tables and migrates inside one transaction.
 * Changes run between beginWrite() and commitWrite() or cancelWrite(); noteWrite() gathers the
 * tables they touch, and the commit hands these to the notifier. generation_ tells readers that
 * earlier results may be stale. The write-ahead log is copied into the store outside transactions,
 * on a later turn of the loop or as the instance closes.
 */
#include "platform/objectdb/Database.h"

#include "platform/objectdb/ChangeNotifier.h"
#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Migration.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/Observer.h"
#include "platform/objectdb/StoreLog.h"
#include "platform/objectdb/TypeInfo.h"
#include "platform/objectdb/ValueCodec.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace objectdb {

namespace {

const QString metaTable = QStringLiteral("_objectdb_meta");
const QString versionKey = QStringLiteral("schemaVersion");
// Pairs of type and row id taken out of a list, waiting for deleteUnlisted() to see whether
// another list still holds them.
const QString unlistedTable = QStringLiteral("_objectdb_unlisted");
const std::vector<TypeInfo::Reference> noReferences;
/// With "." and a type name: set once the records of that tracking type were checked whole.
const QString unlistedCheckedKey = QStringLiteral("unlistedChecked");

[[noreturn]] void invalidSchema(const QString& message) {
    throw DatabaseError(DatabaseError::Code::InvalidSchema, message);
}

bool isPlainIdentifier(const QString& name) {
    // Names go into SQL text, and a name must start with a letter: no property can be called _id
    // or _v, and no type can take the name of a table such as _objectdb_meta.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

/// The instances open on this thread, by store, so that one thread shares one instance.
std::map<QString, std::weak_ptr<Database>>& threadInstances() {
    thread_local std::map<QString, std::weak_ptr<Database>> instances;
    return instances;
}

} // namespace

std::shared_ptr<Database> Database::open() {
    return open(Configuration::defaultConfiguration());
}

std::shared_ptr<Database> Database::open(const Configuration& configuration) {
    const QString key = storeKeyOf(configuration);
    auto& instances = threadInstances();
    std::erase_if(instances, [](const auto& entry) { return entry.second.expired(); });
    // The store key alone decides: an instance already open on this thread is returned even when
    // the given configuration asks for another schema version or other types.
    if (auto existing = instances[key].lock())
        return existing;
    // The shared_ptr must own the instance before prepareSchema() runs, because that can reach
    // objects(), which calls shared_from_this().
    std::shared_ptr<Database> database(new Database(configuration, key));
    database->buildTypes(configuration.objectTypes.empty() ? ObjectSchema::registeredTypes()
                                                           : configuration.objectTypes);
    database->openConnection();
    database->prepareSchema();
    instances[key] = database;
    return database;
}

Database::Database(const Configuration& configuration, const QString& storeKey)
    : configuration_(configuration), storeKey_(storeKey), thread_(QThread::currentThread()),
      storeCommits_(ChangeNotifier::commitCounter(storeKey)), log_(StoreLog::of(storeKey)) {
    lastStoreCommits_ = storeCommits_->load();
    notifier_ = new ChangeNotifier(this, storeKey_, !configuration_.isInMemory());
}

Database::~Database() {
    // The notifier is detached first, whatever happens to it next. It is deleted later when it is
    // delivering, since its own call is still on the stack, or when this runs on a thread other
    // than the one that opened the instance.
    notifier_->detach();
    if (notifier_->isDelivering() || QThread::currentThread() != thread_)
        notifier_->deleteLater();
    else
        delete notifier_;
    if (inWrite_ || inRead_)
        rollbackQuietly();
    else if ((checkpointScheduled_ || log_->isUncopied()) && QThread::currentThread() == thread_) {
        // The checkpoint's turn will not come: an instance opened for one write on a worker
        // thread copies its log as it closes there, rather than leaving it to the next commit
        // of another thread's instance (the main thread's); one opened for a read copies what
        // its read kept another instance's copy from taking.
        copyLog();
    }
}

QString Database::storeKeyOf(const Configuration& configuration) {
    if (configuration.isInMemory())
        return QStringLiteral("memory:") + configuration.inMemoryIdentifier;
    if (configuration.filePath.isEmpty())
        throw DatabaseError(DatabaseError::Code::OpenFailed,
                            QStringLiteral("the configuration names neither a file nor an "
                                           "in-memory identifier"));
    // canonicalFilePath() resolves symbolic links and dots, so two spellings of an existing file
    // give one key. It is empty for a file that does not exist yet, and the absolute path stands
    // in. The prefixes keep paths and in-memory identifiers apart: "/a" becomes "file:/a" or
    // "memory:/a".
    const QFileInfo info(configuration.filePath);
    const QString canonical = info.canonicalFilePath();
    return QStringLiteral("file:") + (canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

void Database::openConnection() {
    if (configuration_.isInMemory()) {
        // The memdb VFS shares a store between the connections of one process when its name
        // starts with '/'; the identifier is percent-encoded so that it cannot add URI
        // parameters of its own.
        const QString uri =
            QStringLiteral("file:/ferrolin-objectdb/") +
            QString::fromLatin1(QUrl::toPercentEncoding(configuration_.inMemoryIdentifier)) +
            QStringLiteral("?vfs=memdb");
        connection_ = std::make_unique<Connection>(uri, true);
    } else {
        connection_ = std::make_unique<Connection>(configuration_.filePath, false);
    }
    // Set before the statements below, so that they wait up to ten seconds for another
    // connection's lock rather than fail at once.
    connection_->setBusyTimeout(10000);
    // Per-connection scratch table of set-based deletions; kept in memory, never in the file.
    connection_->execute(QStringLiteral("PRAGMA temp_store = MEMORY; CREATE TEMP TABLE "
                                        "_objectdb_doomed (id INTEGER PRIMARY KEY)"));
    if (!configuration_.isInMemory()) {
        connection_->execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        connection_->execute(QStringLiteral("PRAGMA synchronous = NORMAL"));
        connection_->execute(QStringLiteral("PRAGMA journal_size_limit = %1").arg(logSizeLimit));
        connection_->deferCheckpoints();
    }
}

void Database::buildTypes(const std::vector<ObjectSchema>& types) {
    for (const ObjectSchema& schema : types) {
        if (!isPlainIdentifier(schema.name()))
            invalidSchema(QStringLiteral("record type name \"%1\" is not a plain identifier")
                              .arg(schema.name()));
        if (types_.count(schema.name()))
            invalidSchema(QStringLiteral("record type %1 is declared twice").arg(schema.name()));
        auto type = std::make_unique<TypeInfo>();
        // The type keeps its own copy of the schema. The Property pointers gathered below point
        // into that copy, so they do not depend on the caller's vector.
        type->schema = std::make_shared<const ObjectSchema>(schema);
        type->name = schema.name();
        type->table = TypeInfo::quoted(schema.name());
        type->tracksUnlisted = schema.tracksUnlisted();
        QSet<QString> names;
        for (const Property& property : type->schema->properties()) {
            if (!isPlainIdentifier(property.name) || names.contains(property.name))
                invalidSchema(QStringLiteral("%1.%2: invalid or repeated property name")
                                  .arg(schema.name(), property.name));
            names.insert(property.name);
            if (property.isColumn())
                type->columns.push_back(&property);
            if (property.type == PropertyType::Link)
                type->links.push_back(&property);
            if (property.isList())
                type->lists.push_back(&property);
        }
        if (schema.hasPrimaryKey()) {
            const Property* key = type->schema->property(schema.primaryKey());
            if (!key || key->optional ||
                (key->type != PropertyType::Int && key->type != PropertyType::String))
                invalidSchema(QStringLiteral("%1: the primary key must be a required integer or "
                                             "string property")
                                  .arg(schema.name()));
            type->primaryKey = key;
        }
        types_.emplace(schema.name(), std::move(type));
    }
    // Targets and references, now that every type is known.
    for (auto& [name, type] : types_) {
        for (const Property& property : type->schema->properties()) {
            if (property.type == PropertyType::Link || property.type == PropertyType::List) {
                auto target = types_.find(property.objectType);
                if (target == types_.end())
                    invalidSchema(QStringLiteral("%1.%2 refers to the undeclared type %3")
                                      .arg(name, property.name, property.objectType));
                auto& references = property.type == PropertyType::Link
                                       ? target->second->incomingLinks
                                       : target->second->incomingLists;
                references.push_back({type.get(), &property});
            } else if (property.type == PropertyType::LinkingObjects) {
                // The property is the reverse of a list: with a type Folder whose list items holds
                // Item, a LinkingObjects property of Item names Folder and items. The list must
                // exist and hold this very type.
                auto origin = types_.find(property.objectType);
                const Property* list =
                    origin == types_.end()
                        ? nullptr
                        : origin->second->schema->property(property.originProperty);
                if (!list || list->type != PropertyType::List || list->objectType != name)
                    invalidSchema(QStringLiteral("%1.%2: %3.%4 is not a list of %1")
                                      .arg(name, property.name, property.objectType,
                                           property.originProperty));
            }
        }
        // Columns a and b give an INSERT with VALUES (?1, ?2) and an UPDATE with a = ?1, b = ?2,
        // _v = _v + 1 WHERE _id = ?3, so addRecord() can bind both statements with one loop and
        // add the row id for the update.
        QStringList columnNames;
        QStringList placeholders;
        QStringList assignments;
        for (int i = 0; i < int(type->columns.size()); ++i) {
            const QString column = TypeInfo::quoted(type->columns[i]->name);
            columnNames.append(column);
            placeholders.append(QStringLiteral("?%1").arg(i + 1));
            assignments.append(QStringLiteral("%1 = ?%2").arg(column).arg(i + 1));
        }
        const int rowParameter = int(type->columns.size()) + 1;
        type->insertSql = columnNames.isEmpty()
                              ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(type->table)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(type->table, columnNames.join(QStringLiteral(", ")),
                                         placeholders.join(QStringLiteral(", ")));
        assignments.append(QStringLiteral("_v = _v + 1"));
        type->updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE _id = ?%3")
                              .arg(type->table, assignments.join(QStringLiteral(", ")))
                              .arg(rowParameter);
        // _v comes first, so the column at index i of type->columns is read from result column i +
        // 1.
        QStringList selected{QStringLiteral("_v")};
        selected.append(columnNames);
        type->selectSql = QStringLiteral("SELECT %1 FROM %2 WHERE _id = ?1")
                              .arg(selected.join(QStringLiteral(", ")), type->table);
        if (type->primaryKey)
            type->findSql = QStringLiteral("SELECT _id FROM %1 WHERE %2 = ?1")
                                .arg(type->table, TypeInfo::quoted(type->primaryKey->name));
        for (const Property* list : type->lists) {
            const QString table = type->listTable(*list);
            const QString valueColumn = list->type == PropertyType::List ? QStringLiteral("target")
                                                                         : QStringLiteral("value");
            type->listSql.insert(
                list->name,
                TypeInfo::ListSql{
                    table, QStringLiteral("DELETE FROM %1 WHERE owner = ?1").arg(table),
                    QStringLiteral("INSERT INTO %1 (owner, pos, %2) VALUES (?1, ?2, ?3)")
                        .arg(table, valueColumn)});
        }
    }
}

void Database::prepareSchema() {
    // The write lock is taken at once, so two openings of a store run one after the other, and the
    // second finds the tables and the version that the first has committed.
    connection_->execute(QStringLiteral("BEGIN IMMEDIATE"));
    // The deletions of checkUnlistedOnOpen() go through checkWrite(), which asks for inWrite_.
    inWrite_ = true;
    try {
        connection_->execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (key TEXT PRIMARY KEY, value)")
                .arg(metaTable));
        connection_->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (type TEXT NOT NULL, "
                                            "id INTEGER NOT NULL, PRIMARY KEY (type, id)) "
                                            "WITHOUT ROWID")
                                 .arg(unlistedTable));
        // Stays empty for a new store, which is then neither refused as too new nor migrated.
        std::optional<quint64> storedVersion;
        {
            Statement statement = connection_->prepare(
                QStringLiteral("SELECT value FROM %1 WHERE key = ?1").arg(metaTable));
            statement.bind(1, versionKey);
            if (statement.step())
                storedVersion = quint64(statement.integer(0));
        }
        if (storedVersion && *storedVersion > configuration_.schemaVersion)
            throw DatabaseError(DatabaseError::Code::SchemaVersionTooNew,
                                QStringLiteral("the store is at schema version %1, newer than %2")
                                    .arg(*storedVersion)
                                    .arg(configuration_.schemaVersion));
        for (const auto& [name, type] : types_) {
            connection_->execute(
                QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (_id INTEGER PRIMARY "
                               "KEY AUTOINCREMENT, _v INTEGER NOT NULL DEFAULT 0)")
                    .arg(type->table));
            // Columns are added here but not removed or retyped: a property gone from the schema
            // leaves its column and values in the table. Column 1 of table_info is the name.
            QSet<QString> existing;
            {
                Statement info =
                    connection_->prepare(QStringLiteral("PRAGMA table_info(%1)").arg(type->table));
                while (info.step())
                    existing.insert(info.text(1));
            }
            for (const Property* column : type->columns) {
                if (!existing.contains(column->name))
                    connection_->execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                             .arg(type->table, TypeInfo::quoted(column->name),
                                                  ValueCodec::columnDeclaration(*column)));
            }
            if (type->primaryKey)
                connection_->execute(
                    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(TypeInfo::quoted(name + QStringLiteral(".primaryKey")), type->table,
                             TypeInfo::quoted(type->primaryKey->name)));
            for (const Property* list : type->lists) {
                const QString table = type->listTable(*list);
                const bool ofRecords = list->type == PropertyType::List;
                connection_->execute(
                    QStringLiteral(
                        "CREATE TABLE IF NOT EXISTS %1 (owner INTEGER NOT NULL, pos INTEGER "
                        "NOT NULL, %2)")
                        .arg(table, ofRecords ? QStringLiteral("target INTEGER NOT NULL")
                                              : QStringLiteral("value TEXT NOT NULL")));
                connection_->execute(
                    QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (owner, pos)")
                        .arg(type->listTable(list->name + QStringLiteral(".byOwner")), table));
                if (ofRecords)
                    connection_->execute(
                        QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (target)")
                            .arg(type->listTable(list->name + QStringLiteral(".byTarget")), table));
            }
        }
        // The block runs once the new columns and tables exist, so it can fill them, and inside
        // the transaction, so that an exception from it undoes the whole opening.
        if (storedVersion && *storedVersion < configuration_.schemaVersion &&
            configuration_.migrationBlock) {
            Migration migration(*this, *storedVersion);
            configuration_.migrationBlock(migration, *storedVersion);
        }
        checkUnlistedOnOpen(storedVersion && *storedVersion < configuration_.schemaVersion);
        // Only a change is written: an instance is opened for each read on a worker thread, and
        // an opening that wrote would add to the log while a long write's copy of it is under
        // way, beyond what that copy takes in, so the next write could not start it again.
        if (storedVersion != configuration_.schemaVersion) {
            Statement statement = connection_->prepare(
                QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?1, ?2)")
                    .arg(metaTable));
            statement.bind(1, versionKey).bind(2, qint64(configuration_.schemaVersion)).run();
        }
        connection_->execute(QStringLiteral("COMMIT"));
    } catch (...) {
        inWrite_ = false;
        rollbackQuietly();
        throw;
    }
    inWrite_ = false;
    // The opening commits without commitWrite(), so the tables it touched are dropped here and the
    // notifier is not told of them.
    touched_.clear();
    // The baseline for generation(): data_version moves when another connection commits, not
    // through commits of this one.
    lastDataVersion_ = connection_->dataVersion();
}

const ObjectSchema& Database::schema(const QString& typeName) const {
    return *typeInfo(typeName).schema;
}

const TypeInfo& Database::typeInfo(const QString& typeName) const {
    auto found = types_.find(typeName);
    if (found == types_.end())
        throw DatabaseError(DatabaseError::Code::UnknownName,
                            QStringLiteral("no record type %1 in this store").arg(typeName));
    return *found->second;
}

void Database::checkThread() const {
    if (QThread::currentThread() != thread_)
        throw DatabaseError(DatabaseError::Code::WrongThread,
                            QStringLiteral("an object database instance was used on a thread "
                                           "other than the one that opened it"));
}

void Database::checkWrite() const {
    checkThread();
    if (!inWrite_)
        throw DatabaseError(
            DatabaseError::Code::NotInWriteTransaction,
            QStringLiteral("records can only be changed inside a write transaction"));
}

void Database::beginWrite() {
    checkThread();
    // SQLite has no nested BEGIN, so a second write is refused here with a clear error. A read
    // holds a transaction too, so a write cannot start within its block.
    if (inWrite_ || inRead_)
        throw DatabaseError(DatabaseError::Code::AlreadyInWriteTransaction,
                            inWrite_ ? QStringLiteral("a write transaction is already open")
                                     : QStringLiteral("a write cannot begin inside a read"));
    // IMMEDIATE takes the write lock now: waiting for another writer, or failing as busy, happens
    // before the caller has changed a record.
    connection_->execute(QStringLiteral("BEGIN IMMEDIATE"));
    inWrite_ = true;
    touched_.clear();
}

void Database::commitWrite() {
    checkWrite();
    try {
        connection_->execute(QStringLiteral("COMMIT"));
    } catch (const DatabaseError&) {
        // A COMMIT that fails as busy leaves the transaction open in SQLite, so it is rolled back
        // before the error goes on.
        cancelWrite();
        throw;
    }
    // State is settled before the notifier hears of the commit: the transaction is over, the
    // generation is new, and the shared counter lets other instances of the store notice.
    // std::exchange leaves touched_ empty for the next write.
    inWrite_ = false;
    ++generation_;
    storeCommits_->fetch_add(1);
    notifier_->committed(std::exchange(touched_, {}));
    scheduleCheckpoint();
}

void Database::scheduleCheckpoint() {
    // One pending timer is enough. Below longWalPages the log is left to grow, unless an earlier
    // copy was left incomplete.
    if (checkpointScheduled_ || (connection_->walPages() < longWalPages && !log_->isUncopied()))
        return;
    // Copying a long log into the store takes as long again as the write that made it: it
    // runs on a later turn of this thread's loop, not inside the commit.
    // A timer, not a posted call: the changes the commit posted, and what they redraw, come
    // first, each in a turn of its own.
    checkpointScheduled_ = true;
    // The timer is bound to notifier_ and goes with it. The weak pointer covers a notifier that
    // outlives the instance until its deferred deletion, and the locked pointer keeps the instance
    // alive while the log is copied.
    QTimer::singleShot(0, notifier_, [weakSelf = weak_from_this()] {
        const std::shared_ptr<Database> self = weakSelf.lock();
        if (!self)
            return;
        self->checkpointScheduled_ = false;
        // Inside a transaction the log stays; the commit or read that ends it schedules again.
        if (self->inWrite_ || self->inRead_)
            return;
        self->copyLog();
    });
}

void Database::copyLog() {
    // Read before the copy starts, so that a mark set while it runs is not the one reported as
    // copied.
    const quint64 seen = log_->uncopiedMark();
    try {
        if (connection_->checkpoint())
            log_->markCopied(seen);
        else
            log_->markUncopied();
    } catch (const DatabaseError& error) {
        // Not marked: a failing store would be tried again at every poll; the log stays for
        // the next long commit.
        qWarning("objectdb: the store's log was not checkpointed: %s", error.what());
    }
}

void Database::copyUncopiedLog() {
    if (log_->isUncopied())
        scheduleCheckpoint();
}

void Database::cancelWrite() {
    checkWrite();
    // The flag goes first, so a ROLLBACK that throws does not leave the instance stuck in a write.
    // The generation rises because results read during the write may hold what is now undone; the
    // notifier hears nothing.
    inWrite_ = false;
    ++generation_;
    touched_.clear();
    connection_->execute(QStringLiteral("ROLLBACK"));
}

void Database::write(const std::function<void()>& block) {
    beginWrite();
    try {
        block();
    } catch (...) {
        // The block may have committed or cancelled by itself; then there is nothing left to end,
        // here or below.
        if (inWrite_)
            cancelWrite();
        throw;
    }
    if (inWrite_)
        commitWrite();
}

void Database::rollbackQuietly() {
    // Called while another error is on its way or from the destructor, where a second exception
    // must not get out.
    try {
        connection_->execute(QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError&) {
        // Closing the connection rolls back as well.
    }
}

void Database::read(const std::function<void()>& block) {
    checkThread();
    // Inside an open transaction the block already sees one consistent state, so it joins that and
    // leaves the ending to the outer call.
    if (inWrite_ || inRead_) {
        block();
        return;
    }
    // A plain BEGIN takes no lock yet; the first SELECT in the block fixes the state that later
    // ones see too.
    connection_->execute(QStringLiteral("BEGIN"));
    inRead_ = true;
    try {
        block();
    } catch (...) {
        inRead_ = false;
        rollbackQuietly();
        throw;
    }
    inRead_ = false;
    connection_->execute(QStringLiteral("COMMIT"));
    // This read may be the one that kept a long write's log from being copied whole.
    copyUncopiedLog();
}

// During a write noteWrite() does the counting, and no other connection can commit. Outside one,
// two signs are polled: the shared counter for commits in this process and, for files,
// data_version, which also shows those of other processes. One commit can count twice: a commit
// here takes generation_ from 7 to 8, and the changed counter makes the next call return 9. The
// number tells that something may have changed, not how often.
quint64 Database::generation() {
    if (!inWrite_) {
        const quint64 commits = storeCommits_->load();
        if (commits != lastStoreCommits_) {
            lastStoreCommits_ = commits;
            ++generation_;
        }
        if (!configuration_.isInMemory()) {
            const qint64 version = connection_->dataVersion();
            if (version != lastDataVersion_) {
                lastDataVersion_ = version;
                ++generation_;
            }
        }
    }
    return generation_;
}

void Database::noteWrite(const QString& table) {
    // A set, so a table written a thousand times is reported once. The generation rises with each
    // call, so results taken earlier in the same transaction count as stale.
    touched_.insert(table);
    ++generation_;
}

void Database::add(const Object& record, UpdatePolicy policy) {
    checkWrite();
    if (record.isNull())
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("cannot add a null record"));
    addRecord(*record.data(), policy);
}

void Database::add(const std::vector<Object>& records, UpdatePolicy policy) {
    // Records go in one by one: when one throws, those before it stay written until the
    // transaction is cancelled. An empty vector passes without the check for a write.
    for (const Object& record : records)
        add(record, policy);
}

// Writes the row without its links, turns the handle into a managed one, then adds linked records
// and list entries the same way and stores their row ids. The order lets cycles end: with A
// linking to B and B to A, A gets row 1 and is managed, B gets row 2, and B's link back to A
// returns 1 from the first check. B then stores 1 and A stores 2.
qint64 Database::addRecord(ObjectData& record, UpdatePolicy policy) {
    checkWrite();
    if (record.isManaged()) {
        if (record.database.get() != this)
            throw DatabaseError(DatabaseError::Code::WrongDatabase,
                                QStringLiteral("a %1 record of another database instance cannot "
                                               "be added here")
                                    .arg(record.schema->name()));
        return record.rowId;
    }
    const TypeInfo& type = typeInfo(record.schema->name());
    // 0 stands for no row: AUTOINCREMENT ids start at 1.
    qint64 rowId = 0;
    if (type.primaryKey) {
        Statement find = connection_->prepare(type.findSql);
        ValueCodec::bind(find, 1, *type.primaryKey, record.values.value(type.primaryKey->name));
        if (find.step())
            rowId = find.integer(0);
    }
    if (rowId != 0 && policy == UpdatePolicy::Error)
        throw DatabaseError(
            DatabaseError::Code::PrimaryKeyExists,
            QStringLiteral("a %1 record with the same primary key is stored already")
                .arg(type.name));
    const bool existed = rowId != 0;
    {
        // The braces end this handle before linked records are added; one of the same type would
        // use the same cached statement.
        Statement statement = connection_->prepare(existed ? type.updateSql : type.insertSql);
        for (int i = 0; i < int(type.columns.size()); ++i) {
            const Property& column = *type.columns[i];
            // Link targets may have no row yet; the column is filled by the UPDATE further down.
            if (column.type == PropertyType::Link)
                statement.bindNull(i + 1);
            else
                ValueCodec::bind(statement, i + 1, column, record.values.value(column.name));
        }
        if (existed)
            statement.bind(int(type.columns.size()) + 1, rowId);
        statement.run();
    }
    // Read before the linked records are added, since their inserts change it.
    if (!existed)
        rowId = connection_->lastInsertRowId();
    noteWrite(type.table);

    // From here on the handle is managed; its unmanaged contents move into the store.
    ObjectData contents;
    std::swap(contents.values, record.values);
    std::swap(contents.links, record.links);
    std::swap(contents.lists, record.lists);
    std::swap(contents.stringLists, record.stringLists);
    record.database = shared_from_this();
    record.schema = type.schema;
    record.type = &type;
    record.rowId = rowId;

    bool anyLink = false;
    std::vector<qint64> targets;
    for (const Property* link : type.links) {
        const Object target = contents.links.value(link->name);
        targets.push_back(target.isNull() ? 0 : addRecord(*target.data(), policy));
        anyLink = anyLink || !target.isNull();
    }
    // Without a target the columns are already NULL from the write above. _v is left alone: the
    // row is new at 0, or the update has raised it.
    if (anyLink) {
        QStringList assignments;
        for (int i = 0; i < int(type.links.size()); ++i)
            assignments.append(
                QStringLiteral("%1 = ?%2").arg(TypeInfo::quoted(type.links[i]->name)).arg(i + 1));
        Statement statement =
            connection_->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE _id = ?%3")
                                     .arg(type.table, assignments.join(QStringLiteral(", ")))
                                     .arg(type.links.size() + 1));
        for (int i = 0; i < int(targets.size()); ++i) {
            if (targets[i] == 0)
                statement.bindNull(i + 1);
            else
                statement.bind(i + 1, targets[i]);
        }
        statement.bind(int(targets.size()) + 1, rowId).run();
    }
    storeLists(type, rowId, contents, policy, existed);
    return rowId;
}

void Database::storeLists(const TypeInfo& type, qint64 rowId, ObjectData& contents,
                          UpdatePolicy policy, bool replacing) {
    for (const Property* list : type.lists) {
        const TypeInfo::ListSql& sql = *type.listSql.constFind(list->name);
        if (replacing) {
            // The old targets are noted before the rows that name them are deleted. The condition
            // says ?2, because rememberUnlisted() binds the type name as ?1.
            if (list->type == PropertyType::List)
                rememberUnlisted(*list, sql.table, QStringLiteral("owner = ?2"), rowId);
            connection_->prepare(sql.clear).bind(1, rowId).run();
            noteWrite(sql.table);
        }
        if (list->type == PropertyType::List) {
            const std::vector<Object> entries = contents.lists.value(list->name);
            if (!entries.empty())
                noteWrite(sql.table);
            for (int i = 0; i < int(entries.size()); ++i) {
                // The entry's record is written first: its own lists may use the connection.
                const qint64 target = addRecord(*entries[i].data(), policy);
                // Prepared after addRecord() returns, so that no handle of this statement is open
                // while a nested record of the same type uses it.
                connection_->prepare(sql.insert)
                    .bind(1, rowId)
                    .bind(2, qint64(i))
                    .bind(3, target)
                    .run();
            }
        } else {
            const QStringList entries = contents.stringLists.value(list->name);
            if (!entries.isEmpty())
                noteWrite(sql.table);
            // No other SQL runs in this loop, so one handle serves it; the entry's index becomes
            // pos, counted from 0.
            Statement insert = connection_->prepare(sql.insert);
            for (int i = 0; i < entries.size(); ++i) {
                insert.bind(1, rowId).bind(2, qint64(i)).bind(3, entries[i]).run();
            }
        }
    }
}

Object Database::objectFor(const TypeInfo& type, qint64 rowId) {
    auto data = std::make_shared<ObjectData>();
    data->schema = type.schema;
    data->database = shared_from_this();
    data->type = &type;
    data->rowId = rowId;
    return Object(std::move(data));
}

bool Database::rowExists(const TypeInfo& type, qint64 rowId) {
    Statement statement =
        connection_->prepare(QStringLiteral("SELECT 1 FROM %1 WHERE _id = ?1").arg(type.table));
    statement.bind(1, rowId);
    return statement.step();
}

void Database::bumpVersion(const TypeInfo& type, qint64 rowId) {
    Statement statement = connection_->prepare(
        QStringLiteral("UPDATE %1 SET _v = _v + 1 WHERE _id = ?1").arg(type.table));
    statement.bind(1, rowId).run();
    noteWrite(type.table);
}

void Database::deleteObject(const Object& record) {
    checkWrite();
    if (record.isNull() || !record.isManaged())
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("only a stored record can be deleted"));
    if (!record.isManagedBy(*this))
        throw DatabaseError(DatabaseError::Code::WrongDatabase,
                            QStringLiteral("the record belongs to another database instance"));
    const ObjectData& data = *record.data();
    // The handle can outlive its row, so the row is looked up before deleting; otherwise a second
    // deletion would pass in silence.
    if (!rowExists(*data.type, data.rowId))
        throw DatabaseError(
            DatabaseError::Code::InvalidatedObject,
            QStringLiteral("the %1 record was deleted already").arg(data.type->name));
    deleteRow(*data.type, data.rowId);
}

void Database::deleteObjects(const std::vector<Object>& records) {
    for (const Object& record : records) {
        // Asked right before each deletion, not for the whole vector up front, because an earlier
        // deletion can invalidate a later entry, such as the same record given twice.
        if (!record.isInvalidated())
            deleteObject(record);
    }
}

void Database::deleteObjects(const Results& results) {
    checkWrite();
    if (results.database().get() != this)
        throw DatabaseError(DatabaseError::Code::WrongDatabase,
                            QStringLiteral("the results belong to another database instance"));
    deleteWhere(typeInfo(results.typeName()), results.query().where, results.query().bindings);
}

void Database::deleteWhere(const TypeInfo& type, const QString& where, const QVariantList& bindings,
                           bool listed) {
    // Set-based: the doomed ids are collected first (the query may depend on the lists that
    // the deletion changes), then every table is cleaned with one statement each.
    connection_->prepare(QStringLiteral("DELETE FROM temp._objectdb_doomed")).run();
    {
        // The condition may name columns through the alias t, and its parameters count from ?1, so
        // the binding at index i goes to parameter i + 1.
        Statement collect = connection_->prepare(
            QStringLiteral("INSERT INTO temp._objectdb_doomed (id) SELECT t._id FROM %1 t WHERE ")
                .arg(type.table) +
            where);
        for (int i = 0; i < bindings.size(); ++i)
            ValueCodec::bindStored(collect, i + 1, bindings[i]);
        collect.run();
    }
    // Counts the INSERT just run: with no match, no table of the store is touched or noted.
    if (connection_->changes() == 0)
        return;
    const QString doomed = QStringLiteral("(SELECT id FROM temp._objectdb_doomed)");
    // The owners' versions rise first, as the subquery finds the owners through the entries that
    // the next statement deletes. If record 5 stands in the list of owner 2 at version 3, owner 2
    // goes to 4 and loses the entry. Positions are not closed up: 0, 1, 2 without the middle entry
    // leaves 0 and 2, so pos gives an order, not an index.
    for (const TypeInfo::Reference& reference : listed ? type.incomingLists : noReferences) {
        const QString table = reference.owner->listTable(*reference.property);
        connection_
            ->prepare(QStringLiteral("UPDATE %1 SET _v = _v + 1 WHERE _id IN (SELECT owner FROM %2 "
                                     "WHERE target IN %3)")
                          .arg(reference.owner->table, table, doomed))
            .run();
        connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE target IN %2").arg(table, doomed))
            .run();
        noteWrite(table);
        noteWrite(reference.owner->table);
    }
    // Links are emptied rather than left with the id of a row that is gone; the owner's version
    // rises in the same statement.
    for (const TypeInfo::Reference& reference : type.incomingLinks) {
        const QString column = TypeInfo::quoted(reference.property->name);
        connection_
            ->prepare(QStringLiteral("UPDATE %1 SET %2 = NULL, _v = _v + 1 WHERE %2 IN %3")
                          .arg(reference.owner->table, column, doomed))
            .run();
        noteWrite(reference.owner->table);
    }
    for (const Property* list : type.lists) {
        const QString table = type.listTable(*list);
        // Entries of a deleted owner may now be in no list at all; they are noted while the list
        // rows still exist.
        if (list->type == PropertyType::List)
            rememberUnlisted(*list, table, QStringLiteral("owner IN ") + doomed);
        connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE owner IN %2").arg(table, doomed))
            .run();
        noteWrite(table);
    }
    connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE _id IN %2").arg(type.table, doomed))
        .run();
    noteWrite(type.table);
}

// Takes the same steps as deleteWhere(), with the row id as a parameter in place of the scratch
// table; a new kind of reference has to be handled in both.
void Database::deleteRow(const TypeInfo& type, qint64 rowId) {
    for (const TypeInfo::Reference& reference : type.incomingLists) {
        const QString table = reference.owner->listTable(*reference.property);
        Statement touchOwners = connection_->prepare(
            QStringLiteral(
                "UPDATE %1 SET _v = _v + 1 WHERE _id IN (SELECT owner FROM %2 WHERE target = ?1)")
                .arg(reference.owner->table, table));
        touchOwners.bind(1, rowId).run();
        Statement remove =
            connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE target = ?1").arg(table));
        remove.bind(1, rowId).run();
        noteWrite(table);
        noteWrite(reference.owner->table);
    }
    for (const TypeInfo::Reference& reference : type.incomingLinks) {
        const QString column = TypeInfo::quoted(reference.property->name);
        Statement clear = connection_->prepare(
            QStringLiteral("UPDATE %1 SET %2 = NULL, _v = _v + 1 WHERE %2 = ?1")
                .arg(reference.owner->table, column));
        clear.bind(1, rowId).run();
        noteWrite(reference.owner->table);
    }
    for (const Property* list : type.lists) {
        const QString table = type.listTable(*list);
        if (list->type == PropertyType::List)
            rememberUnlisted(*list, table, QStringLiteral("owner = ?2"), rowId);
        Statement remove =
            connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE owner = ?1").arg(table));
        remove.bind(1, rowId).run();
        noteWrite(table);
    }
    Statement remove =
        connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE _id = ?1").arg(type.table));
    remove.bind(1, rowId).run();
    noteWrite(type.table);
}

void Database::deleteAll() {
    checkWrite();
    // No references are followed here, since both sides of the links and lists among these types
    // go. Versions need not rise either, as no row remains to carry one.
    for (const auto& [name, type] : types_) {
        for (const Property* list : type->lists) {
            connection_->execute(QStringLiteral("DELETE FROM %1").arg(type->listTable(*list)));
            noteWrite(type->listTable(*list));
        }
        connection_->execute(QStringLiteral("DELETE FROM %1").arg(type->table));
        noteWrite(type->table);
    }
    connection_->execute(QStringLiteral("DELETE FROM %1").arg(unlistedTable));
}

// Deletes records of a type that no list holds. A tracking type is searched among the noted ids
// alone: if 4 and 9 were taken out of a list and 4 has since been put in another, the condition of
// notInAnyList() spares 4, and 9 goes. A record that was stored but not put in a list is not among
// the noted ids.
void Database::deleteUnlisted(const QString& typeName) {
    checkWrite();
    const TypeInfo& type = typeInfo(typeName);
    const Results unlisted = objects(typeName).filter(Predicate::notInAnyList());
    if (!type.tracksUnlisted) {
        deleteObjects(unlisted);
        return;
    }
    QVariantList bindings = unlisted.query().bindings;
    // Appended last, so the numbers in the query's own condition stay right: with two bindings
    // there, the type name becomes ?3.
    bindings.append(typeName);
    // The last argument is false because the condition lets through rows that stand in no list, so
    // a search for owners would find nothing.
    deleteWhere(type,
                QStringLiteral("t._id IN (SELECT id FROM %1 WHERE type = ?%2) AND ")
                        .arg(unlistedTable)
                        .arg(bindings.size()) +
                    unlisted.query().where,
                bindings, false);
    connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE type = ?1").arg(unlistedTable))
        .bind(1, typeName)
        .run();
}

void Database::rememberUnlisted(const Property& list, const QString& table, const QString& rows,
                                std::optional<qint64> parameter) {
    // Types that do not track are searched whole by deleteUnlisted(), so nothing is noted for
    // them.
    if (!typeInfo(list.objectType).tracksUnlisted)
        return;
    // Notes the targets of the chosen list rows as candidates, so it has to run before those rows
    // are deleted. OR IGNORE passes over a pair already there, as when a target stands twice in a
    // list.
    Statement remember = connection_->prepare(
        QStringLiteral("INSERT OR IGNORE INTO %1 (type, id) SELECT ?1, target FROM %2 WHERE ")
            .arg(unlistedTable, table) +
        rows);
    remember.bind(1, list.objectType);
    if (parameter)
        remember.bind(2, *parameter);
    remember.run();
}

void Database::checkUnlistedOnOpen(bool migrated) {
    for (const auto& [name, type] : types_) {
        if (!type->tracksUnlisted)
            continue;
        // Per type, so that a type that starts tracking in a later version is checked too.
        const QString key = unlistedCheckedKey + u'.' + name;
        // A type Item has the key unlistedChecked.Item; once that is stored, later openings skip
        // the full search, except one that raises the schema version, since its migration may have
        // changed lists.
        if (!migrated) {
            Statement checked = connection_->prepare(
                QStringLiteral("SELECT 1 FROM %1 WHERE key = ?1").arg(metaTable));
            checked.bind(1, key);
            if (checked.step())
                continue;
        }
        // Unlike deleteUnlisted() for a tracking type, this looks at the whole type, since the
        // noted ids may lack records left unlisted before tracking began.
        deleteObjects(objects(name).filter(Predicate::notInAnyList()));
        connection_->prepare(QStringLiteral("DELETE FROM %1 WHERE type = ?1").arg(unlistedTable))
            .bind(1, name)
            .run();
        connection_
            ->prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?1, 1)")
                          .arg(metaTable))
            .bind(1, key)
            .run();
    }
}

std::optional<Object> Database::object(const QString& typeName, const QVariant& primaryKey) {
    checkThread();
    const TypeInfo& type = typeInfo(typeName);
    if (!type.primaryKey)
        throw DatabaseError(DatabaseError::Code::UnknownName,
                            QStringLiteral("record type %1 has no primary key").arg(typeName));
    const QVariant key = ValueCodec::normalized(*type.primaryKey, primaryKey, typeName);
    Statement statement = connection_->prepare(type.findSql);
    ValueCodec::bind(statement, 1, *type.primaryKey, key);
    if (!statement.step())
        return std::nullopt;
    return objectFor(type, statement.integer(0));
}

Results Database::objects(const QString& typeName) {
    checkThread();
    // Called for its exception: an unknown type name fails here rather than when the results are
    // read.
    typeInfo(typeName);
    return Results(shared_from_this(), typeName);
}

quint64 Database::addObserver(std::shared_ptr<Observer> observer) {
    checkThread();
    return notifier_->add(std::move(observer));
}

void Database::removeObserver(quint64 observerId) {
    // Ends the process where addObserver() would throw, so a token must be given up on the thread
    // that opened the database.
    if (QThread::currentThread() != thread_)
        qFatal("objectdb: a notification token was invalidated on a thread other than the one "
               "that opened its database");
    notifier_->remove(observerId);
}

} // namespace objectdb
