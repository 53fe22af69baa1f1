// The parts of a Predicate (internal to the object database).
#pragma once

#include "platform/objectdb/Object.h"
#include "platform/objectdb/Predicate.h"

namespace objectdb {

struct Predicate::Node {
    enum class Kind { Compare, In, LinkingCount, ListContains, NotInAnyList, And, Or, Not };
    Kind kind = Kind::Compare;
    QString property = {};
    Comparison comparison = Comparison::Equal;
    QVariant value = {};
    QVariantList values = {};
    Object record = {};
    std::shared_ptr<const Node> left = {};
    std::shared_ptr<const Node> right = {};
};

} // namespace objectdb
