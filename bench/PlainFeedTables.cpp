/*
 * Keeps items and the feeds' lists of item ids in two SQLite tables, written through statements
 * that the constructor prepares once. A home page is one transaction in three parts: begin, then a
 * bind and a step of upsert() for each item, then replaceListAndCommit. storeOtherFeed opens and
 * commits a transaction of its own, so it must not be called between those parts. A result that
 * check does not accept ends the process.
 */
#include "PlainFeedTables.h"

#include <QtGlobal>

PlainFeedTables::PlainFeedTables(const QString& path, const char* itemTable, const char* idType,
                                 const char* upsert) {
    check(sqlite3_open(path.toUtf8().constData(), &db_));
    // itemTable comes without a closing semicolon, which the next piece adds. The index by source
    // serves reading and clearing a list, the one by item the orphan check. All of this must run
    // before the statements are prepared, since preparing fails on a table that does not exist.
    const QByteArray schema =
        QByteArray("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;") + itemTable +
        "; CREATE TABLE source_items (source TEXT, pos INTEGER, item " + idType + ");" +
        "CREATE INDEX source_items_by_source ON source_items (source, pos);"
        "CREATE INDEX source_items_by_item ON source_items (item);";
    check(sqlite3_exec(db_, schema.constData(), nullptr, nullptr, nullptr));
    upsert_ = prepare(upsert);
    clear_ = prepare("DELETE FROM source_items WHERE source = 'home'");
    append_ = prepare("INSERT INTO source_items VALUES ('home', ?1, ?2)");
    listed_ = prepare("SELECT item FROM source_items WHERE source = 'home'");
    orphan_ = prepare("DELETE FROM item WHERE id = ?1 AND NOT EXISTS "
                      "(SELECT 1 FROM source_items WHERE item = ?1)");
    appendOther_ = prepare("INSERT INTO source_items VALUES (?1, ?2, ?3)");
}

PlainFeedTables::~PlainFeedTables() {
    // Statements go before the connection, because sqlite3_close refuses to close while any
    // remain. Finalizing a null one does nothing.
    for (sqlite3_stmt* statement : {upsert_, clear_, append_, listed_, orphan_, appendOther_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void PlainFeedTables::begin() {
    check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
}

void PlainFeedTables::step(sqlite3_stmt* statement) {
    check(sqlite3_step(statement));
    sqlite3_reset(statement);
}

void PlainFeedTables::replaceListAndCommit(std::size_t count, const BindId& bindId) {
    std::vector<sqlite3_value*> unlinked;
    while (sqlite3_step(listed_) == SQLITE_ROW)
        unlinked.push_back(sqlite3_value_dup(sqlite3_column_value(listed_, 0)));
    sqlite3_reset(listed_);
    step(clear_);
    for (std::size_t i = 0; i < count; ++i) {
        sqlite3_bind_int64(append_, 1, qint64(i));
        bindId(append_, 2, i);
        step(append_);
    }
    // Runs once the new list is in place, so an id that is listed again survives: going from 1, 2,
    // 3 to 2, 3, 4 deletes only item 1.
    for (sqlite3_value* id : unlinked) {
        sqlite3_bind_value(orphan_, 1, id);
        step(orphan_);
        sqlite3_value_free(id);
    }
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
}

void PlainFeedTables::storeOtherFeed(
    const char* source, std::size_t count,
    const std::function<void(sqlite3_stmt*, std::size_t position)>& bindItem,
    const BindId& bindId) {
    begin();
    for (std::size_t i = 0; i < count; ++i) {
        bindItem(upsert_, i);
        step(upsert_);
        sqlite3_bind_text(appendOther_, 1, source, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(appendOther_, 2, qint64(i));
        bindId(appendOther_, 3, i);
        step(appendOther_);
    }
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
}

void PlainFeedTables::check(int result) {
    // Row and done are accepted as well as OK because step passes its results here too.
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        qFatal("sqlite: %s", sqlite3_errmsg(db_));
}

sqlite3_stmt* PlainFeedTables::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr));
    return statement;
}
