// The gradient view, carousel, refresh control, bouncing image, drawn cross and the
// short-list loading look.
#include "Views/BouncyImageView.h"
#include "Views/Carousel/CarouselView.h"
#include "Views/GradientView.h"
#include "Views/ShortListLoadableSection.h"
#include "Views/ZRPathImages.h"
#include "Views/ZRRefreshControl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/FrameClock.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/HeldWork.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using foundation::RunLoop;

// Colours and locations are paired by index, so update takes both at once and drops the whole call
// when their counts differ. The points are fractions of the view: from (0.5, 0) to (0.5, 1) runs
// straight down the middle.
TEST(GradientViewTest, ColoursAndLocationsChangeOnlyTogether) {
    GradientView view(QRectF(0, 0, 20, 100));
    EXPECT_EQ(view.backgroundColor(), ui::Color::clear());
    EXPECT_EQ(view.startPoint(), QPointF(0.5, 0));
    EXPECT_EQ(view.endPoint(), QPointF(0.5, 1));

    const std::vector<ui::Color> redToBlue = {ui::Color(1, 0, 0), ui::Color(0, 0, 1)};
    view.update(redToBlue, {0.0, 1.0});
    view.update(redToBlue, {0.0, 0.5, 1.0}); // different lengths: ignored
    EXPECT_EQ(view.colors(), redToBlue);
    EXPECT_EQ(view.locations(), (std::vector<double>{0.0, 1.0}));

    // Samples one pixel in from each end, where the colours are already slightly mixed. At 1.5 of
    // 100 points red is about 251 of 255, hence the bounds of 240 and 15 instead of exact colours.
    const QImage drawn = view.grab().toImage();
    const QColor top = drawn.pixelColor(10, 1), bottom = drawn.pixelColor(10, drawn.height() - 2);
    EXPECT_GT(top.red(), 240);
    EXPECT_LT(top.blue(), 15);
    EXPECT_GT(bottom.blue(), 240);
    EXPECT_LT(bottom.red(), 15);

    // Two empty lists have equal lengths and are therefore accepted. That leaves colours present
    // but empty, which is not the same as after removeGradient, where both are absent.
    view.update({}, {});
    EXPECT_EQ(view.colors(), std::vector<ui::Color>());
    EXPECT_EQ(view.locations(), std::vector<double>());
    view.updateLocation(QPointF(0, 0.5), QPointF(1, 0.5));
    EXPECT_EQ(view.endPoint(), QPointF(1, 0.5));
    view.removeGradient();
    EXPECT_FALSE(view.colors());
    EXPECT_FALSE(view.locations());
}

// The number tells the cards apart in what the recorder collects.
struct Item : CarouselCellViewModel {
    explicit Item(int number) : number(number) {}
    int number;
};

struct SelectionRecorder : CarouselViewDelegate {
    void didSelect(const std::shared_ptr<CarouselCellViewModel>& item,
                   CarouselView* carousel) override {
        // The static cast holds because this test puts nothing but Item objects in the carousel. A
        // recorder used with other cell models would need a checked cast.
        selected.push_back(std::static_pointer_cast<Item>(item)->number);
        from = carousel;
    }
    std::vector<int> selected;
    CarouselView* from = nullptr;
};

TEST(CarouselViewTest, ATappedItemGoesToTheDelegateUnlessThereAreNoItems) {
    const auto layout = CarouselView::defaultLayout();
    EXPECT_EQ(layout->scrollDirection(), ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    EXPECT_EQ(layout->itemSize(), QSizeF(130, 150));
    EXPECT_EQ(layout->sectionInset(), (ui::EdgeInsets{0, 10, 0, 10}));
    EXPECT_EQ(layout->minimumLineSpacing(), 5);
    EXPECT_NE(CarouselView::defaultLayout(), layout) << "a new layout on every read";

    ui::Window window;
    auto delegate = std::make_shared<SelectionRecorder>();
    auto* carousel = new CarouselView(std::make_shared<CarouselViewModel>(), delegate, layout);
    carousel->setFrame(QRectF(0, 100, 375, 150));
    window.addSubview(carousel);
    window.layoutIfNeeded();
    EXPECT_TRUE(carousel->collectionView()->alwaysBounceHorizontal());
    EXPECT_EQ(carousel->collectionView()->frame(), QRectF(0, 0, 375, 150));
    // Calls the selection handler directly, since with no cells there is nothing to tap. The index
    // is out of range for the empty model, and the carousel has to return before it looks the item
    // up.
    carousel->didSelectItemAt(ui::IndexPath{0, 0});
    EXPECT_TRUE(delegate->selected.empty()) << "no items";

    carousel->setViewModel(
        std::make_shared<CarouselViewModel>(std::vector<std::shared_ptr<CarouselCellViewModel>>{
            std::make_shared<Item>(7), std::make_shared<Item>(8)}));
    // Cells for the new model exist only after a layout. Both fit: 10 + 130 + 5 + 130 ends at 275,
    // within the width of 375.
    window.layoutIfNeeded();
    ASSERT_EQ(carousel->collectionView()->visibleCells().size(), 2u);
    // The second card: 10 points of inset, 130 of the first card and 5 of spacing.
    const QPointF onSecond = carousel->convertTo(QPointF(10 + 130 + 5 + 20, 75), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, onSecond, onSecond, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    // On release the last argument but one is NoButton, as it lists the buttons still held down,
    // and Qt counts the released one as up by then.
    QMouseEvent release(QEvent::MouseButtonRelease, onSecond, onSecond, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
    EXPECT_EQ(delegate->selected, std::vector<int>{8});
    EXPECT_EQ(delegate->from, carousel);
}

TEST(ZRRefreshControlTest, APullRefreshesAndAnUnendedRefreshEndsAfterFiveSeconds) {
    int refreshes = 0;
    // Collects the delayed work instead of waiting for it, so the five-second limit can be checked
    // by its delay and then run on demand.
    testsupport::HeldWork held;
    ZRRefreshControl control([&] { ++refreshes; }, held.scheduler());
    EXPECT_EQ(control.attributedTitle().string(), QStringLiteral("Finding New Items"));
    const ui::AttributedString shown = control.attributedTitle();
    ASSERT_EQ(shown.runs().size(), 1u);
    const ui::TextAttributes title = shown.runs().front().attributes;
    EXPECT_EQ(title.font, ui::Font::system(14));
    EXPECT_EQ(title.foregroundColor, ui::Color::white(0.5));

    control.beginRefreshing();
    // beginRefreshing only puts the control in its refreshing state here. It is the ValueChanged
    // event that calls the handler and schedules the end.
    control.sendActions(ui::ControlEvent::ValueChanged); // the member's pull
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(held.delays(), std::vector<double>{5.0}) << "its owner has 5 seconds";
    EXPECT_TRUE(control.isRefreshing());
    // Stands in for the five seconds passing. The test never ends the refresh itself, so it is the
    // scheduled work that stops it.
    held.runAll();
    EXPECT_FALSE(control.isRefreshing());
}

TEST(BouncyImageViewTest, BouncesDownAndStopsWhereItBegan) {
    // Has to exist before the bounce starts, so that the animation runs on the test's time and not
    // on the real clock.
    testsupport::HeldTime time;
    ui::Window window;
    auto* view = new BouncyImageView(ui::Image(), QRectF(50, 200, 20, 20));
    window.addSubview(view);
    view->startBouncing();
    EXPECT_EQ(view->startingPos(), QPointF(50, 200));
    // The frame takes the end value of the step as soon as the animation starts; no time has been
    // advanced yet.
    EXPECT_EQ(view->frame().topLeft(), QPointF(50, 210)) << "10 points lower";
    view->stopBouncing();
    EXPECT_EQ(view->frame(), QRectF(50, 200, 20, 20));
    // Lets the step that was under way run out. If its end started another step, the frame would
    // have moved again.
    time.advance(1200);
    EXPECT_EQ(view->frame(), QRectF(50, 200, 20, 20)) << "the cycle ended";

    // From the origin (0, 0) stopping leaves the view where the bounce took it.
    auto* corner = new BouncyImageView(ui::Image(), QRectF(0, 0, 20, 20));
    window.addSubview(corner);
    corner->startBouncing();
    corner->stopBouncing();
    EXPECT_EQ(corner->frame().topLeft(), QPointF(0, 10));
}

TEST(BouncyImageViewTest, AStepThatEndedJustBeforeAStopNeitherGoesOnNorTakesTheImageBack) {
    // A new layout stops the bounce and moves the image while the first step's end is queued.
    testsupport::HeldTime time;
    ui::Window window;
    auto* view = new BouncyImageView(ui::Image(), QRectF(50, 200, 20, 20));
    window.addSubview(view);
    view->startBouncing();
    // Moves the frames on without running the main queue, which advancing the held time could do.
    // This creates the gap between a step's end and its completion that the test is about.
    ui::FrameClock::advance(1000); // the step ends; its completion waits in the main queue
    view->stopBouncing();
    view->setFrame(QRectF(150, 500, 20, 20));
    // Runs the waiting completion now, after the stop and the new frame. It has to notice that its
    // bounce is over: going on would move the image, and going back would put it at the old (50,
    // 200).
    ASSERT_TRUE(waitForQueuedCalls());
    time.advance(2500);
    EXPECT_EQ(view->frame(), QRectF(150, 500, 20, 20));

    view->startBouncing();
    EXPECT_EQ(view->startingPos(), QPointF(150, 500)) << "bounces from where it is now";
    // One step down and the return: the image sits at y 510 during the step, and the step's
    // completion puts it back at 500.
    time.advance(1000);
    // The step's completion is a zero-time timer, which may come after other queued calls.
    EXPECT_TRUE(waitFor([&] { return view->frame().topLeft() == QPointF(150, 500); }))
        << "and back there";
}

// The arguments after the corner are the cross's side, its inset and the image's side. For
// topRight the left edge is 30 - 2 - 10 = 18 and the right edge 28. Both `none` and an absent
// offset fall back to topRight.
TEST(ZRPathImagesTest, TheCrossSitsInTheCornerItsOffsetNames) {
    using Offset = ZRPathImages::offsetTo;
    // Cross side 10, inset 2, side 30.
    const std::pair<std::optional<Offset>, ZRPathImages::Mark> cases[] = {
        {Offset::topLeft, {2, 2, 12, 12}},       {Offset::topRight, {18, 2, 28, 12}},
        {Offset::bottomRight, {18, 18, 28, 28}}, {Offset::bottomLeft, {2, 18, 12, 28}},
        {Offset::none, {18, 2, 28, 12}},         {std::nullopt, {18, 2, 28, 12}},
    };
    for (const auto& [offset, expected] : cases) {
        const ZRPathImages::Mark mark = ZRPathImages::markOf(offset, 10, 2, 30);
        EXPECT_EQ(std::tie(mark.x0, mark.y0, mark.x1, mark.y1),
                  std::tie(expected.x0, expected.y0, expected.x1, expected.y1));
    }

    // There is no separate rule for centring. With 5 + 20 + 5 = 30 the cross fills the space
    // between the insets, so the top right corner is also the middle.
    const ZRPathImages::Mark centred = ZRPathImages::markOf(std::nullopt, 20, 5, 30);
    EXPECT_EQ(std::tie(centred.x0, centred.y0, centred.x1, centred.y1),
              std::make_tuple(5.0, 5.0, 25.0, 25.0));
    const ui::Image image = ZRPathImages::crossInCircle(30, 5);
    EXPECT_EQ(image.size(), QSizeF(30, 30));
    const QImage pixels = image.toQImage();
    // Takes points and multiplies by the image's scale, so the checks below hold on any pixel
    // density.
    const auto at = [&](double x, double y) {
        return pixels.pixelColor(int(x * image.scale()), int(y * image.scale()));
    };
    // The corner is about 21 points from the centre at (15, 15), outside the radius of 15. The
    // next point is 12.5 from it, so inside the circle, but left of the cross, which begins 5
    // points in.
    EXPECT_EQ(at(0.2, 0.2).alpha(), 0) << "outside the circle";
    EXPECT_EQ(at(2.5, 15), QColor(Qt::white)) << "inside the circle, off the cross";
    const QColor crossing = at(15, 15);
    EXPECT_EQ(crossing.red(), crossing.blue());
    EXPECT_LT(crossing.red(), 200) << "the grey cross crosses in the middle";
}

// The least a view needs to take on the loading behaviour: it supplies its shimmering view through
// loadingStateView(), and the showing and hiding come from ShortListLoadableSection. The accessor
// must return the same view each time, so that hiding stops the shimmer that showing began.
class LoadingSection : public ui::View, public ShortListLoadableSection {
public:
    LoadingSection() : placeholder(new ui::ShimmeringView()) { addSubview(placeholder); }
    ui::ShimmeringView* loadingStateView() const override { return placeholder; }
    ui::ShimmeringView* placeholder;
};

TEST(ShortListLoadableSectionTest, ShowsTheShimmerFullyAndDimsItAfterwards) {
    LoadingSection section;
    section.showLoadingState();
    EXPECT_TRUE(section.placeholder->isShimmering());
    EXPECT_EQ(section.placeholder->alpha(), 1.0);
    // Hiding stops the shimmer and dims the view but doesn't remove it. Taking it out of the
    // layout is left to the section, and the next showLoadingState has to bring the alpha back to
    // 1.
    section.hideLoadingState();
    EXPECT_FALSE(section.placeholder->isShimmering());
    EXPECT_EQ(section.placeholder->alpha(), 0.25);
}

} // namespace
