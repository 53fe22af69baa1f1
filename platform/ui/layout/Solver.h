// An incremental solver for systems of linear layout constraints, of the Cassowary kind.
//
// Constraints are added and removed one at a time, and each change re-solves from the last
// solution rather than from scratch. Required constraints always hold; the others are met
// as well as the required ones allow, stronger ones first (see Strength.h). Edit variables
// let a caller move a value that many constraints depend on (a window's width during a
// resize) cheaply: suggestValue() adjusts the tableau and re-optimises with the dual simplex.
//
// Values are written into the Variables only by updateVariables(). Every failed call
// throws (see SolverErrors.h) and leaves the solver as it was.
//
// How it works: the tableau is kept in solved form, one row per basic symbol, always
// feasible (slack and error variables of basic rows >= 0) and optimal for the objective.
// A new constraint becomes a row over the current parametric symbols; it enters the basis
// through a variable of its own when it has a suitable one, and otherwise through an
// artificial variable that a first simplex phase drives to zero (failing that, the
// constraint contradicts the required ones, and the tableau is restored). Removing a
// constraint pivots its marker symbol into the basis and drops that row.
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
    /// Removes a constraint; throws UnknownConstraint if it is not in.
    void removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    /// Makes `variable` an edit variable held at suggested values with `strength`, which
    /// must be below required (BadRequiredStrength). Until a value is suggested the variable
    /// is held at 0. Throws DuplicateEditVariable if it is one already.
    void addEditVariable(const Variable& variable, double strength);
    /// Throws UnknownEditVariable if the variable is not an edit variable.
    void removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    /// Asks for `value` for an edit variable and re-solves incrementally. Throws
    /// UnknownEditVariable if the variable is not an edit variable, NonFiniteValue if the
    /// value is infinite or NaN.
    void suggestValue(const Variable& variable, double value);

    /// Writes the current solution into every variable the solver knows.
    void updateVariables();
    /// Forgets every constraint and edit variable.
    void reset();

private:
    using Symbol = detail::Symbol;
    using Row = detail::Row;

    /// The symbols a constraint brought into the tableau: `marker` identifies its row (a
    /// slack, a dummy or its first error variable), `other` is its second error variable.
    struct Tag {
        Symbol marker;
        Symbol other;
    };
    struct EditInfo {
        Constraint constraint;
        Tag tag;
        double constant;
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
    static Symbol chooseSubject(const Row& row, const Tag& tag);
    bool addWithArtificialVariable(const Row& row, Symbol marker);
    void eliminateFreeSymbol(Symbol symbol);
    void removeConstraintEffects(const Constraint& constraint, const Tag& tag);
    void removeErrorEffect(Symbol error, double strength);
    void substitute(Symbol symbol, const Row& row);
    void pivot(RowMap::iterator leaving, Symbol entering);
    void optimize(const detail::Objective& objective);
    void dualOptimize();
    RowMap::iterator leavingRow(Symbol entering);
    RowMap::iterator markerLeavingRow(Symbol marker);
    Symbol dualEnteringSymbol(const Row& row) const;

    std::unordered_map<Constraint, Tag> m_constraints;
    RowMap m_rows;
    std::map<std::uint64_t, VariableEntry> m_variables; // by Variable::id()
    std::map<std::uint64_t, EditInfo> m_edits;          // by Variable::id()
    std::vector<Symbol> m_infeasibleRows;
    detail::Objective m_objective;
    std::optional<detail::Objective> m_artificial;
    std::uint64_t m_nextSymbolId = 1;
};

} // namespace ui::layout
