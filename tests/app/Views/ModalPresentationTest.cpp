// The card presentation over its dimming layer, the tab cross-fade and the navigation bar that
// lets touches through, driven through real controllers in an offscreen window.
#include "Views/CrossfadeAnimationController.h"
#include "Views/ModalTransitionDelegate.h"
#include "Views/PassthroughNavigationBar.h"

#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/Settle.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A window with a root controller and a card ready to be presented. The delegate is held here too,
// so it lives as long as the card that uses it.
struct Screen {
    ui::Window window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::ViewController> card = std::make_shared<ui::ViewController>();
    std::shared_ptr<ModalTransitionDelegate> delegate;

    explicit Screen(std::optional<double> height)
        : delegate(std::make_shared<ModalTransitionDelegate>(height)) {
        // The root is installed and the window made visible before a test presents anything. The
        // custom style is what makes the presentation go through the transitioning delegate.
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        card->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
        card->setTransitioningDelegate(delegate);
    }
    /// The dimming view: the view under the card in the presentation's container.
    ui::View* dimmingView() {
        ui::View* container = card->view()->superview();
        // At least two subviews are required, because with only one the front view would be the
        // card itself. The result is null when the card is not in a container.
        return container && container->subviews().size() >= 2 ? container->subviews().front()
                                                              : nullptr;
    }
};

class ModalPresentationTest : public ::testing::Test {
protected:
    // Done here and not at the end of each test, so that the setting is also restored when an
    // ASSERT leaves a test early.
    void TearDown() override { ui::setAnimationsCompleteImmediately(false); }
};

} // namespace

TEST_F(ModalPresentationTest, PresentsACardOverTheDimmingViewAndRemovesBothOnDismissal) {
    ui::setAnimationsCompleteImmediately(true);
    struct Case {
        std::optional<double> height;
        QRectF frame;
    };
    // Without a height the card is 210 high; a given height of 183 is used as it stands. Place and
    // width are the same in both cases: 30 from each side of a window 375 wide leaves 315.
    for (const Case& test :
         {Case{std::nullopt, QRectF(30, 90, 315, 210)}, Case{183.0, QRectF(30, 90, 315, 183)}}) {
        Screen screen(test.height);
        bool presented = false;
        screen.root->present(screen.card, true, [&] { presented = true; });
        ASSERT_TRUE(waitFor([&] { return presented; }));

        EXPECT_EQ(screen.card->view()->frame(), test.frame);
        // A QPointer turns null when its object is destroyed, so the check after the dismissal
        // shows that the dimming view was deleted, not merely taken out of the container.
        QPointer<ui::View> dimming = screen.dimmingView();
        ASSERT_TRUE(dimming);
        EXPECT_EQ(dimming->frame(), screen.window.bounds());
        EXPECT_EQ(dimming->backgroundColor(), ui::Color::white(0.1, 0.5));
        EXPECT_EQ(dimming->alpha(), 1.0);

        bool dismissed = false;
        screen.card->dismiss(true, [&] { dismissed = true; });
        // The container is only cleared once the transition has ended, so the test waits for the
        // completion before looking at the views.
        ASSERT_TRUE(waitFor([&] { return dismissed; }));
        EXPECT_EQ(screen.card->view()->superview(), nullptr);
        EXPECT_TRUE(dimming.isNull());
        EXPECT_EQ(screen.root->presentedViewController(), nullptr);
    }
}

TEST_F(ModalPresentationTest, InterruptedTransitionsKeepTheDimmingViewOnlyWhileTheCardStays) {
    // A presentation that does not complete takes the dimming view away with it.
    {
        Screen screen(183.0);
        // Animations run at normal speed here, so the presentation is still under way when the
        // next lines look at it and cut it short.
        screen.root->present(screen.card, true);
        // The card sets out one container height above its place.
        EXPECT_EQ(screen.card->view()->geometry().top(), 90 - 667);
        QPointer<ui::View> dimming = screen.dimmingView();
        ASSERT_TRUE(dimming);
        // Removing the card's animations ends them unfinished, which makes the transition report
        // that it did not complete.
        screen.card->view()->removeAllAnimations();
        ASSERT_TRUE(waitFor([&] { return !screen.root->presentedViewController(); }));
        EXPECT_TRUE(dimming.isNull() || dimming->superview() == nullptr);
    }
    // A dismissal that does not complete leaves the card and its dimming view in place.
    {
        Screen screen(183.0);
        // The presentation must finish, so animations are made immediate for it. They are switched
        // back before the dismissal, which has to be caught while it is still running.
        ui::setAnimationsCompleteImmediately(true);
        bool presented = false;
        screen.root->present(screen.card, true, [&] { presented = true; });
        ASSERT_TRUE(waitFor([&] { return presented; }));
        ui::setAnimationsCompleteImmediately(false);

        bool dismissed = false;
        screen.card->dismiss(true, [&] { dismissed = true; });
        screen.card->view()->removeAllAnimations();
        ASSERT_TRUE(waitFor([&] { return !screen.card->isBeingDismissed(); }));
        // Lets pending work run first; otherwise a completion that arrives late would be missed by
        // the check that dismissed is still false.
        testsupport::settle();
        EXPECT_FALSE(dismissed);
        EXPECT_EQ(screen.root->presentedViewController(), screen.card.get());
        ui::View* dimming = screen.dimmingView();
        ASSERT_NE(dimming, nullptr);
        // Card and dimming view must still share one container, so the card is not left without
        // its backdrop.
        EXPECT_EQ(dimming->superview(), screen.card->view()->superview());
    }
}

TEST_F(ModalPresentationTest, CrossfadeAlwaysCompletesAndNeedsBothControllers) {
    ui::View container(QRectF(0, 0, 375, 667));
    auto leaving = std::make_shared<ui::ViewController>();
    auto arriving = std::make_shared<ui::ViewController>();
    container.addSubview(leaving->view());
    CrossfadeAnimationController crossfade;
    EXPECT_EQ(crossfade.duration(), 0.15);

    // Cut short, the fade still reports a finished switch.
    std::optional<bool> finished;
    // The context is built by hand, without a presenting controller, so the value that the
    // animation reports at its end can be read directly. It stays unset until then, which tells
    // "not reported" from "reported false".
    ui::TransitionContext context(&container, leaving.get(), arriving.get(), true, {},
                                  [&](bool value) { finished = value; });
    crossfade.animateTransition(context);
    EXPECT_EQ(arriving->view()->superview(), &container);
    // Interrupts the fade in the same way as the card transitions above, but here the expected
    // report is true and both views must stand at their final alpha.
    arriving->view()->removeAllAnimations();
    ASSERT_TRUE(waitFor([&] { return finished.has_value(); }));
    EXPECT_TRUE(*finished);
    EXPECT_EQ(leaving->view()->alpha(), 0.0);
    EXPECT_EQ(arriving->view()->alpha(), 1.0);

    // Without a destination there is nothing to fade and the switch never completes.
    bool completed = false;
    ui::TransitionContext missing(&container, leaving.get(), nullptr, true, {},
                                  [&](bool) { completed = true; });
    // Time is held so that the test can move it on itself. A completion that was merely delayed
    // would then have its chance to run before the check.
    testsupport::HeldTime time;
    crossfade.animateTransition(missing);
    time.advance(300);
    EXPECT_FALSE(completed);
}

TEST_F(ModalPresentationTest, PassthroughBarHandsTouchesOnListedViewsToThem) {
    ui::Window window;
    // The controller takes a function that makes its bar, which is how the passthrough bar gets
    // in, and why the cast of navigationBar() further down is valid.
    auto navigation = std::make_shared<ui::NavigationController>(
        std::make_shared<ui::ViewController>(), [] { return new PassthroughNavigationBar(); });
    window.setRootViewController(navigation);
    auto* underBar = new ui::View(QRectF(200, 10, 100, 30)); // behind the bar
    // Index 0 puts the view behind the navigation controller's view, so without passthrough the
    // bar gets the touch.
    window.insertSubview(underBar, 0);
    window.makeKeyAndVisible();
    window.layoutIfNeeded();
    auto* bar = static_cast<PassthroughNavigationBar*>(navigation->navigationBar());
    // This point is the centre of underBar, which spans 200 to 300 across and 10 to 40 down. The
    // other point is at the same height but left of it, so it meets the bar alone.
    const QPointF onView = QPointF(250, 25);
    const QPointF elsewhereOnBar = QPointF(100, 25);

    // Shows the starting state: the touch ends at the bar or at a view inside it. Otherwise the
    // later hit on underBar would prove nothing about the list.
    ASSERT_TRUE(bar->isAncestorOf(window.hitTest(onView)) || window.hitTest(onView) == bar);
    bar->setPassthroughViews({underBar});
    EXPECT_EQ(window.hitTest(onView), underBar);
    const ui::View* other = window.hitTest(elsewhereOnBar);
    EXPECT_TRUE(other == bar || bar->isAncestorOf(other));
    // An empty list must undo the passthrough, so the bar may not keep views from an earlier call.
    bar->setPassthroughViews({});
    EXPECT_NE(window.hitTest(onView), underBar);
}
