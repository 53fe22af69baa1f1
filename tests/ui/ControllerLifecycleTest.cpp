// Push, pop, tab switch, presentation and dismissal call the appearance methods in the
// platform's order, and end quietly when their container goes first.
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/Settle.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// Both controllers write into one shared log as "name.event", so the vector shows how the calls of
// two screens interleave. The animated flag is not recorded, so the expected lists say nothing
// about it.
class LoggingController : public ui::ViewController {
public:
    LoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void viewDidLoad() override { log_.push_back(name_ + ".didLoad"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

private:
    std::string name_;
    // Held by reference, so the log must outlive the controllers that write to it.
    Log& log_;
};

// Members are destroyed in reverse order: the containers go first, then the screens and the
// window, and the log last, so a call made during teardown still has somewhere to write.
struct Fixture {
    // Must stay ahead of `a` and `b`, whose initialisers below take a reference to it.
    Log log;
    ui::Window window;
    std::shared_ptr<LoggingController> a = std::make_shared<LoggingController>("A", log);
    std::shared_ptr<LoggingController> b = std::make_shared<LoggingController>("B", log);
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<ui::TabBarController> tabs;
    // Set by a case's action, or by a callback it installs, and polled by settle().
    bool done = false;
};

// The log is cleared between the two steps, so `expected` lists only what `action` causes.
struct Case {
    const char* name;
    std::function<void(Fixture&)> setUp;  // builds the screen in the shown window
    std::function<void(Fixture&)> action; // sets `done` when finished
    Log expected;
};

// A failed ASSERT returns from this helper alone, so the caller still goes on to compare the log.
// The second settle lets calls that follow `done` reach the log before that comparison.
void settle(Fixture& fixture) {
    ASSERT_TRUE(waitFor([&] { return fixture.done; }));
    testsupport::settle();
}

} // namespace

class ControllerLifecycleTest : public ::testing::TestWithParam<Case> {
protected:
    // The switch is global, so TearDown puts it back; tests that need a transition still under way
    // would otherwise find it already finished.
    void SetUp() override { ui::setAnimationsCompleteImmediately(true); }
    void TearDown() override { ui::setAnimationsCompleteImmediately(false); }
};

// The window is visible before the set-up runs, so a root installed there comes on screen, and
// settling lets that finish before the measured action starts.
TEST_P(ControllerLifecycleTest, CallsAppearanceMethodsInOrder) {
    const Case& test = GetParam();
    Fixture fixture;
    fixture.window.makeKeyAndVisible();
    test.setUp(fixture);
    testsupport::settle();
    // Drops what the set-up logged. In the push case this is A loading and appearing, which the
    // expected list leaves out.
    fixture.log.clear();
    test.action(fixture);
    settle(fixture);
    // Compares the whole vector, so an extra, repeated or misplaced call fails as well as a
    // lacking one.
    EXPECT_EQ(fixture.log, test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, ControllerLifecycleTest,
    ::testing::Values(
        Case{"push",
             [](Fixture& f) {
                 f.navigation = std::make_shared<ui::NavigationController>(f.a);
                 f.window.setRootViewController(f.navigation);
             },
             [](Fixture& f) {
                 // Installed in the action rather than the set-up, so that showing A first cannot
                 // set `done` early.
                 f.navigation->onDidShow = [&f](ui::ViewController*, bool) { f.done = true; };
                 f.navigation->pushViewController(f.b, true);
             },
             {"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}},
        Case{"pop",
             [](Fixture& f) {
                 f.navigation = std::make_shared<ui::NavigationController>(f.a);
                 // Pushed before the navigation controller becomes the root, so B covers A from
                 // the start. With these two steps swapped, A would load during the set-up and
                 // A.didLoad would be cleared from the log.
                 f.navigation->pushViewController(f.b, false);
                 f.window.setRootViewController(f.navigation);
             },
             [](Fixture& f) {
                 f.navigation->onDidShow = [&f](ui::ViewController*, bool) { f.done = true; };
                 f.navigation->popViewController(true);
             },
             // A was never on screen, so its view loads only now.
             {"A.didLoad", "B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}},
        Case{"tab switch",
             [](Fixture& f) {
                 f.tabs = std::make_shared<ui::TabBarController>();
                 f.tabs->setViewControllers({f.a, f.b});
                 f.window.setRootViewController(f.tabs);
             },
             [](Fixture& f) {
                 // The argument is an index into {A, B}, so 1 selects B.
                 f.tabs->tabTapped(1);
                 // No completion callback is used here, so `done` is set at once and the settle
                 // after the wait is what gives the remaining calls time to arrive.
                 f.done = true;
             },
             {"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}},
        Case{"present full screen",
             [](Fixture& f) { f.window.setRootViewController(f.a); },
             [](Fixture& f) { f.a->present(f.b, true, [&f] { f.done = true; }); },
             {"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"}},
        Case{"present over full screen",
             [](Fixture& f) { f.window.setRootViewController(f.a); },
             [](Fixture& f) {
                 // Has to be set before presenting. This style leaves A visible underneath, so A
                 // gets no disappearance calls, unlike in the full screen case above.
                 f.b->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
                 f.a->present(f.b, true, [&f] { f.done = true; });
             },
             {"B.didLoad", "B.willAppear", "B.didAppear"}},
        Case{"dismiss",
             [](Fixture& f) {
                 f.window.setRootViewController(f.a);
                 // Presented without animation and settled before the log is cleared, so the
                 // action covers the dismissal alone. A's view was loaded here already, hence no
                 // A.didLoad in the expected list.
                 f.a->present(f.b, false);
             },
             [](Fixture& f) { f.b->dismiss(true, [&f] { f.done = true; }); },
             {"B.willDisappear", "A.willAppear", "B.didDisappear", "A.didAppear"}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "tab
        // switch" becomes "tab_switch".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A screen pushed while its stack is still coming on screen (a tab switch under way) appears
// when the stack does.
TEST(ControllerLifecycleDuringAppearanceTest, APushWhileTheStackAppearsAppearsWithIt) {
    Fixture fixture;
    // The stack is never made a window's root here; the test drives its appearance by hand with
    // the begin and end calls.
    fixture.navigation = std::make_shared<ui::NavigationController>(fixture.a);
    fixture.navigation->view();
    // Opens an appearing, unanimated transition and leaves it open, so the push below happens in
    // the middle of it. What A logs up to this point is cleared next.
    fixture.navigation->beginAppearanceTransition(true, false);
    fixture.log.clear();
    fixture.navigation->onDidShow = [&fixture](ui::ViewController*, bool) { fixture.done = true; };
    fixture.navigation->pushViewController(fixture.b, false);
    settle(fixture);
    // Closed only once the push has reported itself shown, and before the log is read, so B's
    // whole appearance is in the comparison.
    fixture.navigation->endAppearanceTransition();
    EXPECT_EQ(fixture.log, (Log{"B.didLoad", "A.willDisappear", "B.willAppear", "A.didDisappear",
                                "B.didAppear"}));
}

// Builds the chain root, presented tabs, navigation stack, pushed screen, then asks for its top
// from one end and for its containers from the other.
TEST(ControllerChainTest, TopMostVisibleFollowsPresentationsStacksAndTabs) {
    // A plain TEST has no TearDown, so the last line resets this global switch. The checks in
    // between are EXPECTs, which do not return early; an ASSERT that failed would skip the reset.
    ui::setAnimationsCompleteImmediately(true);
    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto tabs = std::make_shared<ui::TabBarController>();
    auto first = std::make_shared<ui::ViewController>();
    auto pushed = std::make_shared<ui::ViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(first);
    // The first tab is a filler, so the stack sits at index 1 and is reached only after that tab
    // is selected below.
    tabs->setViewControllers({std::make_shared<ui::ViewController>(), navigation});
    root->present(tabs, false);
    tabs->setSelectedIndex(1);
    navigation->pushViewController(pushed, false);
    testsupport::settle();
    EXPECT_EQ(ui::ViewController::topMostVisible(root.get()), pushed.get());
    EXPECT_EQ(pushed->navigationController(), navigation.get());
    // The pushed screen is not itself a tab; the lookup has to climb through its navigation
    // controller.
    EXPECT_EQ(pushed->tabBarController(), tabs.get());
    EXPECT_EQ(tabs->presentingViewController(), root.get());

    bool called = false;
    // Set after the push has already happened, so the bar's visibility has to be worked out again
    // and laid out before it is checked.
    pushed->setHidesBottomBarWhenPushed(true);
    tabs->updateTabBarVisibility();
    tabs->view()->layoutIfNeeded();
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    // Dismissing a controller that presents nothing leaves it and never completes.
    pushed->present(std::make_shared<ui::ViewController>(), false);
    testsupport::settle();
    // Root presents the tabs, and a screen inside them now presents another. Dismissing from root
    // has to clear the whole pile and complete.
    root->dismiss(false, [&] { called = true; });
    testsupport::settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Still true from the first dismissal, so it is reset to let the second one show that its
    // completion is not called.
    called = false;
    root->dismiss(false, [&] { called = true; });
    testsupport::settle();
    EXPECT_FALSE(called);
    ui::setAnimationsCompleteImmediately(false);
}

namespace {

// Fades the arriving tab in over a few frames.
class FadeIn : public ui::AnimatedTransitioning {
public:
    double transitionDuration(const ui::TransitionContext&) const override { return 0.3; }
    // Alpha is set to 0 outside the animated block, so the fade starts from there and runs to 1.
    // The callbacks hold the view by raw pointer and the context by reference, so neither may be
    // used once it has gone.
    void animateTransition(ui::TransitionContext& context) override {
        ui::View* arriving = context.view(ui::TransitionContext::Key::To);
        arriving->setAlpha(0);
        ui::animate(
            0.3, [arriving] { arriving->setAlpha(1); },
            [&context](bool finished) { context.completeTransition(finished); });
    }
};

// Gives each tab change a FadeIn of its own, whichever tabs are involved, so a switch takes time
// and can be interrupted.
class FadingTabs : public ui::TabBarController {
public:
    std::shared_ptr<ui::AnimatedTransitioning>
    animationControllerForTransition(ui::ViewController*, ui::ViewController*) override {
        return std::make_shared<FadeIn>();
    }
};

// Carries no expected log, since each case must end in silence.
struct OwnerCase {
    const char* name;
    std::function<void(Fixture&)> setUp;  // builds the screen in the shown window
    std::function<void(Fixture&)> action; // starts an animated transition
};

// Leaves animations at their normal speed, unlike ControllerLifecycleTest, because the transition
// must still be running when its container goes.
class TransitionOutlivingItsOwnerTest : public ::testing::TestWithParam<OwnerCase> {};

} // namespace

// A transition whose container goes while it runs (a sign-out replaces the whole root while a tab
// fades in or a screen slides in) keeps none of its screens, which would outlive their views,
// and ends without reaching what went: its completion does nothing.
TEST_P(TransitionOutlivingItsOwnerTest, EndsWithoutTouchingWhatWent) {
    const OwnerCase& test = GetParam();
    Fixture fixture;
    fixture.window.makeKeyAndVisible();
    test.setUp(fixture);
    testsupport::settle();
    // Created after the set-up has settled, so only the transition under test runs on time that
    // the test moves itself.
    testsupport::HeldTime time;
    test.action(fixture);
    // Stops part way: 100 ms into a fade of 300 ms.
    time.advance(100);
    // The root is replaced and nothing else holds the screens.
    const std::weak_ptr<ui::ViewController> a = fixture.a;
    // Weak pointers watch the screens without keeping them alive.
    const std::weak_ptr<ui::ViewController> b = fixture.b;
    fixture.window.setRootViewController(std::make_shared<ui::ViewController>());
    // The fixture's own references have to go too, or the screens would live on whatever the
    // transition did.
    fixture.a.reset();
    fixture.b.reset();
    fixture.navigation.reset();
    fixture.tabs.reset();
    // Checked before time moves again, so a transition that held the screens until its end would
    // fail here.
    EXPECT_TRUE(a.expired() && b.expired()) << "the screens go with their container at once";
    // Calls made while the screens were being removed are allowed; only what comes later counts.
    fixture.log.clear();
    // Takes the held time to 600 ms, past the end of the 300 ms fade, so a completion still
    // pending would run now.
    time.advance(500);
    testsupport::settle();
    EXPECT_EQ(fixture.log, Log{});
}

// These names already use underscores, so they are passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TransitionOutlivingItsOwnerTest,
    ::testing::Values(OwnerCase{"tab_switch",
                                [](Fixture& f) {
                                    f.tabs = std::make_shared<FadingTabs>();
                                    f.tabs->setViewControllers({f.a, f.b});
                                    f.window.setRootViewController(f.tabs);
                                },
                                [](Fixture& f) { f.tabs->tabTapped(1); }},
                      OwnerCase{"push",
                                [](Fixture& f) {
                                    f.navigation = std::make_shared<ui::NavigationController>(f.a);
                                    f.window.setRootViewController(f.navigation);
                                },
                                [](Fixture& f) { f.navigation->pushViewController(f.b, true); }},
                      OwnerCase{"presentation",
                                [](Fixture& f) { f.window.setRootViewController(f.a); },
                                [](Fixture& f) { f.a->present(f.b, true); }}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });
