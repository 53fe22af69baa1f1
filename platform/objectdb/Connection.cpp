/*
 * Wraps a SQLite handle and its prepared statements, and turns failures in opening, preparing,
 * stepping and checkpointing into exceptions. prepare() looks up the SQL text in a cache and
 * returns a short-lived Statement, whose bind, step and column calls work on the cached
 * sqlite3_stmt; step() reports errors back through Connection::fail(). Parameters count from 1 and
 * columns from 0, as in SQLite. With checkpoints deferred, a commit records the length of the log
 * in walPages_, and the owner decides when to call checkpoint().
 */
#include "platform/objectdb/Connection.h"

#include <sqlite3.h>

namespace objectdb {

Statement::Statement(Connection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {}

Statement::~Statement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

Statement& Statement::bind(int index, qint64 value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
    return *this;
}

Statement& Statement::bind(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; utf8 is gone once
    // bind() ends, before step() runs.
    sqlite3_bind_text(statement_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, const QByteArray& value) {
    // A zero-length blob is bound as such (not as NULL) so that empty data stays non-null.
    sqlite3_bind_blob(statement_, index, value.constData() ? value.constData() : "",
                      int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // fail() throws, so this path needs no return value.
    connection_.fail(result, QString::fromUtf8(sqlite3_sql(statement_)));
}

void Statement::run() {
    while (step()) {
    }
    // Ready for the next bindings: a statement that ran to completion must be reset first.
    sqlite3_reset(statement_);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_, column);
}

QString Statement::text(int column) const {
    // The text is fetched before its length: sqlite3_column_text may convert the value to UTF-8,
    // and sqlite3_column_bytes then gives the length of that form. NULL gives a null pointer and
    // length 0, and so an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement_, column));
}

QByteArray Statement::blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return QByteArray(bytes ? bytes : "", sqlite3_column_bytes(statement_, column));
}

Connection::Connection(const QString& location, bool isUri) {
    // NOMUTEX leaves out SQLite's own locking of the connection, so the owner must keep it to one
    // thread at a time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (isUri)
        flags |= SQLITE_OPEN_URI;
    const int result = sqlite3_open_v2(location.toUtf8().constData(), &db_, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite can hand out a handle even when opening fails; it holds the message and must
        // still be closed. Without one, the text comes from the result code.
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                    : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(DatabaseError::Code::OpenFailed, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
    // sqlite3_close refuses to close while statements remain, so the cache is finalized first.
    for (sqlite3_stmt* statement : std::as_const(statements_))
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

Statement Connection::prepare(const QString& sql) {
    // Two handles of one SQL text share the same sqlite3_stmt, and the first to go resets the
    // other; the earlier one must be out of scope before the text is prepared again.
    auto found = statements_.constFind(sql);
    if (found != statements_.constEnd())
        return Statement(*this, found.value());
    sqlite3_stmt* statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int result = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK)
        fail(result, sql);
    statements_.insert(sql, statement);
    return Statement(*this, statement);
}

void Connection::execute(const QString& sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (result != SQLITE_OK)
        fail(result, sql);
}

qint64 Connection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const {
    return sqlite3_changes(db_);
}

qint64 Connection::dataVersion() {
    Statement statement = prepare(QStringLiteral("PRAGMA data_version"));
    return statement.step() ? statement.integer(0) : 0;
}

void Connection::fail(int resultCode, const QString& context) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    auto code = DatabaseError::Code::StorageFailure;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        code = DatabaseError::Code::Damaged;
    else if (primary == SQLITE_CANTOPEN)
        code = DatabaseError::Code::OpenFailed;
    throw DatabaseError(code, QStringLiteral("%1 (while running: %2)")
                                  .arg(QString::fromUtf8(sqlite3_errmsg(db_)), context));
}

void Connection::deferCheckpoints() {
    // The hook takes the place of SQLite's automatic checkpoint, which runs in the commit.
    sqlite3_wal_hook(
        db_,
        [](void* connection, sqlite3*, const char*, int pages) {
            static_cast<Connection*>(connection)->walPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

bool Connection::checkpoint() {
    int logPages = 0;
    int copiedPages = 0;
    int result =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages);
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED)
        return false;
    if (result != SQLITE_OK)
        fail(result, QStringLiteral("checkpoint"));
    // Reset after a partial copy too, so the length stays 0 until the next commit's hook reports
    // it.
    walPages_ = 0;
    // A reader of an older state still needs the rest; its frames stay until the next time.
    if (copiedPages < logPages)
        return false;
    // Nothing is left to copy, so truncating takes the write lock only for a moment; it is
    // tried without waiting, since a reader that reads from the log (or a writer) keeps it.
    sqlite3_busy_timeout(db_, 0);
    result = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Put back before the result is looked at, since the lines below can return or throw.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED)
        return false;
    if (result != SQLITE_OK)
        fail(result, QStringLiteral("checkpoint"));
    return true;
}

void Connection::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    sqlite3_busy_timeout(db_, milliseconds);
}

} // namespace objectdb
