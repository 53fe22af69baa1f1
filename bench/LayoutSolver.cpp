// The layout solver on a screen-sized problem: a scrolling stack of cards, each with an
// image, a title and a body; about 300 constraints for 12 cards, 500 for 20.
#include "platform/ui/layout/Solver.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace ui::layout;

namespace {

// Four unknowns for the solver. The right and bottom edges are expressions over them, so a
// constraint on an edge adds no variable of its own.
struct Box {
    explicit Box(const std::string& name)
        : left(name + ".left"), top(name + ".top"), width(name + ".width"),
          height(name + ".height") {}
    Variable left, top, width, height;
    Expression right() const { return left + width; }
    Expression bottom() const { return top + height; }
};

// The variables and constraints of the whole stack, built once per benchmark run and given to a
// new solver in each iteration. The window's width is not among the constraints; the benchmark
// adds it.
struct CardStack {
    Box window{"window"};
    std::vector<Box> boxes;
    std::vector<Constraint> constraints;

    explicit CardStack(int cardCount) {
        constraints = {window.left == 0, window.top == 0, window.height == 667};
        const double intrinsicTitle = 21, intrinsicBody = 60;
        Expression previousBottom = window.top;
        // Four per card matches the four emplace_back calls below; with a fifth box the vector
        // could reallocate while card, image and title still refer into it.
        boxes.reserve(4 * cardCount); // the references below must stay valid
        for (int i = 0; i < cardCount; ++i) {
            const std::string name = "card" + std::to_string(i);
            Box& card = boxes.emplace_back(name);
            Box& image = boxes.emplace_back(name + ".image");
            Box& title = boxes.emplace_back(name + ".title");
            Box& body = boxes.emplace_back(name + ".body");
            // Stands in for a label's measured size: at least the intrinsic size at 750, at most
            // that size at 250. In a 375-wide window the title's edges make it 319 wide, so its
            // limit of 120 at 250 gives way.
            auto hugAndResist = [&](const Variable& size, double intrinsic) {
                constraints.push_back((size >= intrinsic) | Strength::fromPriority(750));
                constraints.push_back((size <= intrinsic) | Strength::fromPriority(250));
            };
            // Sixteen constraints, to which the four calls below add eight. The card may never end
            // above its body's bottom plus 12, and at 999 it ends exactly there. Card 0 at a width
            // of 375 is 192.94 + 12 + 21 + 4 + 60 + 12 = 301.94 high.
            constraints.insert(
                constraints.end(),
                {card.left == window.left + 16, card.right() == window.right() - 16,
                 card.top == previousBottom + 12,
                 // The image fills the card's width at 16:9.
                 Expression(image.left) == card.left, image.right() == card.right(),
                 Expression(image.top) == card.top, image.height == image.width * (9.0 / 16.0),
                 // Title and body below it, inset by 12, the body at most 200 tall.
                 title.left == card.left + 12, title.right() == card.right() - 12,
                 title.top == image.bottom() + 12, body.left == card.left + 12,
                 body.right() == card.right() - 12, body.top == title.bottom() + 4,
                 body.height <= 200, card.bottom() >= body.bottom() + 12,
                 (card.bottom() == body.bottom() + 12) | Strength::fromPriority(999)});
            hugAndResist(title.height, intrinsicTitle);
            // Each body is one unit taller than the one before, from 60 up to 79 with 20 cards,
            // which stays under the limit of 200.
            hugAndResist(body.height, intrinsicBody + i);
            hugAndResist(title.width, 120);
            hugAndResist(body.width, 300);
            previousBottom = card.bottom();
        }
    }
};

// Times a solver's whole life: creating it, adding every constraint one by one, and reading the
// result back.
void BM_LayoutSolverAddAll(benchmark::State& state) {
    CardStack stack(int(state.range(0)));
    for (auto _ : state) {
        Solver solver;
        solver.addConstraint(stack.window.width == 375);
        for (const Constraint& constraint : stack.constraints)
            solver.addConstraint(constraint);
        // Copies the solution into the variables, which the value read below needs.
        solver.updateVariables();
        benchmark::DoNotOptimize(stack.boxes.back().top.value());
    }
    // The extra one is the width constraint added in the loop: 3 + 24 * 12 + 1 = 292 for 12 cards,
    // 484 for 20.
    state.counters["constraints"] = double(stack.constraints.size() + 1);
}
BENCHMARK(BM_LayoutSolverAddAll)->ArgName("cards")->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
