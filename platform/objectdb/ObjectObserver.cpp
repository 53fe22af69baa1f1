/*
 * Watches one managed record by comparing a snapshot of its version and property values with a
 * fresh read. The constructor takes the first snapshot; a later delivery reads again, reports the
 * properties that differ and makes the new read the base of the next comparison. A failed read, or
 * the loss of a row seen before, clears active before the callback runs.
 */
#include "platform/objectdb/ObjectObserver.h"

#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/StringList.h"
#include "platform/objectdb/TypeInfo.h"
#include "platform/objectdb/ValueCodec.h"

namespace objectdb {

ObjectObserver::ObjectObserver(Object record, Callback callback)
    : record_(std::move(record)), callback_(std::move(callback)) {
    // Both the data and its type are dereferenced unchecked, so the record must already be
    // managed.
    const TypeInfo& type = *record_.data()->type;
    tables_.insert(type.table);
    // List contents sit in tables of their own; without these names dependsOn() would miss a write
    // that touches only a list.
    for (const Property* list : type.lists)
        tables_.insert(type.listTable(*list));
    // The record is taken as it is when the watch begins, so that a write landing before the
    // first delivery is reported as a change and not taken for the starting state.
    try {
        snapshot_ = read();
    } catch (const DatabaseError& error) {
        startError_ = error.message();
    }
}

bool ObjectObserver::dependsOn(const QSet<QString>& tables) const {
    return tables_.intersects(tables);
}

void ObjectObserver::deliverInitial() {
    // Records have no initial delivery: only what changed since the watch began is reported.
    initialPending = false;
    // A failure of the constructor's read is held until now, so the callback hears of it from the
    // event loop and not during registration.
    if (startError_) {
        active = false;
        callback_(ObjectChange{ObjectChange::Kind::Error, {}, *startError_});
        return;
    }
    deliverChanges();
}

void ObjectObserver::deliverChanges() {
    Snapshot now;
    try {
        now = read();
    } catch (const DatabaseError& error) {
        active = false;
        callback_(ObjectChange{ObjectChange::Kind::Error, {}, error.message()});
        return;
    }
    if (!now.exists) {
        // A row that was already missing at the first read is not reported as deleted, and the
        // observer stays active.
        if (snapshot_.exists) {
            active = false;
            callback_(ObjectChange{ObjectChange::Kind::Deleted, {}, {}});
        }
        return;
    }
    if (now.version == snapshot_.version)
        return;
    ObjectChange change;
    const auto& properties = record_.schema().properties();
    for (int i = 0; i < int(properties.size()); ++i) {
        // Index i means the same property in both snapshots because read() appends exactly one
        // value per schema property.
        if (now.values.value(i) != snapshot_.values.value(i))
            change.properties.append(properties[i].name);
    }
    snapshot_ = std::move(now);
    if (!change.properties.isEmpty())
        callback_(change);
}

ObjectObserver::Snapshot ObjectObserver::read() const {
    const ObjectData& data = *record_.data();
    const TypeInfo& type = *data.type;
    Database& database = *data.database;
    Snapshot snapshot;
    QHash<QString, QVariant> columns;
    {
        // The statement ends with this block, before the lists are read. Column 0 is the version,
        // so declared column i is read from i + 1.
        Statement statement = database.connection().prepare(type.selectSql);
        statement.bind(1, data.rowId);
        if (!statement.step())
            return snapshot;
        snapshot.exists = true;
        snapshot.version = statement.integer(0);
        for (int i = 0; i < int(type.columns.size()); ++i)
            columns.insert(type.columns[i]->name,
                           ValueCodec::read(statement, i + 1, *type.columns[i]));
    }
    for (const Property& property : type.schema->properties()) {
        if (property.isColumn()) {
            snapshot.values.append(columns.value(property.name));
        } else if (property.type == PropertyType::List) {
            QVariantList ids;
            for (const Object& entry : List(record_, property.name).toVector())
                ids.append(entry.data()->rowId);
            snapshot.values.append(QVariant(ids));
        } else if (property.type == PropertyType::StringList) {
            snapshot.values.append(StringList(record_, property.name).toStringList());
        } else {
            // Linking objects get a null placeholder that keeps the indexes aligned, so they are
            // never named as changed.
            snapshot.values.append(QVariant());
        }
    }
    return snapshot;
}

} // namespace objectdb
