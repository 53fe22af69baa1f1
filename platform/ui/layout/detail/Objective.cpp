#include "platform/ui/layout/detail/Objective.h"

#include <algorithm>

namespace ui::layout::detail {

void Objective::addError(Symbol error, double strength) {
    auto level = std::find_if(levels_.begin(), levels_.end(),
                              [&](const Level& level) { return level.strength <= strength; });
    if (level == levels_.end() || level->strength != strength)
        level = levels_.insert(level, Level{strength, Row()});
    level->row.insert(error, 1.0);
}

void Objective::assign(const Row& row) {
    levels_.clear();
    levels_.push_back(Level{0, row});
}

bool Objective::substitute(Symbol symbol, const Row& row) {
    bool held = false;
    for (Level& level : levels_)
        held = level.row.substitute(symbol, row) || held;
    return held;
}

void Objective::remove(Symbol symbol) {
    for (Level& level : levels_)
        level.row.remove(symbol);
}

Symbol Objective::enteringSymbol() const {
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
            bool decided = previous != seen.end() && *previous == symbol;
            if (!decided && coefficient < 0.0 && !symbol.isDummy() &&
                (!entering.isValid() || symbol < entering))
                entering = symbol;
        }
        if (index + 1 == levels_.size())
            break;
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
