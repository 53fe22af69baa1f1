/*
 * Brings each relation into the form `expression op 0` by subtracting the right side from the
 * left, so `width >= 44` is kept as width - 44 >= 0.
 */
#include "platform/ui/layout/Constraint.h"

#include <atomic>
#include <cmath>

namespace ui::layout {

namespace {
// Atomic, so that constraints built on different threads still get different ids.
std::atomic<std::uint64_t> nextConstraintId{1};
} // namespace

Constraint::Constraint(const Expression& expression, RelationalOperator op, double strength)
    : data_(std::make_shared<const Data>(
          Data{expression.reduced(), op,
               std::isnan(strength) ? Strength::required : Strength::clip(strength),
               nextConstraintId++})) {}

Constraint operator==(const Expression& first, const Expression& second) {
    return Constraint(first - second, RelationalOperator::Equal);
}

Constraint operator<=(const Expression& first, const Expression& second) {
    return Constraint(first - second, RelationalOperator::LessOrEqual);
}

Constraint operator>=(const Expression& first, const Expression& second) {
    return Constraint(first - second, RelationalOperator::GreaterOrEqual);
}

// The constructor assigns a new id and new data, so the result never equals `constraint`.
Constraint operator|(const Constraint& constraint, double strength) {
    return Constraint(constraint.expression(), constraint.op(), strength);
}

} // namespace ui::layout
