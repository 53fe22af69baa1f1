// The multi-line text input: vetoed edits, editing hooks, keyboard notifications, fitting.
#include "platform/ui/TextView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
// Sends one key press per character straight to `target`, without releases. A newline goes as
// Key_Return with the text "\r"; any other character has key code 0, so the receiver can tell it
// only by the event's text. sendEvent returns after delivery, so each key is handled before the
// next one is sent.
void typeMultiline(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        const int key = character == '\n' ? Qt::Key_Return : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        character == '\n' ? QString("\r") : QString(character));
        QApplication::sendEvent(target, &press);
    }
}
} // namespace

TEST(TextViewTest, VetoedEditsAreUndoneAndAcceptedOnesReported) {
    ui::Window window;
    auto* view = new ui::TextView(QRectF(10, 10, 300, 120));
    window.addSubview(view);
    window.makeKeyAndVisible();
    std::vector<QString> offered;
    view->shouldChangeText = [&](int start, int length, const QString& replacement) {
        // The hook reads the text the edit would change, as it was.
        offered.push_back(
            QString("%1,%2,%3,%4").arg(start).arg(length).arg(replacement, view->text()));
        return replacement != "\n";
    };
    int changes = 0;
    view->didChange = [&] { ++changes; };
    // Neither hook may run for text set in code: `changes` stays 0, and `offered` later begins
    // with the first typed key. Emptying the view again makes the typed offsets start at 0.
    view->setText("x");
    EXPECT_EQ(changes, 0); // text set in code calls nothing
    view->setText("");
    // The refused newline is offered at 2 over "ab" and leaves the text alone, so "c" is offered
    // at 2 over "ab" as well: four offers, three changes. The Return key's "\r" reaches the hook
    // as "\n".
    typeMultiline(view->textEdit(), "ab\nc");
    EXPECT_EQ(view->text(), "abc");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(offered, (std::vector<QString>{"0,0,a,", "1,0,b,a", "2,0,\n,ab", "2,0,c,ab"}));

    // The caret stays where the refused edit would have gone.
    view->textEdit()->moveCursor(QTextCursor::Start);
    typeMultiline(view->textEdit(), "\n");
    // Had undoing the newline moved the caret to the end, this would give "abc-".
    typeMultiline(view->textEdit(), "-");
    EXPECT_EQ(view->text(), "-abc");
}

TEST(TextViewTest, FocusOfAnEditableViewRaisesTheKeyboardAndCallsTheHooks) {
    ui::Window window;
    auto* view = new ui::TextView(QRectF(10, 10, 300, 120));
    window.addSubview(view);
    window.makeKeyAndVisible();
    QStringList events;
    const auto token =
        ui::Application::shared().addObserver({}, [&](const QString& name, const QVariantMap&) {
            if (name.startsWith("UIKeyboard"))
                events.push_back(name);
        });
    view->didBeginEditing = [&] { events.push_back("begin"); };
    view->didEndEditing = [&] { events.push_back("end"); };

    ASSERT_TRUE(view->becomeFirstResponder());
    // Waits for a count, since notifications may arrive after the call; the exact list compared
    // below catches any extra or misplaced one.
    EXPECT_TRUE(waitFor([&] { return events.size() >= 2; }));
    EXPECT_TRUE(view->isFirstResponder());
    view->resignFirstResponder();
    EXPECT_TRUE(waitFor([&] { return events.size() >= 4; }));
    EXPECT_EQ(events, (QStringList{"begin", ui::Keyboard::willShowNotification, "end",
                                   ui::Keyboard::willHideNotification}));

    // A view that cannot be edited, or whose hook refuses, does not take focus.
    events.clear();
    view->shouldBeginEditing = [] { return false; };
    EXPECT_FALSE(view->becomeFirstResponder());
    // With the hook gone, only `setEditable(false)` can cause the next refusal.
    view->shouldBeginEditing = nullptr;
    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
    // Focuses the inner widget directly, past `becomeFirstResponder`. The observer stays on until
    // things have settled, so that a late notification would still be recorded.
    view->textEdit()->setFocus(); // a click to select text
    testsupport::settle();
    ui::Application::shared().removeObserver(token);
    EXPECT_TRUE(events.isEmpty());
}

TEST(TextViewTest, FittingSizeGrowsWithTheLinesAtTheGivenWidth) {
    ui::TextView view(QRectF(0, 0, 200, 40));
    view.setText("one two three");
    const QSizeF oneLine = view.sizeThatFits(QSizeF());
    EXPECT_EQ(oneLine.width(), 200);
    // One line's height plus 1.5 line heights: a second line adds about one and falls short, a
    // third adds about two and passes. So both texts below must take at least three lines.
    const double moreThanOneLine = oneLine.height() + 1.5 * view.font().lineHeight();
    // The height of 0 is no limit; the width alone decides where the text wraps.
    const QSizeF wrapped = view.sizeThatFits(QSizeF(40, 0));
    EXPECT_EQ(wrapped.width(), 40);
    EXPECT_GT(wrapped.height(), moreThanOneLine);
    view.setText("one\ntwo\nthree");
    EXPECT_GT(view.sizeThatFits(QSizeF(0, 0)).height(), moreThanOneLine);
}
