// How editing of a text input begins: a click on its editor, a tap, Tab and a call from code
// all ask its should-begin hook, once each time editing begins, and a refusal keeps the
// keyboard where it was, for the single-line and the multi-line input alike.
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

// What the test needs of each kind of input: the hook that says editing began, and Tab moving
// on from it (a text view types a tab otherwise).
void watchBeginning(ui::TextField& field, std::function<void()> began) {
    field.addAction(ui::ControlEvent::EditingDidBegin, std::move(began));
}
void watchBeginning(ui::TextView& view, std::function<void()> began) {
    view.didBeginEditing = std::move(began);
}
void letTabMoveOn(ui::TextField&) {}
void letTabMoveOn(ui::TextView& view) {
    view.setTabMovesFocus(true);
}

template <class Input> class BeginEditingTest : public ::testing::Test {
public:
    BeginEditingTest() {
        ui::setAnimationsCompleteImmediately(true);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        window.activateWindow();
        other = new Input(QRectF(10, 40, 300, 40));
        input = new Input(QRectF(10, 120, 300, 40));
        root->view()->addSubview(other);
        root->view()->addSubview(input);
        letTabMoveOn(*other);
        input->shouldBeginEditing = [this] {
            ++asked;
            return allowed;
        };
        watchBeginning(*input, [this] { ++began; });
        window.layoutIfNeeded();
    }
    void SetUp() override {
        ASSERT_TRUE(testsupport::waitFor([&] { return window.isActiveWindow(); }));
    }
    ~BeginEditingTest() override { ui::setAnimationsCompleteImmediately(false); }

    QPointF middleOfInput() const { return input->convertTo(input->bounds().center(), nullptr); }
    /// A click as the windowing system delivers it: to the widget under the pointer.
    void click() {
        const QPoint point = middleOfInput().toPoint();
        QWidget* under = window.childAt(point);
        ASSERT_TRUE(under);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&window, point));
    }
    void tap() { testsupport::tapAt(window, middleOfInput()); }
    /// Tab from the other input, which edits.
    void tab() {
        ASSERT_TRUE(other->becomeFirstResponder());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    void code() { input->becomeFirstResponder(); }

    struct Way {
        const char* name;
        void (BeginEditingTest::*begin)();
    };
    static constexpr Way ways[] = {{"click", &BeginEditingTest::click},
                                   {"tap", &BeginEditingTest::tap},
                                   {"Tab", &BeginEditingTest::tab},
                                   {"code", &BeginEditingTest::code}};

    ui::Window window;
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    Input* other = nullptr;
    Input* input = nullptr;
    bool allowed = true;
    int asked = 0;
    int began = 0;
};

using Inputs = ::testing::Types<ui::TextField, ui::TextView>;
TYPED_TEST_SUITE(BeginEditingTest, Inputs);

TYPED_TEST(BeginEditingTest, EveryWayAsksTheHookOnceEachTimeEditingBegins) {
    for (const auto& way : TestFixture::ways) {
        SCOPED_TRACE(way.name);
        this->asked = 0;
        this->began = 0;
        (this->*way.begin)();
        EXPECT_TRUE(this->input->isFirstResponder());
        EXPECT_EQ(this->asked, 1);
        EXPECT_EQ(this->began, 1);
        // A click into the input that edits places the caret: editing goes on, unasked.
        this->click();
        EXPECT_TRUE(this->input->isFirstResponder());
        EXPECT_EQ(this->asked, 1);
        EXPECT_EQ(this->began, 1);
        this->input->resignFirstResponder();
    }
}

TYPED_TEST(BeginEditingTest, ARefusalKeepsTheKeyboardWhereItWasWhateverAsked) {
    this->allowed = false;
    for (const auto& way : TestFixture::ways) {
        SCOPED_TRACE(way.name);
        this->asked = 0;
        ASSERT_TRUE(this->other->becomeFirstResponder());
        (this->*way.begin)();
        EXPECT_EQ(this->asked, 1);
        EXPECT_EQ(this->began, 0);
        EXPECT_FALSE(this->input->isFirstResponder());
        // Tab moves the keyboard's focus on, to the input that declined; the others leave the
        // other input editing.
        if (way.begin != &TestFixture::tab) {
            EXPECT_TRUE(this->other->isFirstResponder());
        }
    }
}

} // namespace
