// The modal spinner: it covers its window with a dark mask that keeps touches from what lies
// below, stays under windows above the status bar's level + 1, and renders.
#include "AlertTestSupport.h"

#include "Views/ZRSpinner.h"

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"

#include "tests/support/Tap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using ferrolin::ZRSpinner;

namespace {

// The indicator is process-wide: each test leaves it dismissed and its views deleted.
struct DismissAtEnd {
    ~DismissAtEnd() {
        ZRSpinner::sharedInstance().dismiss();
        alerttest::settle();
    }
};

TEST(SpinnerTest, MaskTakesEveryTouchUntilDismissed) {
    DismissAtEnd dismiss;
    ui::Window window;
    auto* button = new ui::Button(QRectF(100, 300, 175, 44));
    button->setTitle("Below");
    window.addSubview(button);
    window.makeKeyAndVisible();
    int presses = 0;
    button->addAction(ui::ControlEvent::TouchUpInside, [&] { ++presses; });

    ZRSpinner::sharedInstance().show();
    ZRSpinner::sharedInstance().show(); // still one indicator
    ASSERT_TRUE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(ui::ProgressHUD::view()->superview(), &window);
    EXPECT_EQ(ui::ProgressHUD::view()->frame(), window.bounds());
    int masks = 0;
    for (ui::View* view : window.subviews())
        masks += view == ui::ProgressHUD::view();
    EXPECT_EQ(masks, 1);
    testsupport::tap(window, *button);
    EXPECT_EQ(presses, 0);

    ZRSpinner::sharedInstance().dismiss();
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    testsupport::tap(window, *button);
    EXPECT_EQ(presses, 1);
}

TEST(SpinnerTest, StaysBelowWindowsAboveTheStatusBarLevelPlusOne) {
    DismissAtEnd dismiss;
    const struct {
        double level;
        bool hosts;
    } cases[] = {{ui::Window::statusBarLevel + 1, true}, {ui::Window::statusBarLevel + 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ui::Window app;
        app.makeKeyAndVisible();
        ui::Window raised;
        raised.setWindowLevel(c.level);
        ZRSpinner::sharedInstance().show();
        ASSERT_TRUE(ui::ProgressHUD::isVisible());
        EXPECT_EQ(ui::ProgressHUD::view()->superview(), c.hosts ? &raised : &app);
        ZRSpinner::sharedInstance().dismiss();
    }
}

TEST(SpinnerTest, Renders) {
    DismissAtEnd dismiss;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::Window window;
    window.setBackgroundColor(ui::Color::whiteColor());
    window.makeKeyAndVisible();
    ZRSpinner::sharedInstance().show();
    const QString path = QDir(folder.path()).filePath("progress.png");
    ASSERT_TRUE(window.snapshot().save(path, "PNG"));
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(375, 667));
    // Darkened all over, with the light ring in the middle.
    EXPECT_LT(qGray(image.pixel(5, 5)), 200);
    int ring = 0;
    for (int y = 300; y < 367; ++y)
        for (int x = 150; x < 225; ++x)
            ring += qGray(image.pixel(x, y)) > 200;
    EXPECT_GT(ring, 30);
}

} // namespace
