// The hand-written side of the store benchmarks: an item table and a table of list positions in
// one SQLite file in WAL mode with synchronous=NORMAL, as the app's store uses, with the prepared
// statements that replace the home feed's list in one transaction.
#pragma once

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <vector>

class PlainFeedTables {
public:
    /// Creates the file at `path` with `itemTable` (a CREATE TABLE of the items, keyed by an id
    /// of `idType`) and a list table of that id type; `upsert` is the item insert to prepare.
    PlainFeedTables(const QString& path, const char* itemTable, const char* idType,
                    const char* upsert);
    ~PlainFeedTables();
    PlainFeedTables(const PlainFeedTables&) = delete;
    PlainFeedTables& operator=(const PlainFeedTables&) = delete;

    /// The prepared item insert; bind it, then `step` it.
    sqlite3_stmt* upsert() const { return upsert_; }

    void begin();
    /// Runs `statement` to its end and resets it for the next use.
    void step(sqlite3_stmt* statement);
    using BindId = std::function<void(sqlite3_stmt*, int column, std::size_t position)>;

    /// Makes the home list the `count` ids that `bindId(statement, column, position)` binds,
    /// deletes the items that were in the old list and that no list holds now, and commits.
    /// The old ids are read before the list is emptied and only they are checked: the fastest
    /// plain clean-up, whatever the number of items stored.
    void replaceListAndCommit(std::size_t count, const BindId& bindId);
    /// Stores, in one transaction, `count` items listed by another feed `source`:
    /// `bindItem(upsert, position)` binds the item insert, `bindId` its id in the list.
    void storeOtherFeed(const char* source, std::size_t count,
                        const std::function<void(sqlite3_stmt*, std::size_t position)>& bindItem,
                        const BindId& bindId);
    /// The open connection, for the reading side of a benchmark.
    sqlite3* connection() const { return db_; }

private:
    void check(int result);
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* append_ = nullptr;
    sqlite3_stmt* listed_ = nullptr;
    sqlite3_stmt* orphan_ = nullptr;
    sqlite3_stmt* appendOther_ = nullptr;
};
