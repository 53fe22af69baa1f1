// One row of the simplex tableau: a constant plus a sparse linear combination of symbols.
//
// In the tableau a row belongs to its basic symbol and reads `basic = constant + sum of
// coefficient * symbol` over parametric symbols only. While a constraint is being added,
// its row reads `0 = constant + sum`. Cells are kept sorted by symbol, and a cell whose
// coefficient comes near zero is dropped, so a row never holds a zero coefficient.
#pragma once

#include "platform/ui/layout/detail/Symbol.h"

#include <utility>
#include <vector>

namespace ui::layout::detail {

class Row {
public:
    using Cell = std::pair<Symbol, double>;

    explicit Row(double constant = 0) : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    double coefficientFor(Symbol symbol) const;
    /// True when every symbol of the row is a dummy (or there is none).
    bool hasOnlyDummies() const;

    /// Adds `coefficient * symbol`.
    void insert(Symbol symbol, double coefficient = 1.0);
    /// Adds `coefficient * other`, constant included.
    void insert(const Row& other, double coefficient = 1.0);
    void remove(Symbol symbol);
    /// Multiplies the whole row by -1.
    void reverseSign();

    /// Turns `0 = constant + c * symbol + rest` into `symbol = (constant + rest) / -c`.
    /// The symbol must be in the row.
    void solveFor(Symbol symbol);
    /// Turns `lhs = ... + c * rhs + ...` into `rhs = ...`: the pivot of the simplex.
    void solveFor(Symbol lhs, Symbol rhs);
    /// Replaces `symbol` by the right-hand side of its row; returns whether it was present.
    bool substitute(Symbol symbol, const Row& row);

private:
    std::vector<Cell>::iterator find(Symbol symbol);
    std::vector<Cell>::const_iterator find(Symbol symbol) const;

    double constant_;
    std::vector<Cell> cells_;
};

} // namespace ui::layout::detail
