// How one record type is laid out in SQLite (internal to the object database).
//
// Built once when an instance opens, from the validated schema. Every name that goes into SQL
// text comes from here and was checked to be a plain identifier ([A-Za-z][A-Za-z0-9_]*).
#pragma once

#include "platform/objectdb/ObjectSchema.h"

#include <QHash>
#include <memory>
#include <vector>

namespace objectdb {

struct TypeInfo {
    /// A list property of `owner` that holds records of this type, or a link of `owner` to it.
    struct Reference {
        const TypeInfo* owner = nullptr;
        const Property* property = nullptr;
    };

    std::shared_ptr<const ObjectSchema> schema;
    QString name;
    /// The quoted table name.
    QString table;
    /// Scalar and link properties, in declaration order: the table's columns after _id and _v.
    std::vector<const Property*> columns;
    std::vector<const Property*> links;
    std::vector<const Property*> lists;
    const Property* primaryKey = nullptr;
    /// Records taken out of a list are remembered (ObjectSchema::tracksUnlisted).
    bool tracksUnlisted = false;
    std::vector<Reference> incomingLists;
    std::vector<Reference> incomingLinks;

    /// INSERT of every column, in `columns` order, as parameters 1..n.
    QString insertSql;
    /// SELECT _v and every column of the row whose _id is parameter 1.
    QString selectSql;
    /// UPDATE of every column (parameters 1..n) and _v of the row whose _id is parameter n+1.
    QString updateSql;
    /// SELECT _id of the row whose primary key is parameter 1; empty without a primary key.
    QString findSql;

    /// The SQL of the entries of one list property, written once: a page store runs these for
    /// every record it writes.
    struct ListSql {
        /// The quoted table of the entries.
        QString table;
        /// DELETE of the entries of the owner in parameter 1.
        QString clear;
        /// INSERT of an entry: owner, position and target (or text value) as parameters 1..3.
        QString insert;
    };
    /// By property name, for every list and string list property.
    QHash<QString, ListSql> listSql;

    static QString quoted(const QString& name) { return u'"' + name + u'"'; }
    /// The quoted name of the table that holds the entries of list `property` of this type.
    QString listTable(const Property& property) const {
        return quoted(name + u'.' + property.name);
    }
    QString listTable(const QString& property) const { return quoted(name + u'.' + property); }
};

} // namespace objectdb
