// A handle to one record.
//
// An Object made from a schema is unmanaged: it holds its own values, is changed freely and
// belongs to no database. Database::add makes it managed: from then on the handle (and every
// copy of it, since copies share one record) reads and writes the stored record, changes
// happen only inside a write transaction of that database, and the handle is used only on the
// database's thread. A managed record that is deleted, here or by another connection, is
// invalidated: isInvalidated() turns true and every other access throws InvalidatedObject.
//
// Values are QVariants: bool, qint64, double, QString, QByteArray, QDateTime; a null QVariant
// is "none". Links and lists have their own accessors.
#pragma once

#include "platform/objectdb/NotificationToken.h"
#include "platform/objectdb/ObjectChange.h"
#include "platform/objectdb/ObjectSchema.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace objectdb {

class Database;
class List;
class Results;
class StringList;
struct ObjectData;

class Object {
public:
    /// A null handle: no record at all.
    Object() = default;
    /// A new unmanaged record of `schema` with every property at its default.
    explicit Object(const ObjectSchema& schema);

    bool isNull() const { return !data_; }
    bool isManaged() const;
    bool isInvalidated() const;
    /// Whether the record is managed by this very database instance.
    bool isManagedBy(const Database& database) const;
    /// The managing database, or nullptr for an unmanaged record.
    std::shared_ptr<Database> database() const;
    const ObjectSchema& schema() const;
    QString typeName() const { return schema().name(); }

    QVariant value(const QString& property) const;
    /// Every scalar property (not links or lists) by name, read with one statement: cheaper
    /// than value() per property when a reader needs several.
    QHash<QString, QVariant> values() const;
    /// Sets a scalar property; for a list property, replaces its contents with a QStringList
    /// (strings) or a QVariantList of Objects (records); for a link, takes an Object or none.
    void setValue(const QString& property, const QVariant& value);

    bool boolValue(const QString& property) const { return value(property).toBool(); }
    qint64 integerValue(const QString& property) const { return value(property).toLongLong(); }
    double doubleValue(const QString& property) const { return value(property).toDouble(); }
    QString stringValue(const QString& property) const { return value(property).toString(); }
    QByteArray dataValue(const QString& property) const { return value(property).toByteArray(); }
    QDateTime dateValue(const QString& property) const { return value(property).toDateTime(); }
    QVariant primaryKey() const;

    /// The linked record, or a null Object for none.
    Object link(const QString& property) const;
    void setLink(const QString& property, const Object& target);
    List list(const QString& property) const;
    StringList stringList(const QString& property) const;
    /// The records whose list (declared by the linking-objects property) holds this one.
    Results linkingObjects(const QString& property) const;

    /// Whether both handles stand for the same record.
    bool isSameObject(const Object& other) const;
    /// The stored identity of a managed record among the records of its type (as a list's
    /// VersionedEntry gives it; never reused for another one); 0 for an unmanaged record. Two
    /// managed handles of one database and type stand for the same record when theirs are equal.
    qint64 recordId() const;
    /// The stored version of a managed record, as a list's VersionedEntry gives it: a change of
    /// its values or of what its lists hold raises it. 0 for an unmanaged record.
    qint64 version() const;

    /// Observes a managed record; changes are delivered on this thread's event loop.
    NotificationToken observe(std::function<void(const ObjectChange&)> callback) const;

    // Internal: the shared record state.
    explicit Object(std::shared_ptr<ObjectData> data) : data_(std::move(data)) {}
    const std::shared_ptr<ObjectData>& data() const { return data_; }

private:
    const ObjectData& checkedData() const;
    std::shared_ptr<ObjectData> data_;
};

} // namespace objectdb

Q_DECLARE_METATYPE(objectdb::Object)
