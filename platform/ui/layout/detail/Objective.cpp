#include "platform/ui/layout/detail/Objective.h"

#include <algorithm>

namespace ui::layout::detail {

void Objective::addError(Symbol error, double strength) {
    auto level = std::find_if(m_levels.begin(), m_levels.end(),
                              [&](const Level& level) { return level.strength <= strength; });
    if (level == m_levels.end() || level->strength != strength)
        level = m_levels.insert(level, Level{strength, Row(), 0});
    level->row.insert(error, 1.0);
    ++level->errorCount;
}

void Objective::removeError(Symbol error, double strength, const Row* basicRow) {
    auto level = std::find_if(m_levels.begin(), m_levels.end(),
                              [&](const Level& level) { return level.strength == strength; });
    if (level == m_levels.end())
        return;
    if (basicRow)
        level->row.insert(*basicRow, -1.0);
    else
        level->row.insert(error, -1.0);
    // With its last error gone a level is zero (up to rounding); dropping it keeps levels
    // from piling up as constraints come and go.
    if (--level->errorCount == 0)
        m_levels.erase(level);
}

void Objective::assign(const Row& row) {
    m_levels.clear();
    m_levels.push_back(Level{0, row, 1});
}

void Objective::substitute(Symbol symbol, const Row& row) {
    for (Level& level : m_levels)
        level.row.substitute(symbol, row);
}

void Objective::remove(Symbol symbol) {
    for (Level& level : m_levels)
        level.row.remove(symbol);
}

Symbol Objective::enteringSymbol() const {
    // A symbol's reduced cost takes its sign from the strongest level it occurs in (rows hold
    // no zero coefficients), so one pass over the levels, strongest first, finds every
    // symbol with a negative cost; the lowest of them enters.
    Symbol entering;
    std::vector<Symbol> seen, merged;
    for (std::size_t index = 0; index < m_levels.size(); ++index) {
        const auto& cells = m_levels[index].row.cells();
        auto previous = seen.begin();
        for (const auto& [symbol, coefficient] : cells) {
            while (previous != seen.end() && *previous < symbol)
                ++previous;
            bool decided = previous != seen.end() && *previous == symbol;
            if (!decided && coefficient < 0.0 && !symbol.isDummy() &&
                (!entering.isValid() || symbol < entering))
                entering = symbol;
        }
        if (index + 1 == m_levels.size())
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

bool Objective::ratioLess(Symbol first, double firstDivisor, Symbol second,
                          double secondDivisor) const {
    for (const Level& level : m_levels) {
        double firstRatio = level.row.coefficientFor(first) / firstDivisor;
        double secondRatio = level.row.coefficientFor(second) / secondDivisor;
        if (firstRatio < secondRatio - epsilon)
            return true;
        if (firstRatio > secondRatio + epsilon)
            return false;
    }
    return false;
}

} // namespace ui::layout::detail
