#include "platform/ui/layout/detail/Row.h"

#include <algorithm>

namespace ui::layout::detail {

namespace {
bool cellPrecedes(const Row::Cell& cell, Symbol symbol) {
    return cell.first < symbol;
}
} // namespace

std::vector<Row::Cell>::iterator Row::find(Symbol symbol) {
    auto position = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, cellPrecedes);
    return position != m_cells.end() && position->first == symbol ? position : m_cells.end();
}

std::vector<Row::Cell>::const_iterator Row::find(Symbol symbol) const {
    auto position = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, cellPrecedes);
    return position != m_cells.end() && position->first == symbol ? position : m_cells.end();
}

double Row::coefficientFor(Symbol symbol) const {
    auto position = find(symbol);
    return position == m_cells.end() ? 0.0 : position->second;
}

bool Row::hasOnlyDummies() const {
    return std::all_of(m_cells.begin(), m_cells.end(),
                       [](const Cell& cell) { return cell.first.isDummy(); });
}

void Row::insert(Symbol symbol, double coefficient) {
    auto position = std::lower_bound(m_cells.begin(), m_cells.end(), symbol, cellPrecedes);
    if (position != m_cells.end() && position->first == symbol) {
        position->second += coefficient;
        if (nearZero(position->second))
            m_cells.erase(position);
    } else if (!nearZero(coefficient)) {
        m_cells.insert(position, {symbol, coefficient});
    }
}

void Row::insert(const Row& other, double coefficient) {
    m_constant += other.m_constant * coefficient;
    // Both rows are sorted, so one merge adds every cell.
    std::vector<Cell> merged;
    merged.reserve(m_cells.size() + other.m_cells.size());
    auto mine = m_cells.begin();
    auto theirs = other.m_cells.begin();
    while (mine != m_cells.end() || theirs != other.m_cells.end()) {
        if (theirs == other.m_cells.end() ||
            (mine != m_cells.end() && mine->first < theirs->first)) {
            merged.push_back(*mine++);
            continue;
        }
        double value = theirs->second * coefficient;
        if (mine != m_cells.end() && mine->first == theirs->first)
            value += (mine++)->second;
        if (!nearZero(value))
            merged.emplace_back(theirs->first, value);
        ++theirs;
    }
    m_cells = std::move(merged);
}

void Row::remove(Symbol symbol) {
    auto position = find(symbol);
    if (position != m_cells.end())
        m_cells.erase(position);
}

void Row::reverseSign() {
    m_constant = -m_constant;
    for (Cell& cell : m_cells)
        cell.second = -cell.second;
}

void Row::solveFor(Symbol symbol) {
    auto position = find(symbol);
    double factor = -1.0 / position->second;
    m_cells.erase(position);
    m_constant *= factor;
    for (Cell& cell : m_cells)
        cell.second *= factor;
    std::erase_if(m_cells, [](const Cell& cell) { return nearZero(cell.second); });
}

void Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool Row::substitute(Symbol symbol, const Row& row) {
    auto position = find(symbol);
    if (position == m_cells.end())
        return false;
    double coefficient = position->second;
    m_cells.erase(position);
    insert(row, coefficient);
    return true;
}

} // namespace ui::layout::detail
