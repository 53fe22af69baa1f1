/*
 * Reads and writes a record's properties through a handle whose data is shared between its copies.
 * An unmanaged record keeps values and links in memory, while a managed one runs SQL against its
 * row on each access, so handles see the stored state and notice a deleted row. Names are resolved
 * against the schema before they reach the SQL. Property writes to a row check write access, raise
 * `_v` in the same UPDATE and then call noteWrite(); list properties are passed on to List and
 * StringList.
 */
#include "platform/objectdb/Object.h"

#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/List.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/ObjectObserver.h"
#include "platform/objectdb/Results.h"
#include "platform/objectdb/StringList.h"
#include "platform/objectdb/TypeInfo.h"
#include "platform/objectdb/ValueCodec.h"

namespace objectdb {

namespace {

[[noreturn]] void unknownProperty(const ObjectSchema& schema, const QString& name) {
    throw DatabaseError(DatabaseError::Code::UnknownName,
                        QStringLiteral("%1 has no property %2").arg(schema.name(), name));
}

const Property& propertyOf(const ObjectSchema& schema, const QString& name) {
    const Property* property = schema.property(name);
    if (!property)
        unknownProperty(schema, name);
    return *property;
}

// Lets link(), setLink(), list(), stringList() and linkingObjects() refuse a property of another
// kind before they use type-specific fields such as objectType.
const Property& propertyOfType(const ObjectSchema& schema, const QString& name, PropertyType type) {
    const Property& property = propertyOf(schema, name);
    if (property.type != type)
        throw DatabaseError(
            DatabaseError::Code::InvalidValue,
            QStringLiteral("%1.%2 is not of the kind asked for").arg(schema.name(), name));
    return property;
}

/// The managed record's row, checked to exist.
void requireRow(const ObjectData& data) {
    data.database->checkThread();
    if (!data.database->rowExists(*data.type, data.rowId))
        throw DatabaseError(DatabaseError::Code::InvalidatedObject,
                            QStringLiteral("the %1 record was deleted").arg(data.type->name));
}

// What `read` makes of the stored row's `name` column (a statement stepped onto that row);
// throws when the record was deleted.
template <typename Read> auto readColumn(const ObjectData& data, const QString& name, Read read) {
    data.database->checkThread();
    // A column name cannot be a bound parameter, so it is quoted into the text; the row id is
    // bound.
    Statement statement =
        data.database->connection().prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _id = ?1")
                                                .arg(TypeInfo::quoted(name), data.type->table));
    statement.bind(1, data.rowId);
    if (!statement.step())
        throw DatabaseError(DatabaseError::Code::InvalidatedObject,
                            QStringLiteral("the %1 record was deleted").arg(data.type->name));
    // `read` runs while the statement stands on the row. Its result must not refer to the
    // statement, which ends with this function.
    return read(statement);
}

} // namespace

// The handle gets its own copy of the schema, so the caller's may go away, and its values start
// out as the schema's defaults.
Object::Object(const ObjectSchema& schema) : data_(std::make_shared<ObjectData>()) {
    data_->schema = std::make_shared<const ObjectSchema>(schema);
    data_->values = schema.defaultValues();
}

const ObjectData& Object::checkedData() const {
    if (!data_)
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("null record handle"));
    return *data_;
}

bool Object::isManaged() const {
    return data_ && data_->isManaged();
}

// False for null and unmanaged handles too, since they have no row that could be deleted.
bool Object::isInvalidated() const {
    if (!isManaged())
        return false;
    data_->database->checkThread();
    return !data_->database->rowExists(*data_->type, data_->rowId);
}

bool Object::isManagedBy(const Database& database) const {
    return isManaged() && data_->database.get() == &database;
}

std::shared_ptr<Database> Object::database() const {
    return data_ ? data_->database : nullptr;
}

const ObjectSchema& Object::schema() const {
    return *checkedData().schema;
}

QVariant Object::value(const QString& name) const {
    const ObjectData& data = checkedData();
    const Property& property = propertyOf(*data.schema, name);
    // Links take their own path, because an unmanaged record keeps them in `links` and not in
    // `values`.
    if (property.type == PropertyType::Link)
        return QVariant::fromValue(link(name));
    if (!property.isColumn())
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("%1.%2 is a list; use list() or stringList()")
                                .arg(data.schema->name(), name));
    if (!data.isManaged())
        return data.values.value(name);
    return readColumn(
        data, name, [&](Statement& statement) { return ValueCodec::read(statement, 0, property); });
}

QHash<QString, QVariant> Object::values() const {
    const ObjectData& data = checkedData();
    if (!data.isManaged())
        return data.values.toHash();
    QHash<QString, QVariant> values;
    data.database->checkThread();
    const TypeInfo& type = *data.type;
    Statement statement = data.database->connection().prepare(type.selectSql);
    statement.bind(1, data.rowId);
    if (!statement.step())
        throw DatabaseError(DatabaseError::Code::InvalidatedObject,
                            QStringLiteral("the %1 record was deleted").arg(type.name));
    // Column 0 is the version; the properties follow in `columns` order.
    for (int i = 0; i < int(type.columns.size()); ++i) {
        // Links are skipped, but `i` still counts their columns. With columns name, a link and
        // age, name is read from column 1 and age from column 3.
        if (type.columns[i]->type != PropertyType::Link)
            values.insert(type.columns[i]->name,
                          ValueCodec::read(statement, i + 1, *type.columns[i]));
    }
    return values;
}

void Object::setValue(const QString& name, const QVariant& value) {
    const ObjectData& data = checkedData();
    const Property& property = propertyOf(*data.schema, name);
    switch (property.type) {
    case PropertyType::Link:
        // An invalid QVariant becomes a null handle, which clears the link.
        setLink(name, value.isValid() ? value.value<Object>() : Object());
        return;
    case PropertyType::StringList:
        StringList(*this, name).replaceAll(value.toStringList());
        return;
    case PropertyType::List: {
        std::vector<Object> records;
        for (const QVariant& entry : value.toList())
            records.push_back(entry.value<Object>());
        // Replaces the whole list; it does not merge with the entries already there.
        List(*this, name).replaceAll(records);
        return;
    }
    case PropertyType::LinkingObjects:
        throw DatabaseError(
            DatabaseError::Code::InvalidValue,
            QStringLiteral("%1.%2 is computed and cannot be set").arg(data.schema->name(), name));
    default:
        break;
    }
    // Done before the two forms part, so that an unmanaged and a stored record take the same
    // normalized value.
    const QVariant normalized = ValueCodec::normalized(property, value, data.schema->name());
    if (!data.isManaged()) {
        data_->values.insert(name, normalized);
        return;
    }
    data.database->checkWrite();
    // Applies to stored records only and refuses even the value the key already has; an unmanaged
    // record may still change its key.
    if (data.type->primaryKey && data.type->primaryKey->name == property.name)
        throw DatabaseError(
            DatabaseError::Code::InvalidValue,
            QStringLiteral("the primary key of a stored %1 cannot change").arg(data.type->name));
    Database& database = *data.database;
    // Value and version change in one statement, so a version of 4 becomes 5 together with the new
    // value.
    Statement statement = database.connection().prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1, _v = _v + 1 WHERE _id = ?2")
            .arg(data.type->table, TypeInfo::quoted(name)));
    ValueCodec::bind(statement, 1, property, normalized);
    statement.bind(2, data.rowId).run();
    // SQLite counts a matched row even when its value stays the same, so 0 means that the row is
    // gone. The count belongs to the latest write and has to be read before another one runs.
    if (database.connection().changes() == 0)
        throw DatabaseError(DatabaseError::Code::InvalidatedObject,
                            QStringLiteral("the %1 record was deleted").arg(data.type->name));
    database.noteWrite(data.type->table);
}

// Returns an invalid QVariant when the type has no primary key.
QVariant Object::primaryKey() const {
    const ObjectSchema& objectSchema = schema();
    return objectSchema.hasPrimaryKey() ? value(objectSchema.primaryKey()) : QVariant();
}

Object Object::link(const QString& name) const {
    const ObjectData& data = checkedData();
    const Property& property = propertyOfType(*data.schema, name, PropertyType::Link);
    if (!data.isManaged())
        return data.links.value(name);
    return readColumn(data, name, [&](Statement& statement) {
        // A NULL column is an empty link and comes back as a null handle, the counterpart of
        // bindNull() in setLink().
        if (statement.isNull(0))
            return Object();
        return data.database->objectFor(data.database->typeInfo(property.objectType),
                                        statement.integer(0));
    });
}

void Object::setLink(const QString& name, const Object& target) {
    const ObjectData& data = checkedData();
    const Property& property = propertyOfType(*data.schema, name, PropertyType::Link);
    // A null target passes, since it means clearing the link; otherwise the types are compared by
    // schema name.
    if (!target.isNull() && target.schema().name() != property.objectType)
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("%1.%2 links to %3 records")
                                .arg(data.schema->name(), name, property.objectType));
    if (!data.isManaged()) {
        data_->links.insert(name, target);
        return;
    }
    Database& database = *data.database;
    database.checkWrite();
    // Checked before addRecord(), so that no target is added on behalf of a deleted record.
    requireRow(data);
    // 0 stands for no target from here on, which relies on addRecord() not returning 0 for a
    // stored record.
    const qint64 targetRow =
        target.isNull() ? 0 : database.addRecord(*target.data(), UpdatePolicy::Error);
    Statement statement = database.connection().prepare(
        QStringLiteral("UPDATE %1 SET %2 = ?1, _v = _v + 1 WHERE _id = ?2")
            .arg(data.type->table, TypeInfo::quoted(name)));
    if (targetRow == 0)
        statement.bindNull(1);
    else
        statement.bind(1, targetRow);
    statement.bind(2, data.rowId).run();
    database.noteWrite(data.type->table);
}

List Object::list(const QString& name) const {
    // Called only for its checks: it throws for an unknown name or another kind, and List depends
    // on that having been done.
    propertyOfType(schema(), name, PropertyType::List);
    return List(*this, name);
}

StringList Object::stringList(const QString& name) const {
    propertyOfType(schema(), name, PropertyType::StringList);
    return StringList(*this, name);
}

Results Object::linkingObjects(const QString& name) const {
    const Property& property = propertyOfType(schema(), name, PropertyType::LinkingObjects);
    // An unmanaged record has no database to search, so the Results is made without one.
    if (!isManaged())
        return Results(nullptr, property.objectType);
    // Computed by a query, not stored: it selects the records of the origin type whose
    // `originProperty` list contains this record.
    return data_->database->objects(property.objectType)
        .filter(Predicate::listContains(property.originProperty, *this));
}

bool Object::isSameObject(const Object& other) const {
    // Covers copies of one handle and two null handles. Two unmanaged records created separately
    // differ even when their values are equal.
    if (data_ == other.data_)
        return true;
    if (!isManaged() || !other.isManaged())
        return false;
    // Separate handles to one row match here. Row ids alone would not do, as rows of different
    // types or databases can share a number.
    return data_->database == other.data_->database && data_->type == other.data_->type &&
           data_->rowId == other.data_->rowId;
}

qint64 Object::recordId() const {
    return isManaged() ? data_->rowId : 0;
}

// Returns 0 for an unmanaged record and also for a deleted one, where value() would throw.
qint64 Object::version() const {
    if (!isManaged())
        return 0;
    Statement statement = data_->database->connection().prepare(
        QStringLiteral("SELECT _v FROM %1 WHERE _id = ?1").arg(data_->type->table));
    statement.bind(1, data_->rowId);
    return statement.step() ? statement.integer(0) : 0;
}

NotificationToken Object::observe(std::function<void(const ObjectChange&)> callback) const {
    if (!isManaged())
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("only a stored record can be observed"));
    // A deleted record is refused here, before an observer is registered.
    requireRow(*data_);
    Database& database = *data_->database;
    const quint64 id =
        database.addObserver(std::make_shared<ObjectObserver>(*this, std::move(callback)));
    // The token keeps only a weak reference to the database, so holding it does not by itself keep
    // the database open.
    return NotificationToken(data_->database, id);
}

} // namespace objectdb
