// A linear expression: a sum of terms plus a constant, such as `right - left - 8`.
//
// Expressions are built with the arithmetic operators below from variables, terms and
// numbers. Only linear forms can be written: a variable can be scaled by a number, never
// multiplied by another variable.
#pragma once

#include "platform/ui/layout/Term.h"

#include <vector>

namespace ui::layout {

class Expression {
public:
    Expression() = default;
    Expression(double constant) : constant(constant) {}
    Expression(const Variable& variable) : terms{Term{variable, 1.0}} {}
    Expression(const Term& term) : terms{term} {}
    Expression(std::vector<Term> terms, double constant = 0)
        : terms(std::move(terms)), constant(constant) {}

    std::vector<Term> terms;
    double constant = 0;

    /// The expression's value from the variables' current values.
    double value() const;
    /// The same expression with the terms of each variable merged into one and the terms
    /// whose coefficients cancel out removed, in order of first appearance.
    Expression reduced() const;
};

Term operator*(const Variable& variable, double coefficient);
Term operator*(double coefficient, const Variable& variable);
Term operator/(const Variable& variable, double denominator);
Term operator-(const Variable& variable);

Term operator*(const Term& term, double coefficient);
Term operator*(double coefficient, const Term& term);
Term operator/(const Term& term, double denominator);
Term operator-(const Term& term);

Expression operator*(const Expression& expression, double coefficient);
Expression operator*(double coefficient, const Expression& expression);
Expression operator/(const Expression& expression, double denominator);
Expression operator-(const Expression& expression);

// Sums and differences of any mix of variables, terms, expressions and numbers: every
// operand converts to an Expression.
Expression operator+(const Expression& first, const Expression& second);
Expression operator-(const Expression& first, const Expression& second);

} // namespace ui::layout
