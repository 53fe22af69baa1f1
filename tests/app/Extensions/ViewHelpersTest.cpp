// The shared view animations and view helpers: end states and completions of the animations,
// the first responder of a tree, removal of subviews and the drop shadow's shape.
#include "Extensions/LayerZR.h"
#include "Extensions/ViewZR.h"
#include "Extensions/ZRAnimations.h"

#include "platform/ui/Animation.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Makes animations finish without their running time, so the tests can check end states. The
// switch is global to the toolkit, hence the reset in TearDown: left on, it would change tests
// that run afterwards.
class ViewHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { ui::setAnimationsCompleteImmediately(true); }
    void TearDown() override { ui::setAnimationsCompleteImmediately(false); }
};

} // namespace

TEST_F(ViewHelpersTest, AnimationsEndInTheirFinalStateAndComplete) {
    ui::View view(QRectF(0, 0, 100, 40));
    int completions = 0;

    // Starting from a shifted view makes the identity check below meaningful; an untouched view
    // would pass it even if pulse never set the transform.
    view.setTransform(QTransform::fromTranslate(5, 5));
    ZRAnimations::pulse(&view, 0.15, 1.6, 0.15, [&] { ++completions; });
    // Completions are awaited because nothing here relies on them running inside the call. The
    // running count also shows that each animation completes in its turn.
    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    EXPECT_TRUE(view.transform().isIdentity());

    const ui::Color initial = ui::Color::rgb255(10, 20, 30);
    ZRAnimations::select(&view, 0.3, initial, ui::Color::black(), [&] { ++completions; });
    ASSERT_TRUE(waitFor([&] { return completions == 2; }));
    // The selected colour is only passed through; the view ends on the initial one.
    EXPECT_EQ(view.backgroundColor(), initial);

    ZRAnimations::unHide(&view);
    EXPECT_EQ(view.alpha(), 1.0);

    // Shown at once, held for the whole wait (counted from the call), then hidden and completed.
    std::vector<std::pair<double, std::function<void()>>> waits;
    // The last argument replaces the timer. It stores the requested delay and the task, so the
    // test decides when the 4 seconds are over and needn't wait for them.
    ZRAnimations::showAndHide(
        &view, 0.3, 4.0, [&] { ++completions; },
        [&](double seconds, std::function<void()> task) {
            waits.emplace_back(seconds, std::move(task));
        });
    EXPECT_EQ(view.alpha(), 1.0);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits.front().first, 4.0);
    // Gives queued work a chance to run first. The view must still be visible afterwards, and the
    // count must still be the 2 from the earlier animations.
    testsupport::settle();
    EXPECT_EQ(view.alpha(), 1.0);
    EXPECT_EQ(completions, 2);
    // Running the stored task ends the wait: the view is hidden and the third completion arrives.
    waits.front().second();
    ASSERT_TRUE(waitFor([&] { return completions == 3; }));
    EXPECT_EQ(view.alpha(), 0.0);
}

TEST_F(ViewHelpersTest, ShowAndHideCompletesAlsoWhenTheViewIsGone) {
    auto* view = new ui::View(QRectF(0, 0, 100, 40));
    bool completed = false;
    // No timer is passed in here, so the wait of 0.05 seconds really runs, and the view is deleted
    // during it. The callback must still come, and the pending task must not touch the deleted
    // view.
    ZRAnimations::showAndHide(view, 0.3, 0.05, [&] { completed = true; });
    delete view;
    EXPECT_TRUE(waitFor([&] { return completed; }));
}

TEST_F(ViewHelpersTest, FirstResponderIsFoundDepthFirst) {
    ui::Window window;
    auto* first = new ui::View();
    auto* second = new ui::View();
    auto* deep = new ui::View();
    auto* field = new ui::TextField(QRectF(0, 0, 200, 30));
    // The field sits two levels below the second child, so finding it takes a search that goes
    // past the first branch and down through the nested views.
    window.addSubview(first);
    window.addSubview(second);
    second->addSubview(deep);
    deep->addSubview(field);
    window.makeKeyAndVisible();

    EXPECT_EQ(ViewZR::firstResponder(window), nullptr);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Focus may arrive only after events are processed, so the state is awaited before the search.
    ASSERT_TRUE(waitFor([&] { return field->isFirstResponder(); }));
    EXPECT_EQ(ViewZR::firstResponder(window), field);
    // The search stays inside the view it is given: the sibling branch has no responder even
    // though the window does.
    EXPECT_EQ(ViewZR::firstResponder(*first), nullptr);
    field->resignFirstResponder();
}

TEST_F(ViewHelpersTest, RemoveAllSubviewsReleasesThem) {
    ui::View parent;
    // QPointer turns null when its object is destroyed, which lets the test see deletion as well
    // as removal. The wait below allows for a deletion that is deferred.
    QPointer<ui::View> a = new ui::View();
    QPointer<ui::View> b = new ui::View();
    parent.addSubview(a);
    parent.addSubview(b);
    ViewZR::removeAllSubviews(parent);
    EXPECT_TRUE(parent.subviews().empty());
    EXPECT_TRUE(waitFor([&] { return a.isNull() && b.isNull(); }));
}

TEST_F(ViewHelpersTest, DropShadowTakesBlurAndSpread) {
    ui::View view(QRectF(0, 0, 100, 40));
    LayerZR::addDropShadow(view, ui::Color::black(), 0.5, 0, 1, 3, 0);
    // The radius is half the blur: 3 gives 1.5. With a spread of 0 no explicit path is set.
    EXPECT_EQ(view.shadow().radius, 1.5);
    EXPECT_EQ(view.shadow().offset, QPointF(0, 1));
    EXPECT_EQ(view.shadow().opacity, 0.5);
    EXPECT_FALSE(view.shadow().path.has_value());

    LayerZR::addDropShadow(view, ui::Color::black(), 0.5, 0, 1, 3, 2);
    // A spread of 2 grows the 100 x 40 bounds by 2 on each side, so the origin moves to -2, -2 and
    // the size becomes 104 x 44.
    EXPECT_EQ(view.shadow().path, QRectF(-2, -2, 104, 44));
}
