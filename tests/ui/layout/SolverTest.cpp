/*
 * Feeds linear constraints over named variables to a solver and compares the numbers it writes
 * back with known answers. A table of layouts places two boxes inside a fixed window box, each
 * case with a solver and variables of its own. The other tests work on a solver that already holds
 * constraints: they add contradictory, redundant, duplicate and non-finite ones, then compare a
 * long run of additions with fresh solves in another order. Values are read from the variables
 * only after updateVariables(), which is what stores a solution in them.
 */
#include "platform/ui/layout/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>

using namespace ui::layout;

namespace {

// The defaulted comparison is exact, without a tolerance. The expected frames therefore use
// numbers that a double holds exactly, such as 140.625.
struct Frame {
    double x, y, width, height;
    bool operator==(const Frame&) const = default;
};

// Lets a failed comparison print the four numbers instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Frame& frame) {
    return out << "(" << frame.x << ", " << frame.y << ", " << frame.width << ", " << frame.height
               << ")";
}

// A rectangle of four unknowns, as the views layer will keep one per view.
struct Box {
    explicit Box(const std::string& name)
        : left(name + ".left"), top(name + ".top"), width(name + ".width"),
          height(name + ".height") {}

    Variable left, top, width, height;

    // The far edges and the centres are expressions over the four variables, not variables of
    // their own, so no further constraint is needed to keep them in step with the box.
    Expression right() const { return left + width; }
    Expression bottom() const { return top + height; }
    Expression centerX() const { return left + width / 2; }
    Expression centerY() const { return top + height / 2; }
    // Reads what the last updateVariables() stored; before that call the numbers say nothing about
    // the constraints.
    Frame frame() const { return {left.value(), top.value(), width.value(), height.value()}; }
    /// The pair of constraints a label's intrinsic width gives: it resists being squeezed
    /// (compression resistance) and, more weakly, being stretched (hugging).
    std::vector<Constraint> intrinsicWidth(double width, float compression, float hugging) const {
        // The parameter hides the member of the same name, hence this->. With (100, 750, 251) the
        // box gets width >= 100 at priority 750 and width <= 100 at 251, which both hold only at
        // exactly 100; when the row forces another width, the priorities decide which label gives
        // way.
        return {(this->width >= width) | Strength::fromPriority(compression),
                (this->width <= width) | Strength::fromPriority(hugging)};
    }
};

// --- A table of layouts inside a 375 x 667 window ---------------------------------------------

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // A function rather than a ready list, because the constraints refer to the variables of
    // particular boxes and each test makes its own.
    std::function<std::vector<Constraint>(const Box& window, const Box& a, const Box& b)> build;
    Frame expectedA;
    Frame expectedB;
};

// Takes the first list by value, so appending to it leaves the caller's list alone and a case can
// be written as a sum of lists.
std::vector<Constraint> operator+(std::vector<Constraint> first,
                                  const std::vector<Constraint>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// b is a plain fixed box where a case does not need it.
std::vector<Constraint> fixedB(const Box& b) {
    // The frame of b is compared in every case, so it has to be determined even where only a
    // matters.
    return {b.left == 0, b.top == 0, b.width == 10, b.height == 10};
}

// In the two label rows the widths are what the row leaves after the gap of 8. Stretching: a keeps
// 100, so b starts at 108 and gets 375 - 108 = 267. Shrinking: b keeps 80 in a row of 150, so a
// gets 150 - 8 - 80 = 62.
const LayoutCase layoutCases[] = {
    {"PinnedEdgesWithInsets",
     [](const Box& w, const Box& a, const Box& b) {
         // No size is given; it follows from the edges: 375 - 2 * 16 = 343 wide and 667 - 2 * 20 =
         // 627 tall.
         return std::vector<Constraint>{a.left == w.left + 16, a.right() == w.right() - 16,
                                        Expression(a.top) == w.top + 20,
                                        a.bottom() == w.bottom() - 20} +
                fixedB(b);
     },
     {16, 20, 343, 627},
     {0, 0, 10, 10}},
    {"CentredFixedSize",
     [](const Box& w, const Box& a, const Box& b) {
         // The origin follows from the centre: (375 - 100) / 2 = 137.5 and (667 - 50) / 2 = 308.5.
         return std::vector<Constraint>{a.centerX() == w.centerX(), a.centerY() == w.centerY(),
                                        a.width == 100, a.height == 50} +
                fixedB(b);
     },
     {137.5, 308.5, 100, 50},
     {0, 0, 10, 10}},
    {"HalfWidthAndAspectRatio",
     [](const Box& w, const Box& a, const Box& b) {
         // Each value feeds the next: 375 * 0.5 = 187.5 wide, * 0.75 = 140.625 tall, b at 140.625
         // + 8 = 148.625, and b's height 140.625 / 3 = 46.875.
         return std::vector<Constraint>{Expression(a.left) == w.left, Expression(a.top) == w.top,
                                        a.width == w.width * 0.5, a.height == a.width * 0.75,
                                        // b sits below a, a third of a's height.
                                        b.top == a.bottom() + 8, Expression(b.left) == a.left,
                                        Expression(b.width) == a.width, b.height == a.height / 3};
     },
     {0, 0, 187.5, 140.625},
     {0, 148.625, 187.5, 46.875}},
    {"RequiredMaximumBeatsPreferredWidth",
     [](const Box& w, const Box& a, const Box& b) {
         // The preference for 300 cannot be met, but it still pulls: the width ends at 200, the
         // nearest value the required bound allows, and not at some smaller one.
         return std::vector<Constraint>{Expression(a.left) == w.left, Expression(a.top) == w.top,
                                        a.height == 10, a.width <= 200,
                                        (a.width == 300) | Strength::fromPriority(750)} +
                fixedB(b);
     },
     {0, 0, 200, 10},
     {0, 0, 10, 10}},
    {"Priority999BeatsMany998",
     [](const Box& w, const Box& a, const Box& b) {
         // Three 998 constraints, each pulling a's width to 0 through another route, lose
         // to a single 999 one: priorities are levels, not weights.
         return std::vector<Constraint>{Expression(a.left) == w.left,
                                        Expression(a.top) == w.top,
                                        a.height == 10,
                                        (a.width >= 100) | Strength::fromPriority(999),
                                        (a.width <= 0) | Strength::fromPriority(998),
                                        (a.right() <= 0) | Strength::fromPriority(998),
                                        (b.width == a.width * 3) | Strength::fromPriority(998),
                                        b.width <= 0,
                                        b.left == 0,
                                        b.top == 0,
                                        b.height == 10};
     },
     {0, 0, 100, 10},
     {0, 0, 0, 10}},
    {"HuggingDecidesWhichLabelStretches",
     [](const Box& w, const Box& a, const Box& b) {
         // Two labels in a row that is wider than both; the one that hugs less stretches.
         return std::vector<Constraint>{Expression(a.left) == w.left,
                                        b.left == a.right() + 8,
                                        b.right() == w.right(),
                                        a.top == 0,
                                        b.top == 0,
                                        a.height == 20,
                                        b.height == 20} +
                a.intrinsicWidth(100, 750, 251) + b.intrinsicWidth(80, 750, 250);
     },
     {0, 0, 100, 20},
     {108, 0, 267, 20}},
    {"CompressionDecidesWhichLabelShrinks",
     [](const Box& w, const Box& a, const Box& b) {
         // The same labels in a row too narrow for both; the one that resists less shrinks.
         return std::vector<Constraint>{Expression(a.left) == w.left,
                                        b.left == a.right() + 8,
                                        b.right() == w.left + 150,
                                        a.top == 0,
                                        b.top == 0,
                                        a.height == 20,
                                        b.height == 20} +
                a.intrinsicWidth(100, 749, 250) + b.intrinsicWidth(80, 750, 250);
     },
     {0, 0, 62, 20},
     {70, 0, 80, 20}},
    {"RequiredContainerBeatsCompressionResistance",
     [](const Box& w, const Box& a, const Box& b) {
         // From 300 to the window's edge at 375 there is room for 75 only. The label wants 120 at
         // priority 750, so it fills those 75 and its right edge stays inside.
         return std::vector<Constraint>{a.left == w.left + 300, a.right() <= w.right(), a.top == 0,
                                        a.height == 20} +
                a.intrinsicWidth(120, 750, 250) + fixedB(b);
     },
     {300, 0, 75, 20},
     {0, 0, 10, 10}},
    {"WeakPreferenceOnlyWhereNothingElseDecides",
     [](const Box& w, const Box& a, const Box& b) {
         // Even priority 1 outranks Strength::weak, so left cannot be 5. The weak preference then
         // picks the smallest value the bound permits, 10.
         return std::vector<Constraint>{(a.left == 5) | Strength::weak,
                                        (a.left >= w.left + 10) | Strength::fromPriority(1),
                                        a.top == 0, a.width == 10, a.height == 10} +
                fixedB(b);
     },
     {10, 0, 10, 10},
     {0, 0, 10, 10}},
};

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

// The window's size is added as four required constraints before those of the case, so that edges
// and fractions of the window resolve to numbers.
TEST_P(LayoutTable, SolvesToTheExpectedFrames) {
    Box window("window"), a("a"), b("b");
    Solver solver;
    for (const Constraint& constraint :
         {window.left == 0, window.top == 0, window.width == 375, window.height == 667})
        solver.addConstraint(constraint);
    for (const Constraint& constraint : GetParam().build(window, a, b))
        solver.addConstraint(constraint);
    solver.updateVariables();
    EXPECT_EQ(a.frame(), GetParam().expectedA);
    EXPECT_EQ(b.frame(), GetParam().expectedB);
}

// Names each test after its case; by default they would be numbered.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTable, testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Changing the constraints ---------------------------------------------------------------

TEST(SolverTest, ContradictoryRequiredConstraintThrowsAndLeavesTheSolverAsItWas) {
    Variable x("x"), y("y");
    Solver solver;
    solver.addConstraint(x >= 10);
    solver.addConstraint(y == x + 5);
    // Without a preference any x from 10 up would do. This one fixes the answer at x = 40, y = 45,
    // so that a trace left by a refused constraint would show.
    solver.addConstraint((x == 40) | Strength::weak);

    // An equality found out by substitution, and inequalities that need a first phase.
    for (const Constraint& contradiction : {Constraint(y == 3), x <= 5, y <= 14}) {
        // With x >= 10 and y == x + 5, y can't be below 15. So y == 3 would need x = -2, and y <=
        // 14 would need x <= 9; x <= 5 clashes with the bound directly.
        EXPECT_THROW(solver.addConstraint(contradiction), UnsatisfiableConstraint);
        EXPECT_FALSE(solver.hasConstraint(contradiction));
        solver.updateVariables();
        EXPECT_EQ(x.value(), 40);
        EXPECT_EQ(y.value(), 45);
    }

    // The solver still works: a compatible bound applies, and a stronger preference wins.
    solver.addConstraint(x <= 20);
    solver.updateVariables();
    // The weak wish for 40 now stops at the new upper bound.
    EXPECT_EQ(x.value(), 20);
    solver.addConstraint((x == 0) | Strength::medium);
    solver.updateVariables();
    // The medium wish for 0 beats the weak one for 40 and pulls x down to its required lower
    // bound, which gives y = 10 + 5.
    EXPECT_EQ(x.value(), 10);
    EXPECT_EQ(y.value(), 15);
}

TEST(SolverTest, RedundantRequiredConstraintsAreAccepted) {
    Variable x("x"), y("y");
    Solver solver;
    solver.addConstraint(x == 10);
    solver.addConstraint(y == x * 2);
    // The first two constraints already settle x = 10 and y = 20. This one repeats the result, and
    // the next two hold with nothing to spare (10 <= 10, 30 >= 30), so a solver that took a zero
    // margin for a contradiction would throw here.
    solver.addConstraint(y == 20);
    solver.addConstraint(x <= 10);
    solver.addConstraint(x + y >= 30);
    solver.updateVariables();
    EXPECT_EQ(x.value(), 10);
    EXPECT_EQ(y.value(), 20);
}

TEST(SolverTest, MisuseThrowsTypedErrors) {
    Variable x("x"), y("y");
    Solver solver;
    // Kept in a variable because the same constraint is added twice and looked up again at the
    // end.
    Constraint constraint = x == 1;
    solver.addConstraint(constraint);
    EXPECT_THROW(solver.addConstraint(constraint), DuplicateConstraint);
    // A division by zero upstream must not spoil the solver.
    EXPECT_THROW(solver.addConstraint(y == x / 0.0), NonFiniteValue);
    EXPECT_THROW(solver.addConstraint(y >= std::nan("")), NonFiniteValue);
    // The only accepted constraint on y. Reaching exactly 4 shows that the two refused ones left
    // nothing behind.
    solver.addConstraint((y == 4) | Strength::strong);
    solver.updateVariables();
    EXPECT_EQ(x.value(), 1);
    EXPECT_EQ(y.value(), 4);
    EXPECT_TRUE(solver.hasConstraint(constraint));
}

// Adding constraints one at a time must give what a fresh solver gives for the same
// constraints in another order. A chain of boxes with each width preferred at a level of its
// own (so the answer is unique) and random extra constraints: bounds and preferences at
// assorted priorities, and required bounds, some of which contradict others and must be
// refused without harm.
TEST(SolverTest, AddingOneAtATimeMatchesAFreshSolve) {
    // A fixed seed makes the run repeatable, so a failing round can be reproduced.
    std::mt19937 random(7);
    constexpr int boxCount = 12;
    std::vector<Variable> lefts, widths;
    std::vector<Constraint> base;
    for (int i = 0; i < boxCount; ++i) {
        lefts.emplace_back("left" + std::to_string(i));
        widths.emplace_back("width" + std::to_string(i));
        // The first box starts at 0 and each later one 4 after the end of the one before: with
        // width0 = 10, left1 is 14.
        base.push_back(i == 0 ? lefts[0] == 0 : lefts[i] == lefts[i - 1] + widths[i - 1] + 4);
        base.push_back(widths[i] >= 10);
        base.push_back(widths[i] <= 200);
    }
    auto randomConstraint = [&] {
        // The two picks can be the same box. The last kind of constraint then reads width * 0.5 ==
        // 0 and simply pulls that width towards 0.
        const Variable& width = widths[random() % boxCount];
        const Variable& other = widths[random() % boxCount];
        double value = 10 + random() % 190;
        double strength = Strength::fromPriority(float(1 + random() % 999));
        switch (random() % 6) {
        case 4:
            // This kind and the next carry no strength and are therefore required. A lower bound
            // of 50 and an upper bound of 40 on the same width can't both stand, and whichever
            // comes second is refused.
            return Constraint(width >= value / 2);
        case 5:
            return Constraint(width <= value);
        case 0:
            return (width == value) | strength;
        case 1:
            return (width >= value) | strength;
        case 2:
            return (width <= value) | strength;
        default:
            return (width - other * 0.5 == 0) | strength;
        }
    };

    // Each width gets a weak preference at a level of its own, so the solution is unique.
    for (int i = 0; i < boxCount; ++i)
        base.push_back((widths[i] == 10 + 15 * i) | Strength::create(0, 0, 1 + i));

    // Gets the base first and the extras later, one by one, while each fresh solver below gets the
    // shuffled extras first and the base last.
    Solver incremental;
    for (const Constraint& constraint : base)
        incremental.addConstraint(constraint);
    std::vector<Constraint> extra;
    for (int round = 0; round < 300; ++round) {
        Constraint constraint = randomConstraint();
        try {
            incremental.addConstraint(constraint);
            // Reached only if the addition did not throw, so the list holds just the accepted
            // constraints and a fresh solver can take them all.
            extra.push_back(constraint);
        } catch (const UnsatisfiableConstraint&) {
            // A preference can always be left unmet, so only a required constraint may be refused.
            EXPECT_TRUE(constraint.isRequired());
        }
        // Compares after every 25th round, 12 times in all, since each comparison solves
        // everything anew.
        if (round % 25 != 24)
            continue;
        std::vector<Constraint> shuffled = extra;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        Solver fresh;
        for (const Constraint& constraint : shuffled)
            fresh.addConstraint(constraint);
        for (const Constraint& constraint : base)
            fresh.addConstraint(constraint);
        incremental.updateVariables();
        // Both solvers write into the same variables, so these widths must be copied before
        // fresh.updateVariables() overwrites them.
        std::vector<double> incrementalWidths;
        for (const Variable& width : widths)
            incrementalWidths.push_back(width.value());
        fresh.updateVariables();
        for (int i = 0; i < boxCount; ++i) {
            // Another order of additions means other rounding, hence a tolerance here and not the
            // exact comparison of the table.
            EXPECT_NEAR(incrementalWidths[i], widths[i].value(), 1e-6)
                << "round " << round << ", box " << i;
            // Checks the chain itself as well: two solvers that agreed on the widths could still
            // place the boxes wrongly.
            EXPECT_NEAR(lefts[i].value(),
                        i == 0 ? 0 : lefts[i - 1].value() + widths[i - 1].value() + 4, 1e-6);
        }
    }
}

} // namespace
