// Text input vetoes, keyboard notifications, stack views that collapse hidden views, the size
// buttons take from their background image and the colours of bar buttons.
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/support/OnScreenKeyboard.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace {
// Sends one key press for each UTF-16 unit, with no key code, only text. sendEvent delivers
// directly, so the field has handled each character before the next one is sent.
void type(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
    }
}
} // namespace

// Types "ab1c" against a hook that refuses digits: four edits are offered, three are kept and the
// text ends as "abc".
TEST(TextFieldTest, VetoedEditsAreUndoneAndAcceptedOnesReported) {
    ui::Window window;
    auto* field = new ui::TextField(QRectF(10, 10, 200, 30));
    window.addSubview(field);
    window.makeKeyAndVisible();
    std::vector<QString> offered;
    field->shouldChangeCharacters = [&](int start, int length, const QString& replacement) {
        // The hook reads the text the edit would change, as it was.
        offered.push_back(
            QString("%1,%2,%3,%4").arg(start).arg(length).arg(replacement, field->text()));
        // Returning false vetoes the edit, so any replacement containing a digit is refused.
        return !replacement.contains(QRegularExpression("[0-9]"));
    };
    int changes = 0;
    field->addAction(ui::ControlEvent::EditingChanged, [&] { ++changes; });
    type(field->lineEdit(), "ab1c");
    EXPECT_EQ(field->text(), "abc");
    // One change each for a, b and c; the refused 1 is not reported.
    EXPECT_EQ(changes, 3);
    // Each entry is start, length, replacement and the text before the edit. Position 2 comes up
    // twice because the refused "1" leaves text and caret as they were, so "c" is offered at the
    // same place. Length stays 0 as nothing is selected.
    EXPECT_EQ(offered, (std::vector<QString>{"0,0,a,", "1,0,b,a", "2,0,1,ab", "2,0,c,ab"}));
}

TEST(TextFieldTest, FocusPostsKeyboardNotificationsWithTheEndFrame) {
    // The hardware keyboard shows nothing on screen; a test may give it the on-screen one's
    // height.
    for (const double height : {0.0, ui::Keyboard::onScreenHeight}) {
        SCOPED_TRACE(height);
        // Filled only on the pass with a height, and emptied at the end of that pass, so the two
        // passes do not affect each other.
        std::optional<testsupport::OnScreenKeyboard> onScreen;
        if (height > 0)
            onScreen.emplace();
        ui::Window window;
        auto* field = new ui::TextField(QRectF(10, 10, 200, 30));
        window.addSubview(field);
        window.makeKeyAndVisible();
        std::vector<std::pair<QString, QRectF>> seen;
        // The observer is not tied to one name, so the callback picks out the keyboard's
        // notifications by their prefix.
        const auto token = ui::Application::shared().addObserver(
            {}, [&](const QString& name, const QVariantMap& info) {
                if (name.startsWith("UIKeyboard"))
                    seen.emplace_back(name, info.value(ui::Keyboard::frameEndKey).toRectF());
            });
        ASSERT_TRUE(field->becomeFirstResponder());
        EXPECT_TRUE(waitFor([&] { return !seen.empty(); }));
        field->resignFirstResponder();
        EXPECT_TRUE(waitFor([&] { return seen.size() >= 2; }));
        // Removed while `seen`, which the callback writes to by reference, still exists, and ahead
        // of the size check, which can return from the test.
        ui::Application::shared().removeObserver(token);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].first, ui::Keyboard::willShowNotification);
        // The window is 375 by 667 and the keyboard sits at its bottom edge. With height 0 the
        // frame is an empty strip at y 667.
        EXPECT_EQ(seen[0].second, QRectF(0, 667 - height, 375, height));
        EXPECT_EQ(seen[1].first, ui::Keyboard::willHideNotification);
        // On hiding, the end frame starts at the bottom edge, so it covers nothing.
        EXPECT_EQ(seen[1].second.top(), 667);
    }
}

// A field's input view (a date picker) stands in for the keyboard, whatever the keyboard's own
// height: the frame posted is the picker's with its bar above it, posted again as the focus
// moves on to a plain field, whose frame is the keyboard's. While the picker shows, the list
// that holds its field scrolls the field into sight above it.
TEST(TextFieldTest, AnInputViewIsReportedAsTheKeyboardsFrameAndItsFieldStaysInSight) {
    for (const double keyboard : {0.0, ui::Keyboard::onScreenHeight}) {
        SCOPED_TRACE(keyboard);
        std::optional<testsupport::OnScreenKeyboard> onScreen;
        if (keyboard > 0)
            onScreen.emplace();
        ui::Window window;
        auto* list = new ui::ScrollView(QRectF(0, 0, 375, 667));
        list->setContentSize(QSizeF(375, 1000));
        window.addSubview(list);
        auto* plain = new ui::TextField(QRectF(10, 10, 200, 30));
        // Ends at y 590, which the picker will cover, while the content is 1000 high, so the list
        // has room to scroll the field up.
        auto* dated = new ui::TextField(QRectF(10, 560, 200, 30));
        list->addSubview(plain);
        list->addSubview(dated);
        ui::DatePicker picker;
        ui::Toolbar bar;
        dated->setInputView(&picker);
        dated->setInputAccessoryView(&bar);
        window.makeKeyAndVisible();
        std::vector<std::pair<QString, QRectF>> seen;
        const auto token = ui::Application::shared().addObserver(
            {}, [&](const QString& name, const QVariantMap& info) {
                if (!name.startsWith("UIKeyboard"))
                    return;
                const QRectF frame = info.value(ui::Keyboard::frameEndKey).toRectF();
                seen.emplace_back(name, frame);
                // Shrinks the list to end where the posted frame begins; the scroll offset checked
                // below depends on this.
                list->setFrame(QRectF(0, 0, 375, frame.top())); // the screen makes room
            });
        // The picker's 216 plus the bar above it. The keyboard's own height plays no part, so both
        // passes expect the same value.
        const double standIn = 216 + ui::Toolbar::height;
        // Alternates so that focus moves both ways between the plain field and the one with a
        // picker, besides arriving from nowhere at the start.
        for (ui::TextField* next : {plain, dated, plain, dated}) {
            // Each step waits for a notification of its own before focus moves on, which keeps the
            // four frames separate and in order.
            const size_t before = seen.size();
            ASSERT_TRUE(next->becomeFirstResponder());
            ASSERT_TRUE(waitFor([&] { return seen.size() > before; }));
        }
        ui::Application::shared().removeObserver(token);
        const QString show = ui::Keyboard::willShowNotification;
        // All keyboard notifications are recorded, so a hide posted between two fields would also
        // fail this: moving focus must give four shows and nothing else.
        EXPECT_EQ(seen, (std::vector<std::pair<QString, QRectF>>{
                            {show, QRectF(0, 667 - keyboard, 375, keyboard)},
                            {show, QRectF(0, 667 - standIn, 375, standIn)},
                            {show, QRectF(0, 667 - keyboard, 375, keyboard)},
                            {show, QRectF(0, 667 - standIn, 375, standIn)},
                        }));
        // The picker takes the bottom 216 only; the bar lies above it, outside this frame.
        EXPECT_EQ(picker.frame(), QRectF(0, 667 - 216, 375, 216));
        // The field ends at 560 + 30 = 590 and the list is now 667 - standIn high, so the
        // difference is the least scroll that brings the field's lower edge into view.
        EXPECT_EQ(list->contentOffset(), QPointF(0, 590 - (667 - standIn)))
            << "the field ends at the list's new bottom, above the picker's bar";
        // Gives up focus while the picker and the bar, both locals of this pass, still exist.
        dated->resignFirstResponder();
    }
}

TEST(StackViewTest, HiddenArrangedViewsCollapse) {
    ui::Window window(QSizeF(300, 400));
    std::vector<ui::View*> rows;
    for (int index = 0; index < 3; ++index) {
        auto* row = new ui::View();
        // Heights of 40, 50 and 60 differ, so the sums below show which row has been left out.
        row->heightAnchor().constraintEqualToConstant(40 + 10 * index)->setActive(true);
        rows.push_back(row);
    }
    auto* stack = new ui::StackView(rows);
    stack->setAxis(ui::LayoutAxis::Vertical);
    stack->setSpacing(8);
    window.addSubview(stack);
    // The stack's height is left unconstrained, so it has to come from the rows and the spacing.
    ui::LayoutConstraint::activate({stack->topAnchor().constraintEqualTo(window.topAnchor(), 20),
                                    stack->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                    stack->rightAnchor().constraintEqualTo(window.rightAnchor())});
    window.layoutIfNeeded();
    EXPECT_EQ(stack->frame(), QRectF(0, 20, 300, 40 + 8 + 50 + 8 + 60));
    // Frames are relative to the stack: 40 + 8 + 50 + 8 puts the third row at 106, whatever the
    // stack's own offset of 20.
    EXPECT_EQ(rows[2]->frame(), QRectF(0, 106, 300, 60));

    rows[1]->setHidden(true);
    window.layoutIfNeeded();
    // Hiding the middle row takes away its 50 and one spacing of 8 as well, so the height falls
    // from 166 to 108 and the third row moves up to 40 + 8 = 48.
    EXPECT_EQ(stack->frame().height(), 40 + 8 + 60);
    EXPECT_EQ(rows[2]->frame().top(), 48);

    // The row keeps its place and its height constraint while hidden, so showing it again restores
    // the first layout.
    rows[1]->setHidden(false);
    window.layoutIfNeeded();
    EXPECT_EQ(rows[2]->frame().top(), 106);
}

TEST(AlertControllerTest, ChoosingAnActionDismissesAndThenRunsItsHandler) {
    ui::setAnimationsCompleteImmediately(true);
    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    QStringList events;
    auto alert = std::make_shared<ui::AlertController>("Title", "Message",
                                                       ui::AlertController::Style::Alert);
    auto remove =
        std::make_shared<ui::AlertAction>("Delete", ui::AlertAction::Style::Destructive, [&] {
            // Records, at the moment the handler runs, whether root still presents something; that
            // is how the order of dismissal and handler is observed.
            events.push_back(root->presentedViewController() ? "handler while shown"
                                                             : "handler after dismissal");
        });
    alert->addAction(std::make_shared<ui::AlertAction>("Cancel", ui::AlertAction::Style::Cancel));
    alert->addAction(remove);
    alert->addTextField([](ui::TextField& field) { field.setPlaceholder("Name"); });
    root->present(alert, true);
    testsupport::settle();
    ASSERT_EQ(alert->textFields().size(), 1u);
    // The button is looked up by its action, so the test does not depend on how the alert arranges
    // its buttons.
    ui::Control* button = alert->buttonFor(remove.get());
    ASSERT_NE(button, nullptr);
    testsupport::tap(window, *button);
    EXPECT_TRUE(waitFor([&] { return !events.empty(); }));
    // Comparing the whole list also catches a handler that runs twice.
    EXPECT_EQ(events, QStringList{"handler after dismissal"});
    ui::setAnimationsCompleteImmediately(false);
}

// A choice tapped while the alert is still sliding in is kept: the alert goes once it is in,
// and the handler runs after that.
TEST(AlertControllerTest, AChoiceTappedWhileTheAlertAppearsStillRunsItsHandler) {
    // Animations are left running here, since the alert must still be on its way in when the
    // choice is made.
    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    int handled = 0;
    auto alert = std::make_shared<ui::AlertController>("Title", "Message",
                                                       ui::AlertController::Style::Alert);
    auto ok = std::make_shared<ui::AlertAction>("OK", ui::AlertAction::Style::Default,
                                                [&] { ++handled; });
    alert->addAction(ok);
    root->present(alert, true);
    // Guards the premise: if the alert were already in, the test would pass without covering the
    // early choice.
    ASSERT_TRUE(alert->isBeingPresented());
    ui::Control* button = alert->buttonFor(ok.get());
    ASSERT_NE(button, nullptr);
    // Fires the action directly, with no settling before it, so the choice lands during the
    // presentation.
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(waitFor([&] { return handled == 1; }));
    EXPECT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
    // Leaves time for a second run of the handler to show itself before the count is checked
    // again.
    testsupport::settle();
    EXPECT_EQ(handled, 1);
}

TEST(BarButtonTest, ImagesAreDrawnInTheItemsTintElseTheBarsUnlessTheyKeepTheirColours) {
    const ui::Color barTint = ui::Color::rgb255(0, 122, 255);
    const ui::Color itemTint = ui::Color::rgb255(20, 20, 20);
    // Red differs from both tints, so the pixel read below tells a tinted image from one in its
    // own colours.
    const ui::Image square = ui::Image::filled(ui::Color::rgb255(255, 0, 0), QSizeF(10, 10));
    struct Case {
        const char* name;
        ui::Image image;
        std::optional<ui::Color> itemTint;
        ui::Color shownTint;
        ui::Image::RenderingMode shownMode;
    };
    // In the last row the item's tint still reaches the button and its title, while the image
    // stays red.
    const Case cases[] = {
        {"the bar's tint", square, std::nullopt, barTint, ui::Image::RenderingMode::Template},
        {"the item's tint", square, itemTint, itemTint, ui::Image::RenderingMode::Template},
        {"own colours", square.withRenderingMode(ui::Image::RenderingMode::Original), itemTint,
         itemTint, ui::Image::RenderingMode::Original},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto item =
            std::make_shared<ui::BarButtonItem>(test.image, ui::BarButtonItem::Style::Plain, [] {});
        item->setTintColor(test.itemTint);
        ui::Window window;
        ui::Button* button = ui::makeBarButton(item, barTint);
        window.addSubview(button);
        button->setFrame(QRectF(0, 0, 44, 44));
        window.layoutIfNeeded();
        EXPECT_EQ(button->tintColor(), test.shownTint);
        EXPECT_EQ(button->titleColor(ui::ControlState::Normal), test.shownTint);
        EXPECT_EQ(button->image().renderingMode(), test.shownMode);
        // grab() renders the widget without the window being shown. The centre is taken from the
        // grabbed size, which may be scaled by the screen's pixel ratio.
        const QImage shown = button->grab().toImage();
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        const QColor expected = test.shownMode == ui::Image::RenderingMode::Template
                                    ? test.shownTint.toQColor()
                                    : QColor(255, 0, 0);
        EXPECT_EQ(centre.rgb(), expected.rgb());
    }
}

TEST(ButtonTest, ABackgroundImageLargerThanTheContentSetsTheIntrinsicSize) {
    ui::Button button;
    button.setTitle(QStringLiteral("JOIN NOW"));
    const QSizeF content = button.intrinsicContentSize();
    // Guards the premise: a title already 40 high would hide the effect of the image.
    ASSERT_LT(content.height(), 40);
    button.setBackgroundImage(ui::Image::filled(ui::Color::black(), QSizeF(1, 40)));
    // Width and height are decided separately: the image's width of 1 loses to the title's, and
    // its height of 40 wins.
    EXPECT_EQ(button.intrinsicContentSize(), QSizeF(content.width(), 40));
    // A smaller one leaves the content's size.
    button.setBackgroundImage(ui::Image::filled(ui::Color::black(), QSizeF(1, 1)));
    EXPECT_EQ(button.intrinsicContentSize(), content);
}
