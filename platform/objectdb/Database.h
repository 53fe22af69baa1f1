// An open object database: one SQLite connection, the record types of its configuration and
// the observers registered on it.
//
// Instances are shared: Database::open returns the instance that this thread already has open
// for the same file or in-memory identifier, so every write of a thread is seen by every
// observer of that thread as soon as it commits. An instance and every handle made from it
// (Object, List, StringList, Results) belong to the thread that opened it; use from another
// thread throws WrongThread. Open another instance on the other thread instead.
//
// Storage layout (one table per record type, named after the type):
//   "<Type>"        _id INTEGER PRIMARY KEY AUTOINCREMENT, _v version, one column per scalar
//                   or link property (links hold the target's _id); a unique index on the
//                   primary-key property when there is one.
//   "<Type>.<list>" owner, pos, target (or value for strings): one row per list entry,
//                   ordered by pos; indexed by (owner, pos) and by target.
//   _objectdb_meta  key/value pairs: the schema version, and whether the records of the types
//                   that track unlisted records were all checked once.
//   _objectdb_unlisted  type, id: the records of tracking types (ObjectSchema::tracksUnlisted)
//                   that writes took out of a list since deleteUnlisted last ran for the type.
// Invariants kept by every write:
//   - _id values are never reused (AUTOINCREMENT), so a handle to a deleted record can never
//     silently point at a newer one: it is invalidated instead;
//   - _v of a record grows whenever one of its properties or lists is written; observers use
//     it to report modifications, including writes made by another process;
//   - no list row and no link refers to a deleted record: deleting a record removes it from
//     every list and clears every link to it in the same transaction;
//   - positions of a list are distinct per owner;
//   - a record of a tracking type that no list holds is either remembered in
//     _objectdb_unlisted or was never listed since the file was last checked whole: the
//     remembering is part of the write that removes the list entry, so a write that dies
//     leaves neither behind. A file opened for the first time with tracking types, or
//     migrated, is checked whole once (every unlisted record of those types is deleted).
// Files are opened in WAL mode with a busy time-out, so the app and the share extension can
// have one file open at the same time; a transaction is either fully stored or not at all,
// also when the writing process dies.
#pragma once

#include "platform/objectdb/Configuration.h"
#include "platform/objectdb/DatabaseError.h"
#include "platform/objectdb/Object.h"
#include "platform/objectdb/Results.h"

#include <QHash>
#include <QSet>
#include <QThread>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace objectdb {

class ChangeNotifier;
class Connection;
class Observer;
class StoreLog;
struct TypeInfo;

/// What add() does when a record with the same primary key is stored already.
enum class UpdatePolicy {
    Error,  ///< throw PrimaryKeyExists
    Update, ///< overwrite every property (lists included) of the stored record, in place
};

class Database : public std::enable_shared_from_this<Database> {
public:
    /// Opens the default configuration's store on this thread.
    static std::shared_ptr<Database> open();
    /// Opens (or returns this thread's open instance of) the configured store. Creates missing
    /// tables and columns and runs the migration block when the stored version is older.
    static std::shared_ptr<Database> open(const Configuration& configuration);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Configuration& configuration() const { return configuration_; }
    const ObjectSchema& schema(const QString& typeName) const;

    // Write transactions. Only one can be open per instance; BEGIN takes the store's write
    // lock at once, waiting up to the busy time-out for another writer.
    void beginWrite();
    void commitWrite();
    void cancelWrite();
    bool isInWriteTransaction() const { return inWrite_; }
    /// Runs `block` in a write transaction: commits when it returns, cancels when it throws.
    void write(const std::function<void()>& block);
    /// Runs `block` in one read transaction: its reads see one committed state, and the
    /// store's read lock is taken once rather than once per statement (a screen reading a page
    /// of records). Inside a write or another read the block just runs. A write cannot begin
    /// inside it (AlreadyInWriteTransaction).
    void read(const std::function<void()>& block);

    /// Adds an unmanaged record (and the unmanaged records it links to or lists) to the store.
    /// A record managed by this instance is left as it is.
    void add(const Object& record, UpdatePolicy policy = UpdatePolicy::Error);
    void add(const std::vector<Object>& records, UpdatePolicy policy = UpdatePolicy::Error);
    void addOrUpdate(const Object& record) { add(record, UpdatePolicy::Update); }
    void addOrUpdate(const std::vector<Object>& records) { add(records, UpdatePolicy::Update); }

    void deleteObject(const Object& record);
    void deleteObjects(const std::vector<Object>& records);
    void deleteObjects(const Results& results);
    /// Deletes every record of every type.
    void deleteAll();
    /// Deletes the records of `typeName` that no list holds. For a type that tracks unlisted
    /// records, only those that writes took out of a list since the last call are looked at,
    /// so the cost follows what the writes changed, not what is stored; any other type is
    /// checked whole.
    void deleteUnlisted(const QString& typeName);

    /// The stored record of `typeName` with that primary key, if any.
    std::optional<Object> object(const QString& typeName, const QVariant& primaryKey);
    /// Every record of `typeName`, in store order.
    Results objects(const QString& typeName);

    // ---- Internal: used by the handles and observers of this layer. ----
    void checkThread() const;
    void checkWrite() const;
    Connection& connection() { return *connection_; }
    const TypeInfo& typeInfo(const QString& typeName) const;
    /// Changes whenever the stored data may have changed (local writes, other connections).
    quint64 generation();
    /// Records that `table` was written in the open transaction.
    void noteWrite(const QString& table);
    qint64 addRecord(ObjectData& record, UpdatePolicy policy);
    Object objectFor(const TypeInfo& type, qint64 rowId);
    bool rowExists(const TypeInfo& type, qint64 rowId);
    void bumpVersion(const TypeInfo& type, qint64 rowId);
    /// Before rows of a record list are deleted or overwritten: remembers the records they hold
    /// when the list's target type tracks unlisted records. `rows` is an SQL condition on the
    /// rows of `table`, whose parameter ?2 (if it has one) is `parameter`.
    void rememberUnlisted(const Property& list, const QString& table, const QString& rows,
                          std::optional<qint64> parameter = std::nullopt);
    quint64 addObserver(std::shared_ptr<Observer> observer);
    void removeObserver(quint64 observerId);
    /// When a long write's log still waits to be copied whole (another instance's copy ended
    /// short of it), copies it on a later turn of this thread's loop.
    void copyUncopiedLog();

private:
    Database(const Configuration& configuration, const QString& storeKey);
    static QString storeKeyOf(const Configuration& configuration);
    void openConnection();
    void buildTypes(const std::vector<ObjectSchema>& types);
    void prepareSchema();
    void deleteRow(const TypeInfo& type, qint64 rowId);
    /// Ends the open transaction without keeping it; a failure to do so is left to the close.
    void rollbackQuietly();
    /// Deletes the records of `type` matching `where` (over alias t) set-based; `listed` false
    /// when `where` admits only records that no list holds, so no list needs cleaning.
    void deleteWhere(const TypeInfo& type, const QString& where, const QVariantList& bindings,
                     bool listed = true);
    /// Checks the tracking types whole when the file has not been checked since it was made
    /// by an older version or migrated; part of the opening transaction.
    void checkUnlistedOnOpen(bool migrated);
    void storeLists(const TypeInfo& type, qint64 rowId, ObjectData& values, UpdatePolicy policy,
                    bool replacing);

    /// Pages of write-ahead log past which it is copied into the store: SQLite's own default.
    static constexpr int longWalPages = 1000;
    /// Bytes that a write-ahead log keeps of its file when it starts again: SQLite's usual
    /// length of a log (`longWalPages` of 4 KiB), whatever a long write made it.
    static constexpr qint64 logSizeLimit = 4 * 1024 * 1024;
    /// Checkpoints the log on a later turn of the loop once a commit left it long, or while a
    /// long write's log waits to be copied whole.
    void scheduleCheckpoint();
    /// Copies the log into the store and truncates it, as far as readers allow; the store's
    /// log stays marked as uncopied until a copy reaches its end.
    void copyLog();

    Configuration configuration_;
    QString storeKey_;
    QThread* thread_;
    std::unique_ptr<Connection> connection_;
    std::map<QString, std::unique_ptr<TypeInfo>> types_;
    bool inWrite_ = false;
    bool inRead_ = false;
    bool checkpointScheduled_ = false;
    QSet<QString> touched_;
    quint64 generation_ = 1;
    qint64 lastDataVersion_ = -1;
    quint64 lastStoreCommits_ = 0;
    std::shared_ptr<std::atomic<quint64>> storeCommits_;
    std::shared_ptr<StoreLog> log_;
    ChangeNotifier* notifier_ = nullptr;
};

} // namespace objectdb
