// The in-app notification pill in a real key window: where it sits, how each ending calls the
// handlers (and that the end of the display time calls cancel after a tap too), swipes by
// direction, showing without a key window, and a render.
#include "AlertTestSupport.h"

#include "Views/InAppNotificationView.h"

#include "platform/ui/Application.h"

#include "tests/support/PointerDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using ferrolin::InAppNotificationView;

namespace {

// Both handlers append to `calls`, so a test can check which ran, how often and in what order.
class InAppNotificationTest : public ::testing::Test {
protected:
    // show() needs a key window to appear in, as the test without one demonstrates.
    InAppNotificationTest() { window.makeKeyAndVisible(); }

    std::unique_ptr<InAppNotificationView> makeView() {
        auto view = std::make_unique<InAppNotificationView>(
            "Tap to view new content.", [this] { calls.push_back("action"); },
            [this] { calls.push_back("cancel"); });
        // The display time then becomes a held task that a test ends with runAll, instead of a
        // real wait.
        view->setScheduler(held.scheduler());
        return view;
    }

    void tapAt(const QPointF& point) {
        testsupport::sendPointer(window, QEvent::MouseButtonPress, point);
        testsupport::sendPointer(window, QEvent::MouseButtonRelease, point);
    }

    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    ui::Window window;
    std::vector<QString> calls;
};

TEST_F(InAppNotificationTest, SitsBelowTheStatusBarAsAnInsetPill) {
    auto view = makeView();
    // This desktop's status bar has no height.
    EXPECT_EQ(view->frame(), QRectF(0, 60, 375, 40));
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->superview(), nullptr);
    view->layoutIfNeeded();
    // The width is 375 - 2 x 10 = 355, and the radius of 20 is half the height of 40, which makes
    // the ends round.
    EXPECT_EQ(view->label()->frame(), QRectF(10, 0, 355, 40));
    EXPECT_EQ(view->label()->cornerRadius(), 20);
}

TEST_F(InAppNotificationTest, EndingsCallTheirHandlers) {
    struct Case {
        const char* name;
        std::function<void(InAppNotificationView&)> end;
        // What the fixture's `calls` must hold once the display time has ended too. A tap gives
        // "action" at once and "cancel" when the held task runs; a swipe gives "cancel" twice for
        // the same reason.
        std::vector<QString> calls;
    };
    const std::vector<Case> cases = {
        {"left alone", [this](InAppNotificationView&) { held.runAll(); }, {"cancel"}},
        {"tapped",
         [this](InAppNotificationView&) { tapAt(QPointF(187, 80)); },
         {"action", "cancel"}},
        {"swiped left",
         [this](InAppNotificationView&) {
             testsupport::drag(window, {250, 80}, {100, 80}, testsupport::DragEnd::Flick);
         },
         {"cancel", "cancel"}},
        {"swiped right",
         [this](InAppNotificationView&) {
             testsupport::drag(window, {100, 80}, {250, 80}, testsupport::DragEnd::Flick);
         },
         {"cancel", "cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The cases share one fixture, so leftovers from the case before would spoil the delays
        // check, which expects a single task of 8.0, and the final list.
        held.tasks.clear();
        auto view = makeView();
        view->show();
        alerttest::settle();
        EXPECT_TRUE(view->animating());
        EXPECT_EQ(view->alpha(), 1);
        EXPECT_EQ(held.delays(), std::vector<double>{8.0});
        c.end(*view);
        alerttest::settle();
        EXPECT_FALSE(view->animating());
        EXPECT_EQ(view->superview(), nullptr);
        // The display time still ends after a tap or a swipe.
        held.runAll();
        alerttest::settle();
        // In the first case the held work already ran inside `end`, so the later runAll must not
        // have added a second "cancel".
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(InAppNotificationTest, UpAndDownSwipesDoNothing) {
    auto view = makeView();
    view->show();
    alerttest::settle();
    // Both drags start inside the pill, which spans y 60 to 100, so it is their direction and not
    // a miss that leaves them without effect.
    testsupport::drag(window, {187, 90}, {187, 20}, testsupport::DragEnd::Flick);
    testsupport::drag(window, {187, 65}, {187, 160}, testsupport::DragEnd::Flick);
    alerttest::settle();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(view->animating());
}

TEST_F(InAppNotificationTest, ShowsOnceAtATime) {
    auto view = makeView();
    view->show();
    view->show();
    alerttest::settle();
    // One held task means one display time, so the second show() must not have queued another
    // "cancel".
    EXPECT_EQ(held.tasks.size(), 1u);
}

TEST(InAppNotificationWithoutKeyWindowTest, ShowsNothingAndStaysReusable) {
    alerttest::ImmediateAnimations immediate;
    alerttest::HeldWork held;
    // This is a plain TEST because the fixture would make a window key. A key window left over
    // from another test would void the check, so the test stops here in that case.
    ASSERT_EQ(ui::Application::shared().keyWindow(), nullptr);
    InAppNotificationView view("New content", [] {});
    view.setScheduler(held.scheduler());
    view.show();
    alerttest::settle();
    EXPECT_FALSE(view.animating());
    EXPECT_EQ(view.superview(), nullptr);

    // Declared after the view, so the window is destroyed first, which is why the view is taken
    // out of it at the end.
    ui::Window window;
    window.makeKeyAndVisible();
    view.show();
    alerttest::settle();
    EXPECT_TRUE(view.animating());
    EXPECT_EQ(view.superview(), &window);
    view.removeFromSuperview(); // the test keeps the view; the window must not delete it
}

TEST_F(InAppNotificationTest, Renders) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto view = makeView();
    view->show();
    alerttest::settle();
    window.layoutIfNeeded();
    const QImage image = alerttest::renderToPng(*view, QDir(folder.path()), "notification.png");
    EXPECT_EQ(image.size(), QSize(375, 40));
    EXPECT_GT(alerttest::pixelsUnlikeCorner(image), 500);
}

} // namespace
