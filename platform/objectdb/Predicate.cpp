#include "platform/objectdb/Predicate.h"

#include "platform/objectdb/PredicateNode.h"

namespace objectdb {

Predicate Predicate::compare(const QString& property, Comparison comparison,
                             const QVariant& value) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Compare;
    node->property = property;
    node->comparison = comparison;
    node->value = value;
    return Predicate(node);
}

Predicate Predicate::in(const QString& property, const QVariantList& values) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::In;
    node->property = property;
    node->values = values;
    return Predicate(node);
}

Predicate Predicate::linkingCount(const QString& property, Comparison comparison, qint64 count) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::LinkingCount;
    node->property = property;
    node->comparison = comparison;
    node->value = count;
    return Predicate(node);
}

Predicate Predicate::listContains(const QString& property, const Object& record) {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::ListContains;
    node->property = property;
    node->record = record;
    return Predicate(node);
}

Predicate Predicate::notInAnyList() {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::NotInAnyList;
    return Predicate(node);
}

Predicate Predicate::operator&&(const Predicate& other) const {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::And;
    node->left = node_;
    node->right = other.node_;
    return Predicate(node);
}

Predicate Predicate::operator||(const Predicate& other) const {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Or;
    node->left = node_;
    node->right = other.node_;
    return Predicate(node);
}

Predicate Predicate::operator!() const {
    auto node = std::make_shared<Node>();
    node->kind = Node::Kind::Not;
    node->left = node_;
    return Predicate(node);
}

} // namespace objectdb
