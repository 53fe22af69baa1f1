/*
 * Reads and rewrites a list of strings that lives either in the memory of an unmanaged owner or,
 * for a managed one, in a table of owner, position and value rows. Reads load the complete list
 * through toStringList(); insert() and remove() change such a copy and hand it to replaceAll(),
 * the single place that writes. Managed access first passes storedTable(), which picks the table
 * and refuses an owner whose row is gone.
 */
#include "platform/objectdb/StringList.h"

#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/TypeInfo.h"

namespace objectdb {

namespace {

/// The stored list's table, after checking the thread (and the write) and the owner's row.
QString storedTable(const Object& owner, const QString& property, bool forWriting) {
    const ObjectData& data = *owner.data();
    if (forWriting)
        data.database->checkWrite();
    else
        data.database->checkThread();
    // Without this check a deleted owner could pass for one with an empty list, or be given
    // entries that belong to no record.
    if (!data.database->rowExists(*data.type, data.rowId))
        throw DatabaseError(
            DatabaseError::Code::InvalidatedObject,
            QStringLiteral("the %1 record that owns the list was deleted").arg(data.type->name));
    return data.type->listTable(property);
}

} // namespace

StringList::StringList(Object owner, const QString& property)
    : owner_(std::move(owner)), property_(property) {}

int StringList::count() const {
    return int(toStringList().size());
}

// Each call loads the complete list, so a loop is cheaper over one toStringList() copy.
QString StringList::at(int index) const {
    const QStringList values = toStringList();
    if (index < 0 || index >= values.size())
        throw DatabaseError::indexOutOfRange(index, int(values.size()));
    return values[index];
}

QStringList StringList::toStringList() const {
    if (!owner_.isManaged())
        return owner_.data()->stringLists.value(property_);
    const QString table = storedTable(owner_, property_, false);
    Statement statement = owner_.data()->database->connection().prepare(
        QStringLiteral("SELECT value FROM %1 WHERE owner = ?1 ORDER BY pos").arg(table));
    statement.bind(1, owner_.data()->rowId);
    QStringList values;
    while (statement.step())
        values.append(statement.text(0));
    return values;
}

void StringList::append(const QString& value) {
    insert(count(), value);
}

void StringList::insert(int index, const QString& value) {
    QStringList values = toStringList();
    // The size itself is a valid index here, which is how append() works: with 3 values, 0 to 3
    // are accepted, while remove() stops at 2.
    if (index < 0 || index > values.size())
        throw DatabaseError::indexOutOfRange(index, int(values.size()));
    values.insert(index, value);
    replaceAll(values);
}

void StringList::remove(int index) {
    QStringList values = toStringList();
    if (index < 0 || index >= values.size())
        throw DatabaseError::indexOutOfRange(index, int(values.size()));
    values.removeAt(index);
    replaceAll(values);
}

void StringList::removeAll() {
    replaceAll({});
}

void StringList::replaceAll(const QStringList& values) {
    // String lists are short (a handful of names); rewriting them whole keeps positions dense.
    if (!owner_.isManaged()) {
        owner_.data()->stringLists.insert(property_, values);
        return;
    }
    const QString table = storedTable(owner_, property_, true);
    const ObjectData& data = *owner_.data();
    Connection& connection = data.database->connection();
    {
        // The old rows go first and positions restart at 0: removing index 1 of a, b, c stores a
        // at 0 and c at 1.
        Statement clear =
            connection.prepare(QStringLiteral("DELETE FROM %1 WHERE owner = ?1").arg(table));
        clear.bind(1, data.rowId).run();
    }
    Statement insert = connection.prepare(
        QStringLiteral("INSERT INTO %1 (owner, pos, value) VALUES (?1, ?2, ?3)").arg(table));
    for (int i = 0; i < values.size(); ++i)
        insert.bind(1, data.rowId).bind(2, qint64(i)).bind(3, values[i]).run();
    // The entries sit outside the owner's own table, so its version is raised explicitly, even
    // when the new values equal the old.
    data.database->bumpVersion(*data.type, data.rowId);
    data.database->noteWrite(table);
}

} // namespace objectdb
