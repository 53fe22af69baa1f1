// Switches, segmented controls and progress bars: what taps and code do to their values,
// and that they paint their colours.
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Taps at `point`, given in `view`'s coordinates. The events go to the window in its own
// coordinates, so the window has to find the view under the point, as with a real click; the view
// must already be in the window and have its frame. The release names the left button as its cause
// but lists no button as still held. Both are delivered before the function returns, so callers
// can check the result at once.
void tap(ui::Window& window, const ui::View* view, const QPointF& point) {
    const QPointF at = view->convertTo(point, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

// Converts a point of `view` to the window's coordinates, then to image pixels. For a switch at
// (20, 20), the point (8, 15) is (28, 35) in the window and pixel (56, 70) at a ratio of 2.
QColor pixelAt(const QImage& image, const ui::View* view, const QPointF& point) {
    const QPointF at = view->convertTo(point, nullptr) * image.devicePixelRatio();
    return image.pixelColor(at.toPoint());
}
} // namespace

TEST(SwitchTest, TapsToggleAndReportWhileCodeChangesStaySilent) {
    ui::Window window;
    auto* toggle = new ui::Switch(QRectF(20, 20, 200, 200));
    window.addSubview(toggle);
    window.makeKeyAndVisible();
    // The control keeps the origin it was given but replaces the 200 x 200 size with its own fixed
    // one.
    EXPECT_EQ(toggle->frame(), QRectF(20, 20, ui::Switch::width, ui::Switch::height));
    int changes = 0;
    toggle->addAction(ui::ControlEvent::ValueChanged, [&] { ++changes; });
    // The thumb keeps a gap of 2 on either side, which makes it height - 4 wide. Its left edge
    // when on is therefore width - 2 - (height - 4).
    const double thumbLeftWhenOn = ui::Switch::width - ui::Switch::height + 2;

    toggle->setOn(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->thumbView()->frame().left(), thumbLeftWhenOn);
    EXPECT_EQ(changes, 0);

    tap(window, toggle, toggle->bounds().center());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(toggle->thumbView()->frame().left(), 2); // the model value of the animation

    tap(window, toggle, toggle->bounds().center());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 2);

    // A disabled switch ignores the tap altogether: neither the value nor the count moves.
    toggle->setEnabled(false);
    tap(window, toggle, toggle->bounds().center());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 2);
}

TEST(SegmentedControlTest, SegmentsKeepTheirOrderAndOnlyATapOnAnotherSegmentReports) {
    ui::Window window;
    auto* segments = new ui::SegmentedControl();
    window.addSubview(segments);
    window.makeKeyAndVisible();
    int changes = 0;
    segments->addAction(ui::ControlEvent::ValueChanged, [&] { ++changes; });
    EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::noSegment);
    EXPECT_EQ(segments->intrinsicContentSize().width(), 0);

    // Built from the last title to the first, each at position 0.
    const QStringList titles{"Latest", "Unread", "All"};
    // Each insertion at 0 pushes the earlier ones right: "All", then "Unread", "All", then
    // "Latest", "Unread", "All".
    for (auto title = titles.rbegin(); title != titles.rend(); ++title)
        segments->insertSegment(*title, 0);
    ASSERT_EQ(segments->numberOfSegments(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(segments->titleForSegment(index), titles[index]);
    // The control was created without a frame, so it needs one before taps can land on its
    // segments.
    segments->setFrame(QRectF(QPointF(10, 10), segments->intrinsicContentSize()));
    EXPECT_GT(segments->frame().width(), 3 * 40);

    segments->setSelectedSegmentIndex(0);
    EXPECT_EQ(changes, 0);
    tap(window, segments, segments->segmentRect(1).center());
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(changes, 1);
    // This segment is already selected, so the tap reports nothing.
    tap(window, segments, segments->segmentRect(1).center());
    EXPECT_EQ(changes, 1);
    tap(window, segments, segments->segmentRect(2).center());
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    EXPECT_EQ(changes, 2);

    // The selection follows its segment when others come and go.
    segments->removeSegment(0);
    // "All" was selected at index 2. Removing the segment before it moves the selection to 1, and
    // inserting one there moves it back to 2. Removing index 2 then takes away the selected
    // segment itself, which leaves no selection rather than passing it to a neighbour.
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    segments->insertSegment("New", 0);
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    segments->removeSegment(2);
    EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::noSegment);
    // Only two segments are left, so 7 is out of range and selects nothing.
    segments->setSelectedSegmentIndex(7);
    EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::noSegment);
    // Gives `removeAllSegments` a selection to clear.
    segments->setSelectedSegmentIndex(1);
    segments->removeAllSegments();
    EXPECT_EQ(segments->numberOfSegments(), 0);
    EXPECT_EQ(segments->selectedSegmentIndex(), ui::SegmentedControl::noSegment);
    // Still the two taps from above: insertions, removals and selections made in code report
    // nothing.
    EXPECT_EQ(changes, 2);
}

TEST(SegmentedControlTest, StateAttributesLieOverTheNormalOnesAndDividersFallBack) {
    ui::SegmentedControl segments({"One", "Two"});
    ui::TextAttributes normal;
    normal.font = ui::Font::system(14);
    normal.foregroundColor = ui::Color::white(0.5);
    segments.setTitleTextAttributes(normal);
    ui::TextAttributes selected;
    selected.foregroundColor = ui::Color::whiteColor();
    segments.setTitleTextAttributes(selected, ui::ControlState::Selected);
    // The selected state set only a colour, so its font comes from the normal attributes. The
    // disabled state set nothing and gets the normal ones whole.
    const ui::TextAttributes shown = segments.titleTextAttributes(ui::ControlState::Selected);
    EXPECT_EQ(shown.font, ui::Font::system(14));
    EXPECT_EQ(shown.foregroundColor, ui::Color::whiteColor());
    EXPECT_EQ(segments.titleTextAttributes(ui::ControlState::Disabled), normal);

    const double plainWidth = segments.intrinsicContentSize().width();
    const ui::Image divider = ui::Image::filled(ui::Color::black(), QSizeF(10, 44));
    segments.setBackgroundImage(ui::Image::filled(ui::Color::black(), QSizeF(1, 44)));
    segments.setDividerImage(divider, ui::ControlState::Normal, ui::ControlState::Normal);
    // Only the normal/normal divider was set; other pairs of states fall back to it, as the
    // selected background falls back to the normal one below.
    EXPECT_EQ(segments.dividerImage(ui::ControlState::Selected, ui::ControlState::Normal), divider);
    // Two segments have one divider between them. It counts 1 in the plain width and 10 with the
    // image, so a plain width of 101 would become 110.
    EXPECT_EQ(segments.intrinsicContentSize().width(), plainWidth - 1 + 10);
    EXPECT_FALSE(segments.backgroundImage(ui::ControlState::Selected).isNull());
}

TEST(ProgressViewTest, ProgressIsClampedAndFillsItsShareOfTheWidth) {
    // Values outside 0 to 1, infinity included, go to the nearer end. NaN needs a rule of its own,
    // as every ordered comparison with it is false; it counts as 0.
    const struct {
        float given;
        float expected;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& test : cases) {
        ui::ProgressView bar(QRectF(0, 0, 200, ui::ProgressView::height));
        // Starts from a value that no case expects, so a call that was ignored would show.
        bar.setProgress(0.6f);
        bar.setProgress(test.given, true);
        EXPECT_EQ(bar.progress(), test.expected) << test.given;
        // Read right after an animated change, the frame already has its final width: 0.25 of 200
        // is 50.
        EXPECT_EQ(bar.progressBar()->frame().width(), 200 * double(test.expected)) << test.given;
    }
    ui::ProgressView bar(QRectF(0, 0, 100, 2));
    bar.setProgress(0.5f);
    bar.setFrame(QRectF(0, 0, 300, 2));
    // The bar keeps its share, not its width: half of 300 is 150. The layout is run here so that
    // the new frame has taken effect before the check.
    bar.layoutIfNeeded();
    EXPECT_EQ(bar.progressBar()->frame().width(), 150);
}

TEST(ValueControlsTest, RenderTheirColours) {
    ui::Window window;
    window.setBackgroundColor(ui::Color::whiteColor());
    const ui::Color red(1, 0, 0);
    const ui::Color blue(0, 0, 1);
    auto* toggle = new ui::Switch(QRectF(20, 20, 0, 0));
    toggle->setOnTintColor(red);
    toggle->setOn(true);
    auto* bar = new ui::ProgressView(QRectF(20, 80, 300, 4));
    bar->setProgressTintColor(blue);
    bar->setProgress(0.5f);
    auto* segments = new ui::SegmentedControl({"First", "Second"});
    segments->setFrame(QRectF(QPointF(20, 120), segments->intrinsicContentSize()));
    segments->setTintColor(blue);
    segments->setSelectedSegmentIndex(1);
    // The list's type is spelled out because the three pointers have different types, from which
    // no common element type could be deduced.
    for (ui::View* view : std::initializer_list<ui::View*>{toggle, bar, segments})
        window.addSubview(view);
    window.makeKeyAndVisible();
    const QImage image = window.snapshot();

    // With the switch on, the thumb is at the right, so this point near the left edge shows the
    // track's tint.
    EXPECT_EQ(pixelAt(image, toggle, QPointF(8, 15)), red.toQColor());
    EXPECT_EQ(pixelAt(image, toggle->thumbView(), QPointF(13, 13)), QColor(Qt::white));
    // Half of 300 is filled, up to x = 150: 100 lies inside the filled part and 200 beyond it.
    EXPECT_EQ(pixelAt(image, bar, QPointF(100, 2)), blue.toQColor());
    EXPECT_NE(pixelAt(image, bar, QPointF(200, 2)), blue.toQColor());
    const QRectF second = segments->segmentRect(1);
    // Sampled close to the segment's corner to read its fill rather than its title. The unselected
    // segment, sampled likewise, shows white.
    EXPECT_EQ(pixelAt(image, segments, second.topLeft() + QPointF(3, 4)), blue.toQColor());
    const QRectF first = segments->segmentRect(0);
    EXPECT_EQ(pixelAt(image, segments, first.topLeft() + QPointF(6, 4)), QColor(Qt::white));
}
