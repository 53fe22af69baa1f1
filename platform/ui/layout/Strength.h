// How strongly the solver holds to a constraint.
//
// A strength is a number between 0 and `required`. Required constraints always hold (adding
// ones that contradict each other fails); any other constraint may be broken, and the solver
// breaks the weakest ones.
//
// The solver treats strengths as strict levels, not as weights: a constraint of a higher
// strength wins over any number of conflicting constraints of lower strengths, however
// large their errors. Constraints of the same strength share one level, where the sum of
// their errors (in points) is made as small as possible. This is what layout priorities
// promise: a 999 constraint beats a 998 one, and two 998 constraints still do not beat a
// 999 one. (Adding weights instead can only separate a few levels in double precision, and
// then a large enough error of a lower level outweighs a higher one.)
//
// The levels compare by value, so `create(...)` with a `weight` makes a distinct, stronger
// level rather than a heavier member of the same level.
#pragma once

#include <algorithm>
#include <cmath>

namespace ui::layout::Strength {

/// A composite strength: each part (clipped to 0..1000) outranks any amount of the next.
constexpr double create(double strong, double medium, double weak, double weight = 1.0) {
    return std::clamp(strong * weight, 0.0, 1000.0) * 1000000.0 +
           std::clamp(medium * weight, 0.0, 1000.0) * 1000.0 +
           std::clamp(weak * weight, 0.0, 1000.0);
}

inline constexpr double required = create(1000.0, 1000.0, 1000.0);
inline constexpr double strong = create(1.0, 0.0, 0.0);
inline constexpr double medium = create(0.0, 1.0, 0.0);
inline constexpr double weak = create(0.0, 0.0, 1.0);

/// The strength limited to 0..required.
constexpr double clip(double value) {
    return std::clamp(value, 0.0, required);
}

/// Maps a layout priority (1..1000; 1000 = required) to a solver strength such that a
/// higher priority always wins over any number of lower ones that conflict with it, and
/// 1000 is required.
///
/// Priorities 1..999 map to `priority * medium`, so they all sit above `medium` and below
/// `strong`: a constraint at `strong` wins over every priority short of required, one at
/// `weak` loses to all of them. Fractions of a priority
/// give levels of their own. Priorities above 1000 count as required, below 1 as 1; NaN
/// counts as required, so that a bad value breaks loudly rather than quietly.
inline double fromPriority(float priority) {
    if (std::isnan(priority) || priority >= 1000.0f)
        return required;
    return std::max(1.0, double(priority)) * medium;
}

} // namespace ui::layout::Strength
