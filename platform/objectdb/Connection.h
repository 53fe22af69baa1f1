// A SQLite connection with a cache of prepared statements (internal to the object database).
//
// Statements are prepared once per SQL text and kept for the life of the connection; a
// Statement handle resets its statement and clears its bindings when it goes out of scope, so
// a cached statement never stays in the middle of a step and never holds a read snapshot open.
// Every SQLite failure is turned into a DatabaseError carrying SQLite's message.
#pragma once

#include "platform/objectdb/DatabaseError.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace objectdb {

class Connection;

class Statement {
public:
    Statement(Connection& connection, sqlite3_stmt* statement);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, qint64 value);
    Statement& bind(int index, double value);
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const QByteArray& value);
    Statement& bindNull(int index);

    /// Steps once; true when a row is available.
    bool step();
    /// Steps until done, then resets (bindings stay) so that it can run again.
    void run();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

private:
    Connection& connection_;
    sqlite3_stmt* statement_;
};

class Connection {
public:
    /// Opens `location` (a path, or a URI when `isUri`) read-write, creating it when missing.
    Connection(const QString& location, bool isUri);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// A cached prepared statement of `sql`.
    Statement prepare(const QString& sql);
    /// Runs one or more statements without results (DDL, pragmas, transaction control).
    void execute(const QString& sql);
    /// The rowid of the last insert.
    qint64 lastInsertRowId() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    /// SQLite's data_version: changes when another connection commits to the same store.
    qint64 dataVersion();

    [[noreturn]] void fail(int resultCode, const QString& context);

    /// Stops commits from copying the write-ahead log into the store once it grows long: the
    /// owner checkpoints instead (`checkpoint`), when `walPages` tells it the log is long.
    void deferCheckpoints();
    /// The pages in the write-ahead log after the last commit (with checkpoints deferred).
    int walPages() const { return walPages_; }
    /// Copies what the write-ahead log holds into the store, as far as no reader needs it, and
    /// once all of it is copied and no reader reads from it, truncates it; outside a
    /// transaction. Waits for no reader or writer: what they hold is left for the next time.
    /// True when the log was copied whole and truncated.
    bool checkpoint();

    /// How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(int milliseconds);

private:
    sqlite3* db_ = nullptr;
    int walPages_ = 0;
    int busyTimeoutMs_ = 0;
    QHash<QString, sqlite3_stmt*> statements_;
};

} // namespace objectdb
