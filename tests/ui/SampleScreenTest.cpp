// A screen built only with this layer renders offscreen and takes taps.
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shows a small screen in a window, sends it made-up mouse events and checks what is drawn, which
// taps and gestures count and how animations report their end. SampleScreen creates its label and
// button in viewDidLoad, so both pointers are null until its view is loaded; the tests therefore
// make it part of a visible window first. Events go through QApplication::sendEvent, which returns
// only after delivery, so counters can be read straight away. Animation completions are read only
// after settle.
class SampleScreen : public ui::ViewController {
public:
    ui::Button* button = nullptr;
    ui::Label* label = nullptr;
    int taps = 0;
    void viewDidLoad() override {
        setTitle("Sample");
        view()->setBackgroundColor(ui::Color::whiteColor());
        label = new ui::Label(QRectF(20, 20, 335, 60));
        ui::AttributedString text("Hello ", {});
        ui::TextAttributes bold;
        bold.font = ui::Font::boldSystem(19);
        bold.foregroundColor = ui::Color::rgb255(68, 138, 255);
        text.append("world, with a long tail that will not fit on two lines at all, however narrow "
                    "the letters of this face may be on this desktop",
                    bold);
        label->setAttributedText(text);
        // The text is far longer than two lines of this width, so the label has to cut it; the
        // rendering test relies on that for isTruncated.
        label->setNumberOfLines(2);
        view()->addSubview(label);
        button = new ui::Button(QRectF(40, 120, 200, 44));
        button->setTitle("TAP ME");
        button->setBackgroundImage(ui::Image::filled(ui::Color::rgb255(68, 138, 255)));
        button->setCornerRadius(4);
        // The action captures this, so the button must not be tapped once the screen is gone.
        button->addAction(ui::ControlEvent::TouchUpInside, [this] { ++taps; });
        view()->addSubview(button);
    }
};

// The point is in the target's own coordinates. As in real Qt events, the release names the left
// button as its cause but no longer lists it among the buttons held.
void click(QWidget* target, const QPointF& point) {
    QMouseEvent press(QEvent::MouseButtonPress, point, target->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, target->mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

TEST(SampleScreenTest, RendersToAWindowSizedImageThatIsNotBlank) {
    ui::Window window;
    auto screen = std::make_shared<SampleScreen>();
    window.setRootViewController(std::make_shared<ui::NavigationController>(screen));
    window.makeKeyAndVisible();
    const QImage image = window.snapshot();
    // The snapshot is measured in device pixels: at a ratio of 2 it would be 750 by 1334, which
    // divides back to 375 by 667.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(375, 667));
    QTemporaryDir directory;
    ASSERT_TRUE(image.save(directory.filePath("screen.png")));
    // Read back from the file, so the colours counted below are those that were really saved.
    const QImage saved(directory.filePath("screen.png"));
    std::set<QRgb> colours;
    // Every third pixel in both directions is enough of a sample. An evenly filled image would
    // give one colour.
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3)
            colours.insert(saved.pixel(x, y));
    EXPECT_GT(colours.size(), 5u);
    EXPECT_TRUE(screen->label->isTruncated());
}

TEST(SampleScreenTest, TapAtTheButtonRunsItsActionAndEnlargedAreaCounts) {
    ui::Window window;
    auto screen = std::make_shared<SampleScreen>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    // Positions must be settled before the button's centre is converted to a point for click.
    window.layoutIfNeeded();
    const QPointF centre = screen->button->convertTo(screen->button->bounds().center(), nullptr);
    click(&window, centre);
    EXPECT_EQ(screen->taps, 1);
    // Just outside the button nothing happens, until its touch area grows.
    const QPointF outside = screen->button->convertTo(QPointF(-5, 10), nullptr);
    click(&window, outside);
    EXPECT_EQ(screen->taps, 1);
    screen->button->setTouchAreaExpansion({10, 10, 10, 10});
    click(&window, outside);
    EXPECT_EQ(screen->taps, 2);
    // A disabled or hidden button takes no taps.
    screen->button->setEnabled(false);
    click(&window, centre);
    // Enabled again before it is hidden, so that the next click is refused for being hidden alone.
    // The count after it stands for both refused clicks.
    screen->button->setEnabled(true);
    screen->button->setHidden(true);
    click(&window, centre);
    EXPECT_EQ(screen->taps, 2);
}

TEST(SampleScreenTest, GesturesRecogniseTapsPansAndSwipesWithAFilter) {
    ui::Window window;
    auto* area = new ui::View(QRectF(0, 0, 375, 400));
    window.addSubview(area);
    window.makeKeyAndVisible();
    int taps = 0;
    int swipes = 0;
    auto tap = std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++taps; });
    auto swipe =
        std::make_shared<ui::SwipeGestureRecognizer>([&](ui::GestureRecognizer&) { ++swipes; });
    swipe->setDirection(ui::SwipeGestureRecognizer::Left | ui::SwipeGestureRecognizer::Right);
    area->addGestureRecognizer(tap);
    area->addGestureRecognizer(swipe);
    click(&window, QPointF(100, 100));
    EXPECT_EQ(taps, 1);
    // The filter stays set for the rest of the test, so the tap recogniser does not begin on the
    // drags below either.
    tap->shouldBegin = [](ui::GestureRecognizer&) { return false; };
    click(&window, QPointF(100, 100));
    EXPECT_EQ(taps, 1);

    auto drag = [&](QPointF from, QPointF to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, from, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        // The travel is split into four equal moves with the button held: from x 200 to 100 they
        // come at 175, 150, 125 and 100.
        for (int step = 1; step <= 4; ++step) {
            const QPointF point = from + (to - from) * step / 4.0;
            QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&window, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
    };
    drag(QPointF(200, 100), QPointF(100, 105)); // left
    drag(QPointF(100, 100), QPointF(105, 250)); // down: not a direction it takes
    // One count for two drags: the first goes 100 points left and 5 down, the second 150 down and
    // only 5 across.
    EXPECT_EQ(swipes, 1);

    // Takes the swipe recogniser off the area, so that the pan is tried without it.
    area->removeGestureRecognizer(swipe.get());
    QPointF translation;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([&](ui::GestureRecognizer& recognizer) {
        // Each call overwrites the last, so what remains is the translation at the final report.
        // The cast holds because only the pan recogniser is given this handler.
        translation = static_cast<ui::PanGestureRecognizer&>(recognizer).translation(area);
    });
    area->addGestureRecognizer(pan);
    drag(QPointF(100, 100), QPointF(160, 140));
    // The whole way from the press, 160 - 100 and 140 - 100, not the last step of 15 and 10.
    EXPECT_EQ(translation, QPointF(60, 40));
    EXPECT_EQ(pan->state(), ui::GestureRecognizer::State::Ended);
}

TEST(AnimationTest, ImmediateModeCompletesAndInterruptionsReportUnfinished) {
    ui::View view(QRectF(0, 0, 100, 100));
    std::vector<bool> results;
    ui::setAnimationsCompleteImmediately(true);
    ui::animate(
        0.3, [&] { view.setAlpha(0.0); }, [&](bool finished) { results.push_back(finished); });
    EXPECT_EQ(view.alpha(), 0.0);
    // Lets the first completion arrive before the mode changes, which keeps the results in the
    // order true, false.
    testsupport::settle();
    ui::setAnimationsCompleteImmediately(false);
    // Five seconds is long enough for the animation to be still running when it is removed right
    // after, so its completion gets false.
    ui::animate(
        5.0, [&] { view.setFrame(QRectF(0, 200, 100, 100)); },
        [&](bool finished) { results.push_back(finished); });
    EXPECT_EQ(view.frame().y(), 200); // the model value changes at once
    view.removeAllAnimations();
    testsupport::settle();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}
