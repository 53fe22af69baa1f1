// An unknown of the solver's tableau. Besides the layout variables themselves (External),
// the solver makes slack variables for inequalities, error variables for constraints that
// may be broken and dummy variables that mark required equalities.
#pragma once

#include <compare>
#include <cstdint>

namespace ui::layout::detail {

struct Symbol {
    enum class Type : std::uint8_t { Invalid, External, Slack, Error, Dummy };

    std::uint64_t id = 0;
    Type type = Type::Invalid;

    bool isValid() const { return type != Type::Invalid; }
    bool isExternal() const { return type == Type::External; }
    bool isDummy() const { return type == Type::Dummy; }
    /// Slack and error variables: restricted to be >= 0 and free to enter the basis.
    /// (Dummies are restricted to 0, so they never enter it.)
    bool isPivotable() const { return type == Type::Slack || type == Type::Error; }

    // Symbols are ordered by id, which is the order they were made in; the solver's pivot
    // rules pick the lowest id among equals, which makes its choices reproducible and keeps
    // the simplex from cycling.
    bool operator==(const Symbol& other) const { return id == other.id; }
    auto operator<=>(const Symbol& other) const { return id <=> other.id; }
};

/// Coefficients and constants this close to zero are zero: they are left-overs of rounding.
inline constexpr double epsilon = 1.0e-8;
inline bool nearZero(double value) {
    return value < epsilon && value > -epsilon;
}

} // namespace ui::layout::detail
