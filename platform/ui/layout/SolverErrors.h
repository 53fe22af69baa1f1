// The errors Solver throws. Each but the last names what the caller did wrong and leaves
// the solver as it was before the failed call.
#pragma once

#include "platform/ui/layout/Constraint.h"

#include <exception>

namespace ui::layout {

/// A required constraint contradicts the required constraints already in the solver.
struct UnsatisfiableConstraint : std::exception {
    explicit UnsatisfiableConstraint(Constraint constraint) : constraint(std::move(constraint)) {}
    const char* what() const noexcept override {
        return "the constraint contradicts the required constraints";
    }
    Constraint constraint;
};

/// The constraint is already in the solver.
struct DuplicateConstraint : std::exception {
    explicit DuplicateConstraint(Constraint constraint) : constraint(std::move(constraint)) {}
    const char* what() const noexcept override { return "the constraint was added already"; }
    Constraint constraint;
};

/// A coefficient or constant is infinite or NaN (a division by zero in the caller, say).
/// Refused because it would spoil every later solution.
struct NonFiniteValue : std::exception {
    const char* what() const noexcept override {
        return "a coefficient or constant is not a finite number";
    }
};

/// The solver found its own tables inconsistent. Not expected to happen; it means a fault
/// in the solver, not in the caller's constraints.
struct InternalSolverError : std::exception {
    const char* what() const noexcept override { return "the layout solver failed"; }
};

} // namespace ui::layout
