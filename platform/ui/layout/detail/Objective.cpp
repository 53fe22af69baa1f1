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

int Objective::costSign(Symbol symbol) const {
    for (const Level& level : m_levels) {
        double coefficient = level.row.coefficientFor(symbol);
        if (coefficient <= -epsilon)
            return -1;
        if (coefficient >= epsilon)
            return 1;
    }
    return 0;
}

Symbol Objective::enteringSymbol() const {
    if (m_levels.size() == 1) {
        for (const auto& [symbol, coefficient] : m_levels.front().row.cells()) {
            if (!symbol.isDummy() && coefficient < 0.0)
                return symbol;
        }
        return {};
    }
    std::vector<Symbol> candidates;
    for (const Level& level : m_levels) {
        for (const auto& [symbol, coefficient] : level.row.cells()) {
            if (!symbol.isDummy())
                candidates.push_back(symbol);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (Symbol symbol : candidates) {
        if (costSign(symbol) < 0)
            return symbol;
    }
    return {};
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
