// A linear relation the solver keeps: `expression op 0` at a strength.
//
// A Constraint is a handle: copies refer to the same constraint and equality is identity,
// so the solver can tell "this constraint" apart from another one that reads the same.
// Constraints are built with the relational operators below, for example
// `right == left + width`, `width >= 44`, `(width == 100) | Strength::weak`.
#pragma once

#include "platform/ui/layout/Expression.h"
#include "platform/ui/layout/RelationalOperator.h"
#include "platform/ui/layout/Strength.h"

#include <cstdint>
#include <memory>

namespace ui::layout {

class Constraint {
public:
    /// `expression op 0`. The expression is stored reduced (one term per variable). The
    /// strength is clipped to 0..required; NaN counts as required.
    Constraint(const Expression& expression, RelationalOperator op,
               double strength = Strength::required);

    const Expression& expression() const { return data_->expression; }
    RelationalOperator op() const { return data_->op; }
    double strength() const { return data_->strength; }
    bool isRequired() const { return data_->strength >= Strength::required; }
    /// A number unique to this constraint for the life of the process; stable across copies.
    std::uint64_t id() const { return data_->id; }

    /// Identity: true only for copies of the same constraint.
    bool operator==(const Constraint& other) const { return data_ == other.data_; }

private:
    struct Data {
        Expression expression;
        RelationalOperator op;
        double strength;
        std::uint64_t id;
    };
    std::shared_ptr<const Data> data_;
};

// Relations between any mix of variables, terms, expressions and numbers (each side
// converts to an Expression). Two bare variables compare by identity instead; write
// `Expression(a) == b` or `a - b == 0` for the constraint.
Constraint operator==(const Expression& first, const Expression& second);
Constraint operator<=(const Expression& first, const Expression& second);
Constraint operator>=(const Expression& first, const Expression& second);

/// A new constraint like `constraint` at another strength.
Constraint operator|(const Constraint& constraint, double strength);

} // namespace ui::layout

template <> struct std::hash<ui::layout::Constraint> {
    std::size_t operator()(const ui::layout::Constraint& constraint) const noexcept {
        return std::hash<std::uint64_t>()(constraint.id());
    }
};
