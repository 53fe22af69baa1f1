/*
 * Implements a linear expression, a constant plus cells sorted by symbol, and the algebra the
 * tableau does on it. Lookups use binary search, so every change must keep the order. Sums and
 * products near zero are dropped, so a cell's presence means the symbol really counts.
 * substitute() builds on insert(), and the two-symbol solveFor() on the one-symbol form.
 */
#include "platform/ui/layout/detail/Row.h"

#include <QtGlobal>
#include <algorithm>

namespace ui::layout::detail {

namespace {
bool cellPrecedes(const Row::Cell& cell, Symbol symbol) {
    return cell.first < symbol;
}
} // namespace

std::vector<Row::Cell>::iterator Row::find(Symbol symbol) {
    auto position = std::lower_bound(cells_.begin(), cells_.end(), symbol, cellPrecedes);
    return position != cells_.end() && position->first == symbol ? position : cells_.end();
}

std::vector<Row::Cell>::const_iterator Row::find(Symbol symbol) const {
    auto position = std::lower_bound(cells_.begin(), cells_.end(), symbol, cellPrecedes);
    return position != cells_.end() && position->first == symbol ? position : cells_.end();
}

double Row::coefficientFor(Symbol symbol) const {
    auto position = find(symbol);
    return position == cells_.end() ? 0.0 : position->second;
}

// Also true for a row without cells, whatever its constant.
bool Row::hasOnlyDummies() const {
    return std::all_of(cells_.begin(), cells_.end(),
                       [](const Cell& cell) { return cell.first.isDummy(); });
}

void Row::insert(Symbol symbol, double coefficient) {
    auto position = std::lower_bound(cells_.begin(), cells_.end(), symbol, cellPrecedes);
    if (position != cells_.end() && position->first == symbol) {
        position->second += coefficient;
        // Terms that cancel, such as 3 and -3, must leave no cell behind, or the row would still
        // seem to hold the symbol.
        if (nearZero(position->second))
            cells_.erase(position);
    } else if (!nearZero(coefficient)) {
        cells_.insert(position, {symbol, coefficient});
    }
}

void Row::insert(const Row& other, double coefficient) {
    constant_ += other.constant_ * coefficient;
    // A few cells go into a long row in place: a merge would copy the whole row into a new
    // one for each of them.
    if (other.cells_.size() * 8 < cells_.size()) {
        for (const auto& [symbol, value] : other.cells_)
            insert(symbol, value * coefficient);
        return;
    }
    // Both rows are sorted, so one merge adds every cell.
    std::vector<Cell> merged;
    merged.reserve(cells_.size() + other.cells_.size());
    auto mine = cells_.begin();
    auto theirs = other.cells_.begin();
    while (mine != cells_.end() || theirs != other.cells_.end()) {
        if (theirs == other.cells_.end() || (mine != cells_.end() && mine->first < theirs->first)) {
            // Cells found only in this row are unchanged, so they need no zero test.
            merged.push_back(*mine++);
            continue;
        }
        double value = theirs->second * coefficient;
        if (mine != cells_.end() && mine->first == theirs->first)
            value += (mine++)->second;
        if (!nearZero(value))
            merged.emplace_back(theirs->first, value);
        ++theirs;
    }
    cells_ = std::move(merged);
}

void Row::remove(Symbol symbol) {
    auto position = find(symbol);
    if (position != cells_.end())
        cells_.erase(position);
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& cell : cells_)
        cell.second = -cell.second;
}

// Reads the row as an equation equal to zero and rearranges it for `symbol`, which must be in the
// row; Q_ASSERT checks that in debug builds only. For 6 + 2x - 4y the factor is -0.5, giving x =
// -3 + 2y.
void Row::solveFor(Symbol symbol) {
    auto position = find(symbol);
    Q_ASSERT(position != cells_.end());
    double factor = -1.0 / position->second;
    cells_.erase(position);
    constant_ *= factor;
    for (Cell& cell : cells_)
        cell.second *= factor;
    // Scaling by a small factor can push a coefficient close to zero, so the cells are filtered
    // again.
    std::erase_if(cells_, [](const Cell& cell) { return nearZero(cell.second); });
}

// Turns lhs = row into 0 = row - lhs, then solves for `rhs`, which swaps the two symbols' roles in
// a pivot. From a = 6 + 2x comes x = -3 + 0.5a.
void Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

bool Row::substitute(Symbol symbol, const Row& row) {
    auto position = find(symbol);
    if (position == cells_.end())
        return false;
    // The coefficient is copied first because erasing invalidates the iterator. Replacing x by 2 -
    // y in 1 + 3x erases the x cell, then adds three times the row, giving 7 - 3y.
    double coefficient = position->second;
    cells_.erase(position);
    insert(row, coefficient);
    return true;
}

} // namespace ui::layout::detail
