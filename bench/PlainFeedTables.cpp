#include "PlainFeedTables.h"

#include <QtGlobal>

PlainFeedTables::PlainFeedTables(const QString& path, const char* itemTable, const char* idType,
                                 const char* upsert) {
    check(sqlite3_open(path.toUtf8().constData(), &db_));
    const QByteArray schema =
        QByteArray("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;") + itemTable +
        "; CREATE TABLE source_items (source TEXT, pos INTEGER, item " + idType + ");" +
        "CREATE INDEX source_items_by_source ON source_items (source, pos);"
        "CREATE INDEX source_items_by_item ON source_items (item);";
    check(sqlite3_exec(db_, schema.constData(), nullptr, nullptr, nullptr));
    upsert_ = prepare(upsert);
    clear_ = prepare("DELETE FROM source_items WHERE source = 'home'");
    append_ = prepare("INSERT INTO source_items VALUES ('home', ?1, ?2)");
    orphans_ = prepare("DELETE FROM item WHERE id NOT IN (SELECT item FROM source_items)");
}

PlainFeedTables::~PlainFeedTables() {
    for (sqlite3_stmt* statement : {upsert_, clear_, append_, orphans_})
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

void PlainFeedTables::replaceListAndCommit(
    std::size_t count,
    const std::function<void(sqlite3_stmt*, int column, std::size_t position)>& bindId) {
    step(clear_);
    for (std::size_t i = 0; i < count; ++i) {
        sqlite3_bind_int64(append_, 1, qint64(i));
        bindId(append_, 2, i);
        step(append_);
    }
    step(orphans_);
    check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
}

void PlainFeedTables::check(int result) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        qFatal("sqlite: %s", sqlite3_errmsg(db_));
}

sqlite3_stmt* PlainFeedTables::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr));
    return statement;
}
