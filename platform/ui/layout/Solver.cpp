#include "platform/ui/layout/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ui::layout {

using detail::nearZero;

// --- Constraints ----------------------------------------------------------------------------

void Solver::addConstraint(const Constraint& constraint) {
    if (constraints_.contains(constraint))
        throw DuplicateConstraint(constraint);
    const Expression& expression = constraint.expression();
    if (!std::isfinite(expression.constant) ||
        std::any_of(expression.terms.begin(), expression.terms.end(),
                    [](const Term& term) { return !std::isfinite(term.coefficient); }))
        throw NonFiniteValue();

    Tag tag;
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);

    // An empty row only restates required equalities already in the solver: it holds if its
    // constant is zero (and then adds nothing) and contradicts them otherwise.
    if (!subject.isValid() && row.cells().empty()) {
        if (!nearZero(row.constant())) {
            releaseVariables(constraint);
            throw UnsatisfiableConstraint(constraint);
        }
    } else if (subject.isValid()) {
        row.solveFor(subject);
        substitute(subject, row);
        insertRow(subject, std::move(row));
    } else if (!addWithArtificialVariable(row, tag.marker)) {
        releaseVariables(constraint);
        throw UnsatisfiableConstraint(constraint);
    }

    constraints_.emplace(constraint, tag);
    optimize(objective_);
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return constraints_.contains(constraint);
}

// --- Results --------------------------------------------------------------------------------

void Solver::updateVariables() {
    for (auto& [id, entry] : variables_) {
        auto row = rows_.find(entry.symbol);
        double value = row == rows_.end() ? 0.0 : row->second.constant();
        entry.variable.setValue(value == 0.0 ? 0.0 : value); // no -0
    }
}

// --- Building rows --------------------------------------------------------------------------

Solver::Symbol Solver::makeSymbol(Symbol::Type type) {
    return Symbol{nextSymbolId_++, type};
}

Solver::Symbol Solver::retainVariable(const Variable& variable) {
    auto [entry, inserted] = variables_.try_emplace(variable.id(), VariableEntry{variable, {}, 0});
    if (inserted)
        entry->second.symbol = makeSymbol(Symbol::Type::External);
    ++entry->second.constraintCount;
    return entry->second.symbol;
}

void Solver::releaseVariables(const Constraint& constraint) {
    for (const Term& term : constraint.expression().terms) {
        if (nearZero(term.coefficient))
            continue;
        auto entry = variables_.find(term.variable.id());
        if (entry == variables_.end() || --entry->second.constraintCount > 0)
            continue;
        // No constraint refers to the variable any more, so it is free: its row, if it has
        // one, only defines it.
        if (const auto row = rows_.find(entry->second.symbol); row != rows_.end())
            takeRow(row);
        variables_.erase(entry);
    }
}

Solver::Row Solver::createRow(const Constraint& constraint, Tag& tag) {
    const Expression& expression = constraint.expression();
    Row row(expression.constant);
    for (const Term& term : expression.terms) {
        if (nearZero(term.coefficient))
            continue;
        Symbol symbol = retainVariable(term.variable);
        auto basic = rows_.find(symbol);
        if (basic != rows_.end())
            row.insert(basic->second, term.coefficient);
        else
            row.insert(symbol, term.coefficient);
    }

    const double strength = constraint.strength();
    const bool required = constraint.isRequired();
    auto addError = [&](Symbol error) {
        if (strength > 0.0)
            objective_.addError(error, strength);
    };
    if (constraint.op() == RelationalOperator::Equal) {
        if (required) {
            // expression = 0. Its dummy (a variable held at 0, which would mark its row for
            // taking the constraint out again) stays out of the row: no constraint is taken
            // out, and in a chain of equalities each row would carry the dummies of all
            // before it.
            tag.marker = makeSymbol(Symbol::Type::Dummy);
        } else {
            // expression = plus - minus, both errors >= 0 and minimised.
            tag.marker = makeSymbol(Symbol::Type::Error);
            tag.other = makeSymbol(Symbol::Type::Error);
            row.insert(tag.marker, -1.0);
            row.insert(tag.other, 1.0);
            addError(tag.marker);
            addError(tag.other);
        }
    } else {
        // expression <= 0 becomes expression + slack = 0, and >= 0 expression - slack = 0;
        // a breakable one also gets an error that loosens it (minus slack's sign).
        const double sign = constraint.op() == RelationalOperator::LessOrEqual ? 1.0 : -1.0;
        tag.marker = makeSymbol(Symbol::Type::Slack);
        row.insert(tag.marker, sign);
        if (!required) {
            tag.other = makeSymbol(Symbol::Type::Error);
            row.insert(tag.other, -sign);
            addError(tag.other);
        }
    }

    // The subject rules below rely on a constant >= 0.
    if (row.constant() < 0.0)
        row.reverseSign();
    return row;
}

Solver::Symbol Solver::chooseSubject(const Row& row, const Tag& tag) const {
    // A layout variable can take any value, so it can always be solved for. The one that the
    // fewest rows hold is solved for, since each of them is rewritten: in a column of views
    // whose rows all hold the column's width, solving for the width rather than a view's own
    // variable would rewrite every row before it, for each view.
    Symbol external;
    std::size_t fewest = 0;
    for (const auto& [symbol, coefficient] : row.cells()) {
        if (!symbol.isExternal())
            continue;
        const std::size_t holders = holderCount(symbol);
        if (!external.isValid() || holders <= fewest) {
            external = symbol;
            fewest = holders;
        }
    }
    if (external.isValid())
        return external;
    // A slack or error of the constraint's own, with a negative coefficient, ends up >= 0
    // when solved for (the constant is >= 0), so the tableau stays feasible.
    for (Symbol own : {tag.marker, tag.other}) {
        if (own.isPivotable() && row.coefficientFor(own) < 0.0)
            return own;
    }
    return {};
}

bool Solver::addWithArtificialVariable(const Row& row, Symbol marker) {
    // First phase: a new variable stands for the row's value; minimise it. If it reaches
    // zero the constraint holds and the row stays in the tableau.
    Symbol artificial = makeSymbol(Symbol::Type::Slack);
    insertRow(artificial, row);
    artificial_.emplace();
    artificial_->assign(row);
    optimize(*artificial_);
    artificial_.reset();

    auto artificialRow = rows_.find(artificial);
    if (artificialRow != rows_.end() && !nearZero(artificialRow->second.constant())) {
        // It cannot reach zero: the constraint contradicts the required ones. Without the
        // artificial row the tableau states exactly the old constraints again (only in
        // another basis); the constraint's marker occurs in none of them.
        takeRow(artificialRow);
        eliminateFreeSymbol(marker);
        optimize(objective_);
        return false;
    }

    if (artificialRow != rows_.end()) {
        Row rest = takeRow(artificialRow);
        if (!rest.cells().empty()) {
            // Pivot the artificial variable out through any other symbol of its row; a row
            // of dummies only restates required equalities, and a dummy can mark it.
            Symbol entering = rest.cells().front().first;
            for (const auto& [symbol, coefficient] : rest.cells()) {
                if (symbol.isPivotable()) {
                    entering = symbol;
                    break;
                }
            }
            rest.solveFor(artificial, entering);
            substitute(entering, rest);
            insertRow(entering, std::move(rest));
        }
    }
    // The artificial variable is parametric (at zero) now; it no longer counts.
    removeSymbol(artificial);
    return true;
}

void Solver::eliminateFreeSymbol(Symbol symbol) {
    // A symbol that no constraint refers to either defines nothing but itself (basic) or
    // has zero coefficients everywhere (parametric; any left is rounding).
    if (const auto row = rows_.find(symbol); row != rows_.end()) {
        takeRow(row);
        return;
    }
    removeSymbol(symbol);
}

// --- Simplex --------------------------------------------------------------------------------

// --- The tableau and its columns ---------------------------------------------------------

void Solver::insertRow(Symbol basic, Row row) {
    for (const auto& [symbol, coefficient] : row.cells())
        columns_[symbol.id].push_back(basic);
    rows_.emplace(basic, std::move(row));
}

Solver::Row Solver::takeRow(RowMap::iterator position) {
    // Its entries in the columns go stale; they are dropped when the columns are read.
    Row row = std::move(position->second);
    rows_.erase(position);
    return row;
}

std::vector<Solver::RowMap::iterator> Solver::holdersOf(Symbol symbol) {
    std::vector<RowMap::iterator> holders;
    const auto column = columns_.find(symbol.id);
    if (column == columns_.end())
        return holders;
    // In symbol order, each once, and only the rows that still hold the symbol.
    std::vector<Symbol>& basics = column->second;
    std::sort(basics.begin(), basics.end());
    basics.erase(std::unique(basics.begin(), basics.end()), basics.end());
    std::erase_if(basics, [&](Symbol basic) {
        const auto row = rows_.find(basic);
        if (row == rows_.end() || row->second.coefficientFor(symbol) == 0.0)
            return true;
        holders.push_back(row);
        return false;
    });
    if (basics.empty())
        columns_.erase(column);
    return holders;
}

std::size_t Solver::holderCount(Symbol symbol) const {
    const auto column = columns_.find(symbol.id);
    return column == columns_.end() ? 0 : column->second.size();
}

void Solver::substitute(Symbol symbol, const Row& row) {
    for (const RowMap::iterator holder : holdersOf(symbol)) {
        holder->second.substitute(symbol, row);
        for (const auto& [added, coefficient] : row.cells())
            columns_[added.id].push_back(holder->first);
    }
    // No row holds the symbol now.
    columns_.erase(symbol.id);
    objective_.substitute(symbol, row);
    if (artificial_)
        artificial_->substitute(symbol, row);
}

void Solver::removeSymbol(Symbol symbol) {
    for (const RowMap::iterator holder : holdersOf(symbol))
        holder->second.remove(symbol);
    columns_.erase(symbol.id);
    objective_.remove(symbol);
}

void Solver::pivot(RowMap::iterator leaving, Symbol entering) {
    Symbol leavingSymbol = leaving->first;
    Row row = takeRow(leaving);
    row.solveFor(leavingSymbol, entering);
    substitute(entering, row);
    insertRow(entering, std::move(row));
}

void Solver::optimize(detail::Objective& objective) {
    for (;;) {
        Symbol entering = objective.enteringSymbol();
        if (!entering.isValid()) {
            objective.markMinimal();
            return;
        }
        auto leaving = leavingRow(entering);
        // Every level of the objective is bounded below by zero, so some row must stop
        // the entering symbol.
        if (leaving == rows_.end())
            throw InternalSolverError();
        pivot(leaving, entering);
    }
}

Solver::RowMap::iterator Solver::leavingRow(Symbol entering) {
    // The ratio test: the restricted row that first reaches zero as `entering` grows. Ties
    // (within rounding) go to the lowest symbol, which with the entering rule keeps the
    // simplex from cycling on the many degenerate pivots of a layout.
    // Only the rows that hold the symbol can stop it; they come in symbol order.
    auto best = rows_.end();
    double bestRatio = std::numeric_limits<double>::max();
    for (const RowMap::iterator candidate : holdersOf(entering)) {
        if (candidate->first.isExternal())
            continue;
        double coefficient = candidate->second.coefficientFor(entering);
        if (coefficient >= 0.0)
            continue;
        double ratio = -candidate->second.constant() / coefficient;
        if (ratio < bestRatio - detail::epsilon) {
            bestRatio = ratio;
            best = candidate;
        }
    }
    return best;
}

} // namespace ui::layout
