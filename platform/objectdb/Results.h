// A live query: the records of one type that match a filter, in a given order.
//
// A Results is re-evaluated whenever the database changed since it was last read (writes of
// this instance, commits of other connections), so it always reflects the stored data.
// Without a sort the order is the store's own order: the order in which records were first
// added. filter() and sorted() check names and values against the schema at once and throw
// UnknownName or InvalidValue for what does not fit.
#pragma once

#include "platform/objectdb/CollectionChange.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/objectdb/Object.h"
#include "platform/objectdb/Predicate.h"

#include <QSet>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace objectdb {

class Database;

class Results {
public:
    Results(std::shared_ptr<Database> database, const QString& typeName);

    QString typeName() const { return typeName_; }
    const std::shared_ptr<Database>& database() const { return database_; }

    int count() const;
    bool isEmpty() const { return count() == 0; }
    Object at(int index) const;
    std::optional<Object> first() const;
    std::optional<Object> last() const;
    std::vector<Object> toVector() const;
    int indexOf(const Object& record) const;

    /// The records of these results that also match `predicate`.
    Results filter(const Predicate& predicate) const;
    /// These results ordered by `property`. Chained calls add keys: the first call gives the
    /// primary order, later ones break its ties. Records equal in every key keep store order.
    Results sorted(const QString& property, bool ascending = true) const;

    NotificationToken observe(std::function<void(const CollectionChange&)> callback) const;

    // Internal.
    struct Query {
        QString where = QStringLiteral("1");
        QVariantList bindings;
        QString orderBy;
        QSet<QString> tables;
    };
    const Query& query() const { return *query_; }
    /// The matching record ids and their versions, in order.
    void evaluate(std::vector<qint64>& ids, std::vector<qint64>* versions) const;

private:
    const std::vector<qint64>& ids() const;

    std::shared_ptr<Database> database_;
    QString typeName_;
    std::shared_ptr<Query> query_;
    struct Cache {
        quint64 generation = 0;
        bool valid = false;
        std::vector<qint64> ids;
    };
    std::shared_ptr<Cache> cache_;
};

} // namespace objectdb
