/*
 * Turns a record type and a chain of filters and sort keys into one SELECT that runs only when
 * rows are needed. filter() and sorted() extend a copy of the query and give it a fresh cache, so
 * the results they start from stay as they were. Row ids are cached together with the database's
 * generation and read again once that number differs. Results without a database read as empty,
 * but cannot be observed.
 */
#include "platform/objectdb/Results.h"

#include "platform/objectdb/CollectionObserver.h"
#include "platform/objectdb/Connection.h"
#include "platform/objectdb/Database.h"
#include "platform/objectdb/ObjectData.h"
#include "platform/objectdb/PredicateNode.h"
#include "platform/objectdb/TypeInfo.h"
#include "platform/objectdb/ValueCodec.h"

namespace objectdb {

namespace {

using Node = Predicate::Node;

QString comparisonSql(Predicate::Comparison comparison) {
    switch (comparison) {
    case Predicate::Comparison::Equal:
        return QStringLiteral("=");
    case Predicate::Comparison::NotEqual:
        return QStringLiteral("<>");
    case Predicate::Comparison::Less:
        return QStringLiteral("<");
    case Predicate::Comparison::LessOrEqual:
        return QStringLiteral("<=");
    case Predicate::Comparison::Greater:
        return QStringLiteral(">");
    case Predicate::Comparison::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    // Reached only by a value outside the enumeration; the switch covers the declared ones.
    return QStringLiteral("=");
}

/// Turns a predicate into SQL over the alias `t` of `type`'s table. Names are checked against
/// the schema before they are written into the SQL; values only ever become bound parameters.
class QueryCompiler {
public:
    // Compiling returns the condition's text but also adds to the bindings and tables of `query`.
    // A throw midway leaves those additions in place, so the compiler must be given a query that
    // can be thrown away.
    QueryCompiler(Database& database, const TypeInfo& type, Results::Query& query)
        : database_(database), type_(type), query_(query) {}

    QString compile(const Node& node) {
        switch (node.kind) {
        case Node::Kind::Compare:
            return compare(node);
        case Node::Kind::In:
            return in(node);
        case Node::Kind::LinkingCount:
            return linkingCount(node);
        case Node::Kind::ListContains:
            return listContains(node);
        case Node::Kind::NotInAnyList:
            return notInAnyList();
        case Node::Kind::And:
            // The parentheses keep the grouping of the tree when this text is nested in another
            // condition. The markers are numbered, so text and bindings agree whichever side is
            // compiled first.
            return u'(' + compile(*node.left) + QStringLiteral(" AND ") + compile(*node.right) +
                   u')';
        case Node::Kind::Or:
            return u'(' + compile(*node.left) + QStringLiteral(" OR ") + compile(*node.right) +
                   u')';
        case Node::Kind::Not:
            return QStringLiteral("(NOT ") + compile(*node.left) + u')';
        }
        return QStringLiteral("0");
    }

private:
    const Property& property(const QString& name) const {
        // Callers build SQL from the returned property, so the text they write is the schema's own
        // name; the requested name goes only into the error.
        const Property* found = type_.schema->property(name);
        if (!found)
            throw DatabaseError(DatabaseError::Code::UnknownName,
                                QStringLiteral("%1 has no property %2").arg(type_.name, name));
        return *found;
    }

    const Property& scalar(const QString& name) const {
        const Property& found = property(name);
        // Links pass isColumn() as well, so they have to be refused separately.
        if (!found.isColumn() || found.type == PropertyType::Link)
            throw DatabaseError(
                DatabaseError::Code::InvalidValue,
                QStringLiteral("%1.%2 cannot be compared with a value").arg(type_.name, name));
        return found;
    }

    /// Adds a bound parameter holding `value` as stored for `declared`; returns its marker.
    QString bind(const Property& declared, const QVariant& value) {
        // The value is judged as for a property that does not accept none, even when the declared
        // one does. compare() deals with none before it gets here; in() passes its values straight
        // on.
        Property required = declared;
        required.optional = false;
        const QVariant normalized = ValueCodec::normalized(required, value, type_.name);
        // Bools become 1 or 0 and dates their milliseconds since the epoch, so that SQLite
        // compares them with the column in its stored form.
        switch (declared.type) {
        case PropertyType::Bool:
            query_.bindings.append(qint64(normalized.toBool() ? 1 : 0));
            break;
        case PropertyType::Date:
            query_.bindings.append(normalized.toDateTime().toMSecsSinceEpoch());
            break;
        default:
            query_.bindings.append(normalized);
            break;
        }
        // The marker is the binding's position counted from 1, including bindings inherited from
        // earlier filters: if the query already held two, this value becomes ?3.
        return QStringLiteral("?%1").arg(query_.bindings.size());
    }

    QString compare(const Node& node) {
        const Property& declared = scalar(node.property);
        const QString column = QStringLiteral("t.") + TypeInfo::quoted(declared.name);
        // In SQL a comparison with NULL by = or <> is never true, so testing for none needs the IS
        // forms. The ordering comparisons have no meaning for none and throw.
        if (!node.value.isValid() || node.value.isNull()) {
            if (node.comparison == Predicate::Comparison::Equal)
                return column + QStringLiteral(" IS NULL");
            if (node.comparison == Predicate::Comparison::NotEqual)
                return column + QStringLiteral(" IS NOT NULL");
            throw DatabaseError(DatabaseError::Code::InvalidValue,
                                QStringLiteral("%1.%2: none can only be tested for equality")
                                    .arg(type_.name, declared.name));
        }
        const QString marker = bind(declared, node.value);
        // With <> a row that stores none would yield NULL and drop out. IS NOT counts it as
        // different: none against 5 is a match.
        if (node.comparison == Predicate::Comparison::NotEqual)
            return QStringLiteral("%1 IS NOT %2").arg(column, marker);
        return QStringLiteral("%1 %2 %3").arg(column, comparisonSql(node.comparison), marker);
    }

    QString in(const Node& node) {
        const Property& declared = scalar(node.property);
        // An empty list matches nothing, so the condition is the constant false. The property has
        // been checked by then, so an unknown name throws even with no values.
        if (node.values.isEmpty())
            return QStringLiteral("0");
        QStringList markers;
        for (const QVariant& value : node.values)
            markers.append(bind(declared, value));
        return QStringLiteral("t.%1 IN (%2)")
            .arg(TypeInfo::quoted(declared.name), markers.join(QStringLiteral(", ")));
    }

    QString linkingCount(const Node& node) {
        const Property& declared = property(node.property);
        if (declared.type != PropertyType::LinkingObjects)
            throw DatabaseError(DatabaseError::Code::InvalidValue,
                                QStringLiteral("%1.%2 is not a linking-objects property")
                                    .arg(type_.name, declared.name));
        const QString table =
            database_.typeInfo(declared.objectType).listTable(declared.originProperty);
        // Linking counts depend on the origin type's list table, so it joins the tables whose
        // writes concern an observer of this query.
        query_.tables.insert(table);
        query_.bindings.append(node.value.toLongLong());
        // DISTINCT counts owners and not entries: a record that sits twice in one owner's list and
        // once in another's has a count of 2.
        return QStringLiteral(
                   "(SELECT COUNT(DISTINCT l.owner) FROM %1 l WHERE l.target = t._id) %2 ?%3")
            .arg(table, comparisonSql(node.comparison))
            .arg(query_.bindings.size());
    }

    QString listContains(const Node& node) {
        const Property& declared = property(node.property);
        if (declared.type != PropertyType::List)
            throw DatabaseError(
                DatabaseError::Code::InvalidValue,
                QStringLiteral("%1.%2 is not a list of records").arg(type_.name, declared.name));
        // A row id identifies a record only within its own database, so a record from elsewhere
        // could match an unrelated row.
        if (!node.record.isManagedBy(database_))
            throw DatabaseError(
                DatabaseError::Code::WrongDatabase,
                QStringLiteral("a list can only be searched for a record of its own store"));
        const QString table = type_.listTable(declared);
        query_.tables.insert(table);
        query_.bindings.append(node.record.data()->rowId);
        return QStringLiteral(
                   "EXISTS (SELECT 1 FROM %1 l WHERE l.owner = t._id AND l.target = ?%2)")
            .arg(table)
            .arg(query_.bindings.size());
    }

    // Requires the record to be absent from the list tables of the properties in incomingLists. A
    // type with no such property gets the constant true, so its records pass without a lookup.
    QString notInAnyList() {
        QStringList conditions;
        for (const TypeInfo::Reference& reference : type_.incomingLists) {
            const QString table = reference.owner->listTable(*reference.property);
            query_.tables.insert(table);
            conditions.append(
                QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 l WHERE l.target = t._id)")
                    .arg(table));
        }
        return conditions.isEmpty() ? QStringLiteral("1")
                                    : u'(' + conditions.join(QStringLiteral(" AND ")) + u')';
    }

    Database& database_;
    const TypeInfo& type_;
    Results::Query& query_;
};

} // namespace

Results::Results(std::shared_ptr<Database> database, const QString& typeName)
    : database_(std::move(database)), typeName_(typeName), query_(std::make_shared<Query>()),
      cache_(std::make_shared<Cache>()) {
    // The type's own table is entered at once; filters add the list tables they look into.
    if (database_)
        query_->tables.insert(database_->typeInfo(typeName_).table);
}

// Runs the query afresh, without the cache. When `versions` is given it runs parallel to `ids`:
// versions[i] belongs to ids[i]. Both are cleared first, so results without a database come out
// empty.
void Results::evaluate(std::vector<qint64>& ids, std::vector<qint64>* versions) const {
    ids.clear();
    if (versions)
        versions->clear();
    if (!database_)
        return;
    database_->checkThread();
    const TypeInfo& type = database_->typeInfo(typeName_);
    // orderBy is either empty or ends in a comma, so t._id can always follow it. As the last key
    // the row id settles ties, which gives equal sort values a fixed order.
    const QString sql = QStringLiteral("SELECT t._id, t._v FROM %1 t WHERE %2 ORDER BY %3t._id")
                            .arg(type.table, query_->where, query_->orderBy);
    Statement statement = database_->connection().prepare(sql);
    for (int i = 0; i < query_->bindings.size(); ++i)
        ValueCodec::bindStored(statement, i + 1, query_->bindings[i]);
    while (statement.step()) {
        ids.push_back(statement.integer(0));
        if (versions)
            versions->push_back(statement.integer(1));
    }
}

// Returns the cache itself, so the reference can change under the caller when a later call finds a
// new generation and evaluates again.
const std::vector<qint64>& Results::ids() const {
    if (!database_) {
        cache_->ids.clear();
        return cache_->ids;
    }
    database_->checkThread();
    const quint64 generation = database_->generation();
    if (!cache_->valid || cache_->generation != generation) {
        // The generation is recorded only after the query succeeds; if it throws, the cache still
        // counts as stale and the next call tries again.
        evaluate(cache_->ids, nullptr);
        cache_->generation = generation;
        cache_->valid = true;
    }
    return cache_->ids;
}

int Results::count() const {
    return int(ids().size());
}

Object Results::at(int index) const {
    const std::vector<qint64>& rows = ids();
    // Without a database ids() is empty, so whatever index is given throws here, before database_
    // is dereferenced below.
    if (index < 0 || index >= int(rows.size()))
        throw DatabaseError(
            DatabaseError::Code::IndexOutOfRange,
            QStringLiteral("index %1 is outside results of %2").arg(index).arg(rows.size()));
    return database_->objectFor(database_->typeInfo(typeName_), rows[index]);
}

std::optional<Object> Results::first() const {
    if (ids().empty())
        return std::nullopt;
    return at(0);
}

std::optional<Object> Results::last() const {
    // Guards the subtraction below: with no rows the index would be -1 and at() would throw.
    if (ids().empty())
        return std::nullopt;
    return at(int(ids().size()) - 1);
}

std::vector<Object> Results::toVector() const {
    std::vector<Object> records;
    if (!database_)
        return records;
    // Copied and not referenced, so the loop walks a fixed list even if the cache is filled again
    // meanwhile.
    const std::vector<qint64> rows = ids();
    const TypeInfo& type = database_->typeInfo(typeName_);
    for (qint64 row : rows)
        records.push_back(database_->objectFor(type, row));
    return records;
}

int Results::indexOf(const Object& record) const {
    // Row ids are compared below, and they identify a record only within one type of one database.
    // Without the type test, row 7 of another type would be found as row 7 of this one.
    if (!database_ || !record.isManagedBy(*database_) || record.typeName() != typeName_)
        return -1;
    const std::vector<qint64>& rows = ids();
    auto found = std::find(rows.begin(), rows.end(), record.data()->rowId);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

Results Results::filter(const Predicate& predicate) const {
    Results filtered(*this);
    // A copy shares its original's cache, which holds the rows of the unfiltered query.
    filtered.cache_ = std::make_shared<Cache>();
    if (!database_)
        return filtered;
    database_->checkThread();
    // The compiler writes into this private copy, so a predicate that throws leaves the current
    // results untouched.
    auto query = std::make_shared<Query>(*query_);
    QueryCompiler compiler(*database_, database_->typeInfo(typeName_), *query);
    // Compiling now and not at evaluation makes a wrong name or value fail in the call that
    // supplied it.
    const QString condition = compiler.compile(*predicate.node());
    // The older condition is wrapped before the new one is joined to it. Its markers stay valid
    // because new bindings are only appended: after a filter that used ?1, the next value is ?2.
    query->where = QStringLiteral("(%1) AND %2").arg(query->where, condition);
    filtered.query_ = query;
    return filtered;
}

Results Results::sorted(const QString& property, bool ascending) const {
    Results ordered(*this);
    ordered.cache_ = std::make_shared<Cache>();
    if (!database_)
        return ordered;
    const Property* declared = database_->schema(typeName_).property(property);
    if (!declared)
        throw DatabaseError(DatabaseError::Code::UnknownName,
                            QStringLiteral("%1 has no property %2").arg(typeName_, property));
    if (!declared->isColumn() || declared->type == PropertyType::Link)
        throw DatabaseError(DatabaseError::Code::InvalidValue,
                            QStringLiteral("%1.%2 cannot be sorted by").arg(typeName_, property));
    auto query = std::make_shared<Query>(*query_);
    // Keys are appended, so the first sorted() call is the main order and later ones break its
    // ties: sorting by a, then by b descending, orders by a ASC, b DESC and finally the row id.
    // evaluate() relies on the trailing comma.
    query->orderBy += QStringLiteral("t.%1 %2, ")
                          .arg(TypeInfo::quoted(property),
                               ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    ordered.query_ = query;
    return ordered;
}

NotificationToken Results::observe(std::function<void(const CollectionChange&)> callback) const {
    if (!database_)
        throw DatabaseError(
            DatabaseError::Code::InvalidValue,
            QStringLiteral("the linking objects of an unmanaged record cannot be observed"));
    database_->checkThread();
    // The observer gets its own copy, so it keeps working after this object is gone. It calls
    // evaluate() and not ids() because it also needs the versions, which the cache does not keep.
    const Results results = *this;
    auto evaluate = [results](std::vector<qint64>& ids, std::vector<qint64>& versions) {
        results.evaluate(ids, &versions);
    };
    // The query's tables include the list tables its filters read, so a write that only changes
    // list membership concerns this observer too.
    const quint64 id = database_->addObserver(
        std::make_shared<CollectionObserver>(evaluate, query_->tables, std::move(callback)));
    return NotificationToken(database_, id);
}

} // namespace objectdb
