/*
 * Implements the arithmetic that builds linear expressions. Division becomes multiplication by the
 * reciprocal and subtraction becomes adding a negated copy, while sums merely join the term lists,
 * so a variable can occur several times until reduced() merges its terms.
 */
#include "platform/ui/layout/Expression.h"

#include <unordered_map>

namespace ui::layout {

double Expression::value() const {
    double result = constant;
    for (const Term& term : terms)
        result += term.value();
    return result;
}

Expression Expression::reduced() const {
    Expression result(constant);
    std::unordered_map<Variable, std::size_t> positions;
    for (const Term& term : terms) {
        // The current size is the index the term gets if its variable is new. For 2a + b - 2a, a
        // gets 0 and b gets 1, then the last term brings a's coefficient to 0 and only b remains.
        auto [position, inserted] = positions.try_emplace(term.variable, result.terms.size());
        if (inserted)
            result.terms.push_back(term);
        else
            result.terms[position->second].coefficient += term.coefficient;
    }
    // Done after the loop, since erasing earlier would shift the stored positions. The comparison
    // is exact, so a tiny rounding remainder stays.
    std::erase_if(result.terms, [](const Term& term) { return term.coefficient == 0.0; });
    return result;
}

Term operator*(const Variable& variable, double coefficient) {
    return {variable, coefficient};
}
Term operator*(double coefficient, const Variable& variable) {
    return {variable, coefficient};
}
// A zero denominator gives an infinite coefficient, which Solver::addConstraint() rejects with
// NonFiniteValue.
Term operator/(const Variable& variable, double denominator) {
    return {variable, 1.0 / denominator};
}
Term operator-(const Variable& variable) {
    return {variable, -1.0};
}

Term operator*(const Term& term, double coefficient) {
    return {term.variable, term.coefficient * coefficient};
}
Term operator*(double coefficient, const Term& term) {
    return term * coefficient;
}
Term operator/(const Term& term, double denominator) {
    return term * (1.0 / denominator);
}
Term operator-(const Term& term) {
    return term * -1.0;
}

Expression operator*(const Expression& expression, double coefficient) {
    Expression result(expression.constant * coefficient);
    result.terms.reserve(expression.terms.size());
    for (const Term& term : expression.terms)
        result.terms.push_back(term * coefficient);
    return result;
}
Expression operator*(double coefficient, const Expression& expression) {
    return expression * coefficient;
}
Expression operator/(const Expression& expression, double denominator) {
    return expression * (1.0 / denominator);
}
Expression operator-(const Expression& expression) {
    return expression * -1.0;
}

// The first operand's terms come first, which sets the order that reduced() keeps.
Expression operator+(const Expression& first, const Expression& second) {
    Expression result(first.constant + second.constant);
    result.terms.reserve(first.terms.size() + second.terms.size());
    result.terms.insert(result.terms.end(), first.terms.begin(), first.terms.end());
    result.terms.insert(result.terms.end(), second.terms.begin(), second.terms.end());
    return result;
}

// Negation covers the constant too: (a + 5) - (b + 2) gives a - b + 3.
Expression operator-(const Expression& first, const Expression& second) {
    return first + (-second);
}

} // namespace ui::layout
