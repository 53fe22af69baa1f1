/*
 * Keeps a record's ordered list in one of two forms, chosen by whether the owner is managed. For
 * an unmanaged owner the entries are a vector in the owner's data; for a managed one storedList()
 * checks access and the owner's row, then returns a StoredList that runs the SQL. Stored entries
 * are ordered by `pos`, whose values may have gaps, so an index is turned into a row by counting
 * along that order, not by comparing it with `pos`. Stored writes change the rows first and then
 * call changed().
 */
#include "platform/objectdb/List.h"

#include "platform/objectdb/CollectionObserver.h"
#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/TypeInfo.h"

namespace objectdb {

namespace {

/// The SQL of a stored list, bound to one owner.
struct StoredList {
    // The first four members are references, so a StoredList must not outlive the owner's data or
    // its database; the List methods keep it as a local for one call.
    Database& database;
    const TypeInfo& owner;
    const Property& property;
    const TypeInfo& target;
    qint64 ownerRow;
    QString table;

    // Puts the table name in place of each %1, since a table name cannot be a bound parameter. SQL
    // whose names are already filled in, such as versionedTargetsSql(), goes straight to the
    // connection instead.
    Statement prepare(const QString& sql) const {
        return database.connection().prepare(sql.arg(table));
    }

    std::vector<qint64> targets() const {
        // Reads all rows out before returning, so this statement has ended by the time toVector()
        // makes handles from them.
        Statement statement =
            prepare(QStringLiteral("SELECT target FROM %1 WHERE owner = ?1 ORDER BY pos"));
        statement.bind(1, ownerRow);
        std::vector<qint64> rows;
        while (statement.step())
            rows.push_back(statement.integer(0));
        return rows;
    }

    /// The targets and their versions, in order; parameter 1 is the owner's row.
    QString versionedTargetsSql() const {
        // The inner join returns only entries whose target row exists; a record listed twice gives
        // two rows.
        return QStringLiteral("SELECT l.target, t._v FROM %1 l JOIN %2 t ON t._id = l.target "
                              "WHERE l.owner = ?1 ORDER BY l.pos")
            .arg(table, target.table);
    }

    int count() const {
        Statement statement = prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE owner = ?1"));
        statement.bind(1, ownerRow);
        // COUNT(*) yields one row even for an empty list, so there is a value to read without
        // testing step().
        statement.step();
        return int(statement.integer(0));
    }

    /// The rowid and position of entry `index`; throws when there is none.
    std::pair<qint64, qint64> entry(int index) const {
        // SQLite treats a negative OFFSET as 0, so without this test index -1 would return the
        // first entry.
        if (index >= 0) {
            // With positions 0, 2 and 5, index 1 skips one row and finds position 2.
            Statement statement = prepare(QStringLiteral(
                "SELECT rowid, pos FROM %1 WHERE owner = ?1 ORDER BY pos LIMIT 1 OFFSET ?2"));
            statement.bind(1, ownerRow).bind(2, qint64(index));
            if (statement.step())
                return {statement.integer(0), statement.integer(1)};
        }
        // The size is queried only on this failing path, so a successful lookup costs one query.
        throw DatabaseError::indexOutOfRange(index, count());
    }

    // Called by the List methods after their row changes, not by insert() or remove() here, so
    // that move(), which uses both, reports one change.
    void changed() const {
        database.bumpVersion(owner, ownerRow);
        database.noteWrite(table);
    }

    // The position must be free for this owner; insert() makes room by shifting before it calls
    // this.
    void insertAt(qint64 position, qint64 targetRow) const {
        Statement insert =
            prepare(QStringLiteral("INSERT INTO %1 (owner, pos, target) VALUES (?1, ?2, ?3)"));
        insert.bind(1, ownerRow).bind(2, position).bind(3, targetRow).run();
    }

    /// Appends the target in parameter 2 after the last entry.
    Statement appendStatement() const {
        // An empty list has no MAX(pos), so COALESCE gives -1 and the first entry gets 0; after
        // positions 0 and 3 the next is 4. The position is worked out on each run, so one prepared
        // statement can append many entries in order.
        return prepare(QStringLiteral("INSERT INTO %1 (owner, pos, target) VALUES (?1, "
                                      "(SELECT COALESCE(MAX(pos), -1) + 1 FROM %1 "
                                      "WHERE owner = ?1), ?2)"));
    }

    // Accepts 0 up to and including the size. An index equal to the size is handled as an append,
    // because entry() would throw for it.
    void insert(int index, qint64 targetRow) const {
        const int size = count();
        if (index < 0 || index > size)
            throw DatabaseError::indexOutOfRange(index, size);
        if (index == size) {
            appendStatement().bind(1, ownerRow).bind(2, targetRow).run();
            return;
        }
        // With positions 0, 2, 5 and index 1, the rows at 2 and 5 move to 3 and 6 and the new row
        // takes 2. The shift has to come first, or the new row would be moved along with the
        // others.
        const qint64 position = entry(index).second;
        Statement shift =
            prepare(QStringLiteral("UPDATE %1 SET pos = pos + 1 WHERE owner = ?1 AND pos >= ?2"));
        shift.bind(1, ownerRow).bind(2, position).run();
        insertAt(position, targetRow);
    }

    // Returns the target's row so that move() can insert it again. Later positions are not closed
    // up: removing index 1 from positions 0, 1, 2 leaves 0 and 2, and entry(1) then finds 2.
    qint64 remove(int index) const {
        const auto [rowId, position] = entry(index);
        Q_UNUSED(position);
        qint64 targetRow = 0;
        {
            // The target is read while the row still exists, and the enclosing block ends this
            // statement before the delete runs.
            Statement read = prepare(QStringLiteral("SELECT target FROM %1 WHERE rowid = ?1"));
            read.bind(1, rowId);
            read.step();
            targetRow = read.integer(0);
        }
        // Has to precede the delete, since the condition passed here matches no row afterwards.
        database.rememberUnlisted(property, table, QStringLiteral("rowid = ?2"), rowId);
        Statement remove = prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1"));
        remove.bind(1, rowId).run();
        return targetRow;
    }
};

} // namespace

// Nothing is checked here. Object::list() and Object::setValue() make sure beforehand that the
// property is a list, and storedList() and insert() rely on that when they dereference the
// property they look up.
List::List(Object owner, const QString& property) : owner_(std::move(owner)), property_(property) {}

// Runs anew for each stored operation, because the owner's row can disappear between two calls on
// the same List.
static StoredList storedList(const Object& owner, const QString& property, bool forWriting) {
    const ObjectData& data = *owner.data();
    Database& database = *data.database;
    if (forWriting)
        database.checkWrite();
    else
        database.checkThread();
    // Without this test the queries would simply match no rows, and the list of a deleted owner
    // would look empty.
    if (!database.rowExists(*data.type, data.rowId))
        throw DatabaseError(
            DatabaseError::Code::InvalidatedObject,
            QStringLiteral("the %1 record that owns the list was deleted").arg(data.type->name));
    const Property& declared = *data.type->schema->property(property);
    return StoredList{database,   *data.type,
                      declared,   database.typeInfo(declared.objectType),
                      data.rowId, data.type->listSql.constFind(declared.name)->table};
}

int List::count() const {
    if (!owner_.isManaged()) {
        // Counted in place: a copy of the entries would cost as much as the list is long.
        const auto& lists = owner_.data()->lists;
        // A property without an entry in `lists` counts as an empty list.
        const auto entries = lists.constFind(property_);
        return entries == lists.cend() ? 0 : int(entries->second.size());
    }
    return storedList(owner_, property_, false).count();
}

Object List::at(int index) const {
    if (!owner_.isManaged()) {
        const auto& entries = owner_.data()->lists[property_];
        if (index < 0 || index >= int(entries.size()))
            throw DatabaseError::indexOutOfRange(index, int(entries.size()));
        return entries[index];
    }
    const StoredList list = storedList(owner_, property_, false);
    // Goes from index to rowid, from rowid to target row, and from there to a handle; entry()
    // throws when the index is outside the list.
    const qint64 rowId = list.entry(index).first;
    Statement read = list.prepare(QStringLiteral("SELECT target FROM %1 WHERE rowid = ?1"));
    read.bind(1, rowId);
    read.step();
    return list.database.objectFor(list.target, read.integer(0));
}

std::vector<Object> List::toVector() const {
    if (!owner_.isManaged())
        return owner_.data()->lists.value(property_);
    const StoredList list = storedList(owner_, property_, false);
    std::vector<Object> records;
    for (qint64 row : list.targets())
        records.push_back(list.database.objectFor(list.target, row));
    return records;
}

std::vector<Object> List::toVector(int first, int count) const {
    // Checked ahead of both forms: a negative `first` would turn into a huge number in the
    // std::size_t clamp below, and SQLite takes a negative LIMIT as no limit at all.
    if (first < 0 || count < 0)
        throw DatabaseError(
            DatabaseError::Code::IndexOutOfRange,
            QStringLiteral("a slice cannot start at %1 or hold %2 entries").arg(first).arg(count));
    if (!owner_.isManaged()) {
        const std::vector<Object>& entries = owner_.data()->lists[property_];
        // Both ends are clamped. With 5 entries, first 3 and count 10 give the entries at 3 and 4;
        // first 7 moves `begin` to the end and gives an empty vector.
        const auto begin = entries.begin() + std::min<std::size_t>(first, entries.size());
        const auto end = begin + std::min<std::ptrdiff_t>(count, entries.end() - begin);
        return std::vector<Object>(begin, end);
    }
    const StoredList list = storedList(owner_, property_, false);
    // An OFFSET past the end returns no rows and a LIMIT beyond the rest returns just the rest, so
    // the result matches the clamped slice above.
    Statement statement = list.prepare(
        QStringLiteral("SELECT target FROM %1 WHERE owner = ?1 ORDER BY pos LIMIT ?2 OFFSET ?3"));
    statement.bind(1, list.ownerRow).bind(2, qint64(count)).bind(3, qint64(first));
    std::vector<Object> records;
    while (statement.step())
        records.push_back(list.database.objectFor(list.target, statement.integer(0)));
    return records;
}

std::vector<List::VersionedEntry> List::toVersionedVector() const {
    std::vector<VersionedEntry> entries;
    if (!owner_.isManaged()) {
        for (const Object& record : owner_.data()->lists.value(property_))
            entries.push_back({record, 0, 0});
        return entries;
    }
    const StoredList list = storedList(owner_, property_, false);
    Statement statement = list.database.connection().prepare(list.versionedTargetsSql());
    statement.bind(1, list.ownerRow);
    while (statement.step()) {
        const qint64 row = statement.integer(0);
        entries.push_back({list.database.objectFor(list.target, row), row, statement.integer(1)});
    }
    return entries;
}

int List::indexOf(const Object& record) const {
    // Loads the whole list and compares with isSameObject(), so unmanaged records match by shared
    // data, not by equal values. In a list A, B, A, the result for A is 0.
    const std::vector<Object> entries = toVector();
    for (int i = 0; i < int(entries.size()); ++i) {
        if (entries[i].isSameObject(record))
            return i;
    }
    return -1;
}

void List::append(const Object& record) {
    // The current size is a valid insert index, so a single append gets the same type check and
    // record storing as insert().
    insert(count(), record);
}

void List::append(const std::vector<Object>& records) {
    if (!owner_.isManaged()) {
        for (const Object& record : records)
            insert(count(), record);
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    Statement append = list.appendStatement();
    for (const Object& record : records) {
        // Bound after the record is written, which may run statements of its own.
        const qint64 target = list.database.addRecord(*record.data(), UpdatePolicy::Error);
        append.bind(1, list.ownerRow).bind(2, target).run();
    }
    // One call covers the whole batch, and it is also made when `records` is empty.
    list.changed();
}

void List::insert(int index, const Object& record) {
    // The null test comes first, because schema() throws a more general error on a null handle.
    if (record.isNull() ||
        record.schema().name() != owner_.schema().property(property_)->objectType)
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("%1.%2 holds %3 records")
                                .arg(owner_.typeName(), property_,
                                     owner_.schema().property(property_)->objectType));
    if (!owner_.isManaged()) {
        auto& entries = owner_.data()->lists[property_];
        if (index < 0 || index > int(entries.size()))
            throw DatabaseError::indexOutOfRange(index, int(entries.size()));
        entries.insert(entries.begin() + index, record);
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    const int size = list.count();
    // Tested here although list.insert() tests it again: addRecord() runs before that call, and a
    // bad index should fail before a record is added.
    if (index < 0 || index > size)
        throw DatabaseError::indexOutOfRange(index, size);
    list.insert(index, list.database.addRecord(*record.data(), UpdatePolicy::Error));
    list.changed();
}

void List::remove(int index) {
    if (!owner_.isManaged()) {
        auto& entries = owner_.data()->lists[property_];
        if (index < 0 || index >= int(entries.size()))
            throw DatabaseError::indexOutOfRange(index, int(entries.size()));
        entries.erase(entries.begin() + index);
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    list.remove(index);
    list.changed();
}

void List::move(int from, int to) {
    if (!owner_.isManaged()) {
        auto& entries = owner_.data()->lists[property_];
        if (from < 0 || from >= int(entries.size()))
            throw DatabaseError::indexOutOfRange(from, int(entries.size()));
        if (to < 0 || to >= int(entries.size()))
            throw DatabaseError::indexOutOfRange(to, int(entries.size()));
        // A copy, since erasing would invalidate a reference to the entry. Moving 0 to 2 in A, B,
        // C, D first leaves B, C, D and then gives B, C, A, D, so `to` is the position in the
        // finished list.
        Object moved = entries[from];
        entries.erase(entries.begin() + from);
        entries.insert(entries.begin() + to, moved);
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    const int size = list.count();
    // `to` is tested before anything is removed; `from` is tested by list.remove(), whose lookup
    // throws before it deletes.
    if (to < 0 || to >= size)
        throw DatabaseError::indexOutOfRange(to, size);
    const qint64 moved = list.remove(from);
    // The list is now one shorter, so moving to the last position makes `to` equal to the new
    // size, which list.insert() treats as an append.
    list.insert(to, moved);
    list.changed();
}

void List::replace(int index, const Object& record) {
    if (!owner_.isManaged()) {
        auto& entries = owner_.data()->lists[property_];
        if (index < 0 || index >= int(entries.size()))
            throw DatabaseError::indexOutOfRange(index, int(entries.size()));
        entries[index] = record;
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    // Looked up before addRecord(), so a bad index throws before a record is added.
    const qint64 rowId = list.entry(index).first;
    const qint64 target = list.database.addRecord(*record.data(), UpdatePolicy::Error);
    // Called while the row still holds the old target; the update below keeps the row and its
    // position and overwrites only the target.
    list.database.rememberUnlisted(list.property, list.table, QStringLiteral("rowid = ?2"), rowId);
    Statement update = list.prepare(QStringLiteral("UPDATE %1 SET target = ?1 WHERE rowid = ?2"));
    update.bind(1, target).bind(2, rowId).run();
    list.changed();
}

void List::removeAll() {
    if (!owner_.isManaged()) {
        owner_.data()->lists[property_].clear();
        return;
    }
    const StoredList list = storedList(owner_, property_, true);
    // The condition selects all rows of this owner, so this has to run before they are deleted.
    list.database.rememberUnlisted(list.property, list.table, QStringLiteral("owner = ?2"),
                                   list.ownerRow);
    Statement clear =
        list.database.connection().prepare(list.owner.listSql.constFind(list.property.name)->clear);
    clear.bind(1, list.ownerRow).run();
    list.changed();
}

void List::replaceAll(const std::vector<Object>& records) {
    if (!owner_.isManaged()) {
        owner_.data()->lists[property_] = records;
        return;
    }
    // On a stored list both steps call changed(), so one replaceAll() reports two changes.
    removeAll();
    append(records);
}

NotificationToken List::observe(std::function<void(const CollectionChange&)> callback) const {
    if (!owner_.isManaged())
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("only the list of a stored record can be observed"));
    const StoredList list = storedList(owner_, property_, false);
    const QString sql = list.versionedTargetsSql();
    Database* database = &list.database;
    const qint64 ownerRow = list.ownerRow;
    // The observer holds the owner handle, which keeps the database open while it observes.
    Object owner = owner_;
    // Captures copies and a database pointer, not `list`, whose references are meant for this call
    // only. Each run starts by clearing both vectors and fills them in step, so ids[i] and
    // versions[i] belong to the same entry. Once the owner's entries are gone, both come back
    // empty.
    auto evaluate = [database, sql, ownerRow, owner](std::vector<qint64>& ids,
                                                     std::vector<qint64>& versions) {
        ids.clear();
        versions.clear();
        Statement statement = database->connection().prepare(sql);
        statement.bind(1, ownerRow);
        while (statement.step()) {
            ids.push_back(statement.integer(0));
            versions.push_back(statement.integer(1));
        }
    };
    // The query reads the first two tables: entries and their order come from the list's table,
    // versions from the target's.
    QSet<QString> tables{list.table, list.target.table, list.owner.table};
    const quint64 id = database->addObserver(
        std::make_shared<CollectionObserver>(evaluate, std::move(tables), std::move(callback)));
    return NotificationToken(owner_.database(), id);
}

} // namespace objectdb
