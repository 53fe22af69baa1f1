/*
 * Builds filters as trees of shared, constant nodes: the factory functions make leaves, and the
 * operators make a node that points at its operands' nodes. Combining predicates therefore leaves
 * the operands usable and copies no subtree. Names and values are stored as given, unchecked,
 * until a query compiles the tree.
 */
#include "platform/objectdb/Predicate.h"

#include "platform/objectdb/PredicateNode.h"

namespace objectdb {

namespace {

// Callers name only the fields that their kind uses; the others keep the defaults declared in
// Node.
std::shared_ptr<const Predicate::Node> share(Predicate::Node node) {
    return std::make_shared<const Predicate::Node>(std::move(node));
}

} // namespace

Predicate Predicate::compare(const QString& property, Comparison comparison,
                             const QVariant& value) {
    return Predicate(share({.kind = Node::Kind::Compare,
                            .property = property,
                            .comparison = comparison,
                            .value = value}));
}

Predicate Predicate::in(const QString& property, const QVariantList& values) {
    return Predicate(share({.kind = Node::Kind::In, .property = property, .values = values}));
}

Predicate Predicate::linkingCount(const QString& property, Comparison comparison, qint64 count) {
    // The count travels in the same value field as a compared value, as a 64-bit integer.
    return Predicate(share({.kind = Node::Kind::LinkingCount,
                            .property = property,
                            .comparison = comparison,
                            .value = count}));
}

Predicate Predicate::listContains(const QString& property, const Object& record) {
    return Predicate(
        share({.kind = Node::Kind::ListContains, .property = property, .record = record}));
}

Predicate Predicate::notInAnyList() {
    return Predicate(share({.kind = Node::Kind::NotInAnyList}));
}

Predicate Predicate::operator&&(const Predicate& other) const {
    return Predicate(share({.kind = Node::Kind::And, .left = node_, .right = other.node_}));
}

Predicate Predicate::operator||(const Predicate& other) const {
    return Predicate(share({.kind = Node::Kind::Or, .left = node_, .right = other.node_}));
}

Predicate Predicate::operator!() const {
    // The single operand goes in left; right stays null.
    return Predicate(share({.kind = Node::Kind::Not, .left = node_}));
}

} // namespace objectdb
