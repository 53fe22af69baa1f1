// The hardware keyboard's keys that a window's views leave to it: Tab and Shift+Tab move
// between the front screen's text inputs in reading order, Escape cancels the front screen,
// and the scrolling keys move the focused list, as a wheel does.
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/HeldTime.h"
#include "tests/support/Settle.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using testsupport::waitFor;

class KeyboardNavigationTest : public ::testing::Test {
protected:
    KeyboardNavigationTest() {
        ui::setAnimationsCompleteImmediately(true);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        window.activateWindow();
    }
    void SetUp() override {
        // Keys and focus go to the active window.
        ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); }));
    }
    ~KeyboardNavigationTest() override { ui::setAnimationsCompleteImmediately(false); }

    /// Where the keyboard's input goes: the focused widget, else the window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key, modifiers);
    }
    ui::TextField* field(const QRectF& frame) {
        auto* added = new ui::TextField(frame);
        root->view()->addSubview(added);
        return added;
    }

    ui::Window window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
};

} // namespace

TEST_F(KeyboardNavigationTest, TabFollowsTheReadingOrderOfTheInputsInSight) {
    // Made out of order: the order is where they are, top to bottom, then left to right.
    ui::TextField* password = field(QRectF(10, 100, 200, 30));
    ui::TextField* email = field(QRectF(10, 50, 200, 30));
    ui::TextField* code = field(QRectF(220, 100, 100, 30));
    field(QRectF(10, 150, 200, 30))->setHidden(true);
    field(QRectF(10, 200, 200, 30))->setEnabled(false);
    window.layoutIfNeeded();

    press(Qt::Key_Tab);
    EXPECT_TRUE(email->isFirstResponder()) << "from nowhere, the first";
    for (ui::TextField* next : {password, code, email}) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(next->isFirstResponder());
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(code->isFirstResponder());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(password->isFirstResponder());
    QTest::keyClicks(QApplication::focusWidget(), "secret");
    EXPECT_EQ(password->text(), "secret");
    EXPECT_TRUE(email->text().isEmpty());

    // A text view types the tab; a presented screen has inputs of its own.
    auto* notes = new ui::TextView(QRectF(10, 300, 300, 100));
    root->view()->addSubview(notes);
    ASSERT_TRUE(notes->becomeFirstResponder());
    press(Qt::Key_Tab);
    EXPECT_TRUE(notes->isFirstResponder());
    EXPECT_EQ(notes->textEdit()->toPlainText(), "\t");
    notes->resignFirstResponder();
    auto sheet = std::make_shared<ui::ViewController>();
    auto* search = new ui::TextField(QRectF(10, 400, 200, 30));
    sheet->view()->addSubview(search);
    root->present(sheet, false);
    testsupport::settle();
    press(Qt::Key_Tab);
    EXPECT_TRUE(search->isFirstResponder());
    press(Qt::Key_Tab);
    EXPECT_TRUE(search->isFirstResponder()) << "the one input of the front screen";
}

TEST_F(KeyboardNavigationTest, EscapeTakesTheAlertsCancelOrTheScreensCloseControl) {
    auto navigation =
        std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    QStringList taken;
    auto cancel = std::make_shared<ui::BarButtonItem>("Cancel", ui::BarButtonItem::Style::Plain,
                                                      [&] { taken << "bar cancel"; });
    cancel->setRespondsToEscape(true);
    navigation->topViewController()->navigationItem().setLeftBarButtonItem(cancel);
    root->present(navigation, false);
    testsupport::settle();
    window.layoutIfNeeded();
    press(Qt::Key_Escape);
    EXPECT_EQ(taken, QStringList{"bar cancel"});

    // A close button of the screen's own, while one of its fields is focused.
    navigation->topViewController()->navigationItem().setLeftBarButtonItem(nullptr);
    auto* close = new ui::Button(QRectF(300, 80, 40, 40));
    close->setRespondsToEscape(true);
    close->addAction(ui::ControlEvent::TouchUpInside, [&] { taken << "close"; });
    auto* name = new ui::TextField(QRectF(10, 80, 200, 30));
    navigation->topViewController()->view()->addSubview(close);
    navigation->topViewController()->view()->addSubview(name);
    ASSERT_TRUE(name->becomeFirstResponder());
    press(Qt::Key_Escape);
    EXPECT_EQ(taken, (QStringList{"bar cancel", "close"}));

    // An alert over it takes its cancel action, not the screen's.
    auto alert =
        std::make_shared<ui::AlertController>("Leave?", "", ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>("Leave", ui::AlertAction::Style::Destructive,
                                                       [&] { taken << "leave"; }));
    alert->addAction(std::make_shared<ui::AlertAction>("Stay", ui::AlertAction::Style::Cancel,
                                                       [&] { taken << "stay"; }));
    navigation->present(alert, false);
    testsupport::settle();
    press(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return taken.size() == 3; }));
    EXPECT_EQ(taken.back(), "stay");
    EXPECT_FALSE(navigation->presentedViewController());

    // Without a cancel action, or a screen without a close control, Escape does nothing.
    auto question =
        std::make_shared<ui::AlertController>("Sure?", "", ui::AlertController::Style::Alert);
    question->addAction(std::make_shared<ui::AlertAction>("OK", ui::AlertAction::Style::Default));
    navigation->present(question, false);
    testsupport::settle();
    press(Qt::Key_Escape);
    testsupport::settle();
    EXPECT_EQ(navigation->presentedViewController(), question.get());
    EXPECT_EQ(taken.size(), 3);
}

TEST_F(KeyboardNavigationTest, ScrollingKeysMoveTheFocusedListAsAWheelDoes) {
    testsupport::HeldTime time;
    // A small list and a large one; with no input focused the keys move the large one.
    auto* small = new ui::ScrollView(QRectF(0, 0, 375, 100));
    small->setContentSize(QSizeF(375, 1000));
    auto* large = new ui::ScrollView(QRectF(0, 100, 375, 500));
    large->setContentSize(QSizeF(375, 3000));
    root->view()->addSubview(small);
    root->view()->addSubview(large);
    window.layoutIfNeeded();
    press(Qt::Key_Down);
    EXPECT_EQ(large->contentOffset(), QPointF(0, 40));
    EXPECT_TRUE(large->isDragging()) << "a burst, as of a wheel";
    press(Qt::Key_PageDown);
    EXPECT_EQ(large->contentOffset(), QPointF(0, 40 + 460));
    press(Qt::Key_End);
    EXPECT_EQ(large->contentOffset(), QPointF(0, 2500));
    press(Qt::Key_PageUp);
    press(Qt::Key_Up);
    EXPECT_EQ(large->contentOffset(), QPointF(0, 2500 - 460 - 40));
    press(Qt::Key_Home);
    EXPECT_EQ(large->contentOffset(), QPointF(0, 0));
    time.advance(150);
    EXPECT_FALSE(large->isDragging());
    EXPECT_EQ(small->contentOffset(), QPointF(0, 0));

    // The list that holds the focused input is the focused list.
    auto* field = new ui::TextField(QRectF(10, 10, 200, 30));
    small->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    press(Qt::Key_PageDown);
    EXPECT_EQ(small->contentOffset(), QPointF(0, 60));
    EXPECT_EQ(large->contentOffset(), QPointF(0, 0));
}
