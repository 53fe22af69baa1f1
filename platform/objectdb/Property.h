// One declared property of a record type.
//
// Properties are declared in code with the factory functions below, for example
//     Property::integer("likesCount"), Property::string("name").nullable(),
//     Property::list("items", "FeedItemObject"),
//     Property::linkingObjects("feedSources", "FeedSourceObject", "items").
// A name is an ASCII letter followed by letters, digits or '_'; the database checks this when
// it opens, which is what makes it safe to use names inside SQL text.
#pragma once

#include <QString>
#include <QVariant>

namespace objectdb {

enum class PropertyType {
    Bool,
    Int, ///< 64-bit signed integer
    Double,
    String,
    Data, ///< bytes
    Date, ///< QDateTime, stored in milliseconds since the epoch (UTC)
    Link, ///< an optional link to one record of `objectType`
    List, ///< an ordered list of records of `objectType`; may hold a record more than once
    StringList,
    LinkingObjects, ///< computed: the records of `objectType` whose list `originProperty` holds
                    ///< this one
};

struct Property {
    QString name;
    PropertyType type = PropertyType::Bool;
    /// Whether "none" (a null QVariant) is a valid value. Links are always optional.
    bool optional = false;
    /// Target record type of a link or list, origin record type of linking objects.
    QString objectType;
    /// For linking objects: the list property of `objectType` that holds this record.
    QString originProperty;
    /// The value a new record starts with, and the value older records get when the
    /// property is added by a migration (before the migration block runs).
    QVariant defaultValue;

    static Property boolean(const QString& name);
    static Property integer(const QString& name);
    static Property real(const QString& name);
    static Property string(const QString& name);
    static Property data(const QString& name);
    static Property date(const QString& name);
    static Property link(const QString& name, const QString& objectType);
    static Property list(const QString& name, const QString& objectType);
    static Property stringList(const QString& name);
    static Property linkingObjects(const QString& name, const QString& originType,
                                   const QString& originProperty);

    /// The same property, accepting none; its default becomes none.
    Property nullable() const;
    /// The same property with another default value.
    Property withDefault(const QVariant& value) const;

    /// Whether the property is a column of the record's own table (scalars and links).
    bool isColumn() const;
    /// Whether the property is a list of records or of strings.
    bool isList() const { return type == PropertyType::List || type == PropertyType::StringList; }
};

} // namespace objectdb
