// What the simplex minimises: the errors of the constraints that may be broken, one level
// per strength, compared strongest level first.
//
// Each level is a row holding the sum of its constraints' error variables, rewritten in the
// tableau's parametric symbols like every other row. The reduced cost of a symbol is the
// vector of its coefficients in the levels, strongest first; it is negative when its first
// coefficient that is not zero is. Minimising in this order makes a stronger constraint win
// over any number of weaker ones (see Strength.h). The solver's second objective, the
// artificial one used while adding a required constraint, is the same with a single level.
#pragma once

#include "platform/ui/layout/detail/Row.h"

#include <vector>

namespace ui::layout::detail {

class Objective {
public:
    /// Adds a new (parametric) error variable of a constraint of `strength`.
    void addError(Symbol error, double strength);
    /// Makes this a single-level objective that minimises `row`.
    void assign(const Row& row);
    /// True when there is nothing to minimise.
    bool isEmpty() const { return levels_.empty(); }

    /// Replaces `symbol` in every level by the right-hand side of its row; returns whether any
    /// level held it.
    bool substitute(Symbol symbol, const Row& row);
    /// Drops `symbol`'s coefficients (for symbols that no longer count).
    void remove(Symbol symbol);

    /// The parametric symbol to bring into the basis to improve the objective: the lowest
    /// one whose reduced cost is negative; invalid when the objective is optimal.
    Symbol enteringSymbol() const;
    /// Notes that the objective is at its minimum: from here on only the symbols whose costs
    /// a substitution changes are looked at (the rest stay as they were, not negative), not
    /// the whole objective for every constraint added.
    void markMinimal();

private:
    struct Level {
        double strength;
        Row row;
    };
    std::vector<Level> levels_; // strongest first
    /// Since the objective was last at its minimum: the symbols whose costs changed, or all.
    std::vector<Symbol> touched_;
    bool allTouched_ = true;
};

} // namespace ui::layout::detail
