// A filter of a query, built from property names and values (never from SQL text).
//
// Predicates are plain values combined with &&, || and !. The database checks every property
// name against the queried type's schema and every value against the property's type when a
// predicate is applied (Results::filter), and passes values to SQLite as bound parameters;
// nothing a caller supplies becomes part of the SQL text except names the schema declares.
//
//     Predicate::equal("default", true)
//     Predicate::in("id", {1, 2, 3})
//     Predicate::linkingCount("channels", Predicate::Comparison::Equal, 0)
//     Predicate::notInAnyList()     // no list of any record type holds the record
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace objectdb {

class Object;

class Predicate {
public:
    enum class Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    /// Compares a scalar property with a value; a null value with Equal/NotEqual tests for none.
    static Predicate compare(const QString& property, Comparison comparison, const QVariant& value);
    static Predicate equal(const QString& property, const QVariant& value) {
        return compare(property, Comparison::Equal, value);
    }
    static Predicate notEqual(const QString& property, const QVariant& value) {
        return compare(property, Comparison::NotEqual, value);
    }
    /// The property's value is one of `values` (false for an empty list).
    static Predicate in(const QString& property, const QVariantList& values);
    /// Compares the number of records that a linking-objects property yields with `count`.
    static Predicate linkingCount(const QString& property, Comparison comparison, qint64 count);
    /// The record's list `property` holds `record` (a record of the same database).
    static Predicate listContains(const QString& property, const Object& record);
    /// No list property of any record type in the store holds the record.
    static Predicate notInAnyList();

    Predicate operator&&(const Predicate& other) const;
    Predicate operator||(const Predicate& other) const;
    Predicate operator!() const;

    struct Node;
    const std::shared_ptr<const Node>& node() const { return node_; }

private:
    explicit Predicate(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

} // namespace objectdb
