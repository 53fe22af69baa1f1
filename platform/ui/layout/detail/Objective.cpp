/*
 * Keeps one row per strength, strongest first, and picks the symbol whose entry into the basis
 * lowers their sum in that strict order. addError() and assign() fill the levels, and substitute()
 * keeps them in parametric symbols as the basis changes. Once markMinimal() has been called,
 * substitute() also records which symbols' costs may have changed, and enteringSymbol() examines
 * those alone until assign() starts afresh.
 */
#include "platform/ui/layout/detail/Objective.h"

#include <algorithm>

namespace ui::layout::detail {

void Objective::addError(Symbol error, double strength) {
    auto level = std::find_if(levels_.begin(), levels_.end(),
                              [&](const Level& level) { return level.strength <= strength; });
    // Inserting before the first weaker level keeps the order descending: with levels 5 and 3,
    // strength 4 lands before 3.
    if (level == levels_.end() || level->strength != strength)
        level = levels_.insert(level, Level{strength, Row()});
    // The strength only picks the level and does not scale the error. A new symbol's cost here is
    // positive, so it needs no entry in touched_.
    level->row.insert(error, 1.0);
}

void Objective::assign(const Row& row) {
    levels_.clear();
    levels_.push_back(Level{0, row});
    allTouched_ = true;
}

bool Objective::substitute(Symbol symbol, const Row& row) {
    bool held = false;
    // The call stands left of || so that every level is rewritten even after one has held the
    // symbol.
    for (Level& level : levels_)
        held = level.row.substitute(symbol, row) || held;
    if (held && !allTouched_)
        for (const auto& [touched, coefficient] : row.cells())
            touched_.push_back(touched);
    return held;
}

void Objective::markMinimal() {
    touched_.clear();
    allTouched_ = false;
}

void Objective::remove(Symbol symbol) {
    for (Level& level : levels_)
        level.row.remove(symbol);
}

Symbol Objective::enteringSymbol() const {
    if (!allTouched_) {
        // The lowest touched symbol whose strongest coefficient is negative; the others are
        // as they were at the minimum.
        std::vector<Symbol> candidates = touched_;
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (Symbol symbol : candidates) {
            if (symbol.isDummy())
                continue;
            for (const Level& level : levels_) {
                const double coefficient = level.row.coefficientFor(symbol);
                if (coefficient == 0.0)
                    continue;
                if (coefficient < 0.0)
                    return symbol;
                // The first nonzero coefficient is positive, so no weaker level can make this cost
                // negative.
                break;
            }
        }
        return {};
    }
    // A symbol's reduced cost takes its sign from the strongest level it occurs in (rows hold
    // no zero coefficients), so one pass over the levels, strongest first, finds every
    // symbol with a negative cost; the lowest of them enters.
    Symbol entering;
    std::vector<Symbol> seen, merged;
    for (std::size_t index = 0; index < levels_.size(); ++index) {
        const auto& cells = levels_[index].row.cells();
        auto previous = seen.begin();
        for (const auto& [symbol, coefficient] : cells) {
            while (previous != seen.end() && *previous < symbol)
                ++previous;
            // A stronger level has already fixed this symbol's sign. With levels {a: 2, b: -1} and
            // {a: -3}, b may enter but a may not.
            bool decided = previous != seen.end() && *previous == symbol;
            if (!decided && coefficient < 0.0 && !symbol.isDummy() &&
                (!entering.isValid() || symbol < entering))
                entering = symbol;
        }
        if (index + 1 == levels_.size())
            break;
        // Merges this level's symbols into the sorted `seen`, without duplicates, because the scan
        // above walks both lists in step.
        merged.clear();
        auto cell = cells.begin();
        for (Symbol symbol : seen) {
            for (; cell != cells.end() && cell->first < symbol; ++cell)
                merged.push_back(cell->first);
            if (cell != cells.end() && cell->first == symbol)
                ++cell;
            merged.push_back(symbol);
        }
        for (; cell != cells.end(); ++cell)
            merged.push_back(cell->first);
        seen.swap(merged);
    }
    return entering;
}

} // namespace ui::layout::detail
