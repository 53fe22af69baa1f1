// A solver for systems of linear layout constraints, of the Cassowary kind.
//
// Constraints are added one at a time, each re-solving from the last solution. Required
// constraints always hold; the others are met as well as the required ones allow, stronger
// ones first (see Strength.h). The layout engine builds a solver afresh for every pass (see
// LayoutEngine.h for why), so constraints are never taken out again.
//
// Values are written into the Variables only by updateVariables(). Every failed call
// throws (see SolverErrors.h) and leaves the solver as it was.
//
// How it works: the tableau is kept in solved form, one row per basic symbol, always
// feasible (slack and error variables of basic rows >= 0) and optimal for the objective.
// A new constraint becomes a row over the current parametric symbols; it enters the basis
// through a variable of its own when it has a suitable one, and otherwise through an
// artificial variable that a first simplex phase drives to zero (failing that, the
// constraint contradicts the required ones, and the tableau is restored).
#pragma once

#include "platform/ui/layout/Constraint.h"
#include "platform/ui/layout/SolverErrors.h"
#include "platform/ui/layout/Variable.h"
#include "platform/ui/layout/detail/Objective.h"
#include "platform/ui/layout/detail/Row.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ui::layout {

class Solver {
public:
    /// Adds a constraint. Throws DuplicateConstraint if it is already in,
    /// UnsatisfiableConstraint if it is required and contradicts the required ones, and
    /// NonFiniteValue if a number in it is infinite or NaN.
    void addConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    /// Writes the current solution into every variable the solver knows.
    void updateVariables();

private:
    using Symbol = detail::Symbol;
    using Row = detail::Row;

    /// The symbols a constraint brought into the tableau: `marker` identifies its row (a
    /// slack, a dummy or its first error variable), `other` is its second error variable.
    struct Tag {
        Symbol marker;
        Symbol other;
    };
    struct VariableEntry {
        Variable variable;
        Symbol symbol;
        int constraintCount;
    };
    using RowMap = std::map<Symbol, Row>;

    Symbol makeSymbol(Symbol::Type type);
    Symbol retainVariable(const Variable& variable);
    void releaseVariables(const Constraint& constraint);
    Row createRow(const Constraint& constraint, Tag& tag);
    Symbol chooseSubject(const Row& row, const Tag& tag) const;
    bool addWithArtificialVariable(const Row& row, Symbol marker);
    void eliminateFreeSymbol(Symbol symbol);
    /// Puts `row` into the tableau as the row of `basic`.
    void insertRow(Symbol basic, Row row);
    /// Takes a row out of the tableau.
    Row takeRow(RowMap::iterator position);
    /// The rows that hold `symbol`, in symbol order.
    std::vector<RowMap::iterator> holdersOf(Symbol symbol);
    /// About how many rows hold `symbol` (at least as many as do).
    std::size_t holderCount(Symbol symbol) const;
    /// Replaces `symbol` by `row` in every row that holds it and in the objectives.
    void substitute(Symbol symbol, const Row& row);
    /// Drops `symbol` from every row that holds it and from the objective.
    void removeSymbol(Symbol symbol);
    void pivot(RowMap::iterator leaving, Symbol entering);
    void optimize(detail::Objective& objective);
    RowMap::iterator leavingRow(Symbol entering);

    std::unordered_map<Constraint, Tag> constraints_;
    RowMap rows_;
    /// For each parametric symbol (by id), the basic symbols of the rows that held it since
    /// it was last read: a substitution or a ratio test visits those rows only, not the whole
    /// tableau. Entries are added as rows gain symbols and dropped, when stale, as it is read.
    std::unordered_map<std::uint64_t, std::vector<Symbol>> columns_;
    std::map<std::uint64_t, VariableEntry> variables_; // by Variable::id()
    detail::Objective objective_;
    std::optional<detail::Objective> artificial_;
    std::uint64_t nextSymbolId_ = 1;
};

} // namespace ui::layout
