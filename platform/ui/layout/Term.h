// One variable times a coefficient, the building block of a linear expression.
#pragma once

#include "platform/ui/layout/Variable.h"

namespace ui::layout {

struct Term {
    Variable variable;
    double coefficient = 1.0;

    /// The term's value from the variable's current value.
    double value() const { return variable.value() * coefficient; }
};

} // namespace ui::layout
