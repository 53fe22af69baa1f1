// The layout pass of a screen of 20 cards (an image at 16:9, a title and a wrapped body, held
// by constraints inside a window), laid out again after the window is resized and after one
// label's text changes; and the engine's solve alone, with nothing changed, which is what
// building the constraint system afresh costs a pass.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int cardCount = 20;

// A window whose cards form one chain down from its top edge, laid out once on construction, so
// the benchmarks start from a settled screen and time only what they change.
struct CardScreen {
    ui::Window window;
    // One body label per card, from the top down. The benchmarks read the last one's frame, which
    // depends on the height of every card above it.
    std::vector<ui::Label*> bodies;

    /// Without texts the labels measure nothing, which leaves the engine's own work.
    explicit CardScreen(bool withTexts = true) {
        std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints;
        // Starts at the window's top edge and moves to each card's bottom in turn, so a change in
        // one card's height shifts all the cards below it.
        ui::LayoutYAxisAnchor previousBottom = window.topAnchor();
        for (int i = 0; i < cardCount; ++i) {
            auto* card = new ui::View();
            auto* image =
                new ui::ImageView(ui::Image::filled(ui::Color::rgb255(80, 140, 220), {16, 9}));
            auto* title = new ui::Label();
            title->setFont(ui::Font::boldSystem(16));
            if (withTexts)
                title->setText(QString("Card %1").arg(i));
            auto* body = new ui::Label();
            body->setNumberOfLines(0);
            body->setFont(ui::Font::system(14));
            // One to four sentences by turns: card 0 gets one, card 3 four, card 4 one again, so
            // the bodies wrap to different heights.
            if (withTexts)
                body->setText(QString("A story about the team and its week. ").repeated(1 + i % 4));
            bodies.push_back(body);
            // The constraints below must alone decide the frames; constraints derived from the
            // frames the views were made with would compete with them.
            for (ui::View* view : std::initializer_list<ui::View*>{card, image, title, body})
                view->setTranslatesAutoresizingMaskIntoConstraints(false);
            window.addSubview(card);
            for (ui::View* view : std::initializer_list<ui::View*>{image, title, body})
                card->addSubview(view);
            // Fourteen constraints a card, 280 in all. No card, title or body has a height
            // constraint: the card's height follows from its contents. In a window 375 wide a card
            // is 343 wide, its image 343 * 9 / 16 = 192.9 high, and its labels 319 wide.
            constraints.insert(
                constraints.end(),
                {card->leftAnchor().constraintEqualTo(window.leftAnchor(), 16),
                 card->rightAnchor().constraintEqualTo(window.rightAnchor(), -16),
                 card->topAnchor().constraintEqualTo(previousBottom, 12),
                 image->leftAnchor().constraintEqualTo(card->leftAnchor()),
                 image->rightAnchor().constraintEqualTo(card->rightAnchor()),
                 image->topAnchor().constraintEqualTo(card->topAnchor()),
                 image->heightAnchor().constraintEqualTo(image->widthAnchor(), 9.0 / 16.0),
                 title->leftAnchor().constraintEqualTo(card->leftAnchor(), 12),
                 title->rightAnchor().constraintEqualTo(card->rightAnchor(), -12),
                 title->topAnchor().constraintEqualTo(image->bottomAnchor(), 12),
                 body->leftAnchor().constraintEqualTo(title->leftAnchor()),
                 body->rightAnchor().constraintEqualTo(title->rightAnchor()),
                 body->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
                 body->bottomAnchor().constraintEqualTo(card->bottomAnchor(), -12)});
            previousBottom = card->bottomAnchor();
        }
        // Activated only once every view is in the window's tree, so the two views of each
        // constraint have a common ancestor. The first full pass also runs here, outside the timed
        // loops.
        ui::LayoutConstraint::activate(constraints);
        window.layoutIfNeeded();
    }
};

// The width alternates between 414 and 375, starting with 414, so no iteration sets the size
// already in place. Each card's width changes with it (382 or 343), and with that the image
// heights and the width the labels wrap in.
void BM_LayoutPassAfterResize(benchmark::State& state) {
    CardScreen screen;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        screen.window.setFrame(QRectF(0, 0, wide ? 414 : 375, 667));
        screen.window.layoutIfNeeded();
        benchmark::DoNotOptimize(screen.bodies.back()->frame());
    }
}
BENCHMARK(BM_LayoutPassAfterResize)->Unit(benchmark::kMicrosecond);

// Changes the body of card 10 between its three sentences and nine, so each pass measures a new
// text and moves cards 11 to 19 while the widths stay as they are.
void BM_LayoutPassAfterTextChange(benchmark::State& state) {
    CardScreen screen;
    ui::Label* label = screen.bodies[cardCount / 2];
    const QString shortText = label->text();
    const QString longText = shortText.repeated(3);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        label->setText(longer ? longText : shortText);
        screen.window.layoutIfNeeded();
        benchmark::DoNotOptimize(screen.bodies.back()->frame());
    }
}
BENCHMARK(BM_LayoutPassAfterTextChange)->Unit(benchmark::kMicrosecond);

// Calls the solver entry point directly because no change is made that would ask for a layout
// pass. Comparing the runs with texts (1) and without (0) shows the share spent measuring labels.
void BM_LayoutEngineSolveUnchanged(benchmark::State& state) {
    CardScreen screen(state.range(0) != 0);
    for (auto _ : state) {
        ui::LayoutEngine::solve(&screen.window);
        benchmark::DoNotOptimize(screen.bodies.back()->frame());
    }
}
BENCHMARK(BM_LayoutEngineSolveUnchanged)
    ->ArgName("texts")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

} // namespace
