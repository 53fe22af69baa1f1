// The hardware keyboard's keys that a window's views leave to it: Tab and Shift+Tab move the
// keyboard's focus between the front screen's inputs, controls and rows in reading order,
// Return and Space choose, Escape cancels the front screen, and the scrolling keys move the
// focused list, as a wheel does.
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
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
#include <optional>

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

    // A screen without a close control leaves Escape alone.
    close->removeFromSuperview();
    delete close;
    press(Qt::Key_Escape);
    EXPECT_EQ(taken.size(), 3);
}

// Which action Escape and Return take on an alert, by its actions, the keyboard in use: Escape
// declines (cancel, the one action of an alert, else a "later" that is neither preferred nor
// destructive) and Return takes the bold action, where the focus goes first.
TEST_F(KeyboardNavigationTest, EscapeDeclinesAndReturnTakesTheBoldActionOfAnAlert) {
    using Style = ui::AlertAction::Style;
    struct Action {
        QString title;
        Style style;
        bool preferred = false;
    };
    struct Case {
        std::vector<Action> actions;
        QString escape; // empty: not taken
        QString enter;
    };
    const Case cases[] = {
        {{{"OK", Style::Default}}, "OK", "OK"},
        // Nothing bold: the keyboard's focus, shown on the first action, is what Return takes.
        {{{"Maybe Later", Style::Default}, {"OK", Style::Default}}, "Maybe Later", "Maybe Later"},
        {{{"Cancel", Style::Cancel}, {"Switch", Style::Default, true}}, "Cancel", "Switch"},
        {{{"Delete", Style::Destructive}, {"Cancel", Style::Cancel}}, "Cancel", "Cancel"},
        {{{"Delete", Style::Destructive}, {"Keep", Style::Default, true}}, "", "Keep"},
    };
    for (const Case& alertCase : cases) {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QString taken;
            auto alert = std::make_shared<ui::AlertController>("Title", "",
                                                               ui::AlertController::Style::Alert);
            for (const Action& action : alertCase.actions) {
                auto added = std::make_shared<ui::AlertAction>(
                    action.title, action.style, [&taken, action] { taken = action.title; });
                alert->addAction(added);
                if (action.preferred)
                    alert->setPreferredAction(added);
            }
            root->present(alert, false);
            testsupport::settle();
            press(key);
            testsupport::settle();
            const QString& expected = key == Qt::Key_Escape ? alertCase.escape : alertCase.enter;
            EXPECT_EQ(taken, expected) << alertCase.actions.front().title.toStdString() << " "
                                       << (key == Qt::Key_Escape ? "Escape" : "Return");
            EXPECT_EQ(root->presentedViewController() == nullptr, !expected.isEmpty());
            if (root->presentedViewController())
                root->dismiss(false);
            testsupport::settle();
        }
    }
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

namespace {

class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    std::vector<ui::IndexPath> chosen;
    int counts[2] = {30, 2};
    /// The velocity of the last drag's end, as the list reported it.
    std::optional<QPointF> flick;
    int numberOfSections(ui::TableView*) override { return 2; }
    int numberOfRowsInSection(ui::TableView*, int section) override { return counts[section]; }
    void scrollViewWillEndDragging(ui::ScrollView*, const QPointF& velocity, QPointF*) override {
        flick = velocity;
    }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath&) override {
        return table->dequeueReusableCell("Row");
    }
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& path) override {
        chosen.push_back(path);
    }
};

/// A list of `rows`, 50 points high each, at `frame` of `screen`.
ui::TableView* addList(ui::View& screen, const std::shared_ptr<Rows>& rows, const QRectF& frame) {
    auto* list = new ui::TableView(frame);
    list->registerClass<ui::TableViewCell>("Row");
    list->setRowHeight(50);
    list->setDataSource(rows);
    list->setDelegate(rows);
    screen.addSubview(list);
    return list;
}

} // namespace

// A screen of a title, a button and a list: Tab stops at each of them in reading order (the
// list's rows in sight one by one), the arrow keys go from row to row over the sections and
// scroll the list along, Return or Space chooses as a tap does, and the focus on a button or
// row is drawn until the pointer is pressed.
TEST_F(KeyboardNavigationTest, TabStopsAtInputsControlsAndRowsAndReturnOrSpaceChooses) {
    auto* title = new ui::TextView(QRectF(10, 10, 300, 40));
    title->setTabMovesFocus(true);
    root->view()->addSubview(title);
    int pressed = 0;
    auto* button = new ui::Button(QRectF(10, 60, 100, 40));
    button->setTitle("Next");
    button->addAction(ui::ControlEvent::TouchUpInside, [&] { ++pressed; });
    root->view()->addSubview(button);
    auto* drawn = new ui::Button(QRectF(200, 60, 40, 40)); // no action: not a stop
    root->view()->addSubview(drawn);
    auto rows = std::make_shared<Rows>();
    auto* list = addList(*root->view(), rows, QRectF(0, 110, 375, 200));
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();

    ASSERT_TRUE(title->becomeFirstResponder());
    press(Qt::Key_Tab);
    EXPECT_EQ(title->textEdit()->toPlainText(), "") << "a title holds no tab";
    EXPECT_EQ(focus.focusedView(), button);
    EXPECT_FALSE(title->isFirstResponder());
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    EXPECT_EQ(pressed, 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), list->cellForRow(ui::IndexPath::forRow(0, 0)));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), list->cellForRow(ui::IndexPath::forRow(1, 0)));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus.focusedView(), button);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(title->isFirstResponder());
    EXPECT_EQ(focus.focusedView(), nullptr) << "an input shows its own caret";

    // Down through the first section into the second, the list following; Return chooses.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    for (int step = 0; step < 31; ++step)
        press(Qt::Key_Down);
    const ui::IndexPath second = ui::IndexPath::forRow(1, 1);
    ASSERT_TRUE(list->cellForRow(second));
    EXPECT_EQ(focus.focusedView(), list->cellForRow(second));
    const QRectF shown = list->bounds();
    EXPECT_TRUE(shown.contains(list->rectForRow(second))) << "scrolled into sight";
    press(Qt::Key_Down);
    EXPECT_EQ(focus.focusedView(), list->cellForRow(second)) << "the list's end holds it";
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    EXPECT_EQ(rows->chosen, std::vector<ui::IndexPath>{ui::IndexPath::forRow(0, 1)});
    EXPECT_EQ(list->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 1));

    // A press of the pointer takes the drawn focus away.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 640));
    EXPECT_EQ(focus.focusedView(), nullptr);
}

// A screen whose one control is its default: Return or Space takes it with nothing focused,
// and the next screen to come to the front gives the focus to its list's first row.
TEST_F(KeyboardNavigationTest, ReturnTakesTheOneControlAndTheNextScreenFocusesItsFirstRow) {
    auto rows = std::make_shared<Rows>();
    auto next = std::make_shared<ui::ViewController>();
    auto* back = new ui::Button(QRectF(10, 10, 44, 44));
    back->addAction(ui::ControlEvent::TouchUpInside, [] {});
    back->setRespondsToEscape(true);
    next->view()->addSubview(back);
    auto* list = new ui::TableView(QRectF(0, 60, 375, 400));
    list->registerClass<ui::TableViewCell>("Row");
    list->setDataSource(rows);
    list->setDelegate(rows);
    next->view()->addSubview(list);
    auto* start = new ui::Button(QRectF(20, 600, 335, 48));
    start->addAction(ui::ControlEvent::TouchUpInside, [&] { root->present(next, false); });
    root->view()->addSubview(start);
    window.layoutIfNeeded();

    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] {
        return window.keyboardFocus().focusedView() == list->cellForRow(ui::IndexPath{});
    })) << "the list's first row, not the back control above it";
    press(Qt::Key_Space);
    EXPECT_EQ(rows->chosen, std::vector<ui::IndexPath>{ui::IndexPath{}});
}

// A reload of a list hands its rows to cells of the list's choosing, seldom each to the cell it
// had: the focus and its ring stay on the focused row, in the cell that shows it now, and the
// arrow keys go on from there.
TEST_F(KeyboardNavigationTest, TheFocusedRowKeepsTheFocusThroughAReloadOfItsList) {
    auto rows = std::make_shared<Rows>();
    auto* list = addList(*root->view(), rows, QRectF(0, 0, 375, 300));
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    const ui::IndexPath row = ui::IndexPath::forRow(1, 0);
    ASSERT_EQ(focus.focusedView(), list->cellForRow(row));
    const ui::View* before = focus.focusedView();

    list->reloadData();
    window.layoutIfNeeded();
    ASSERT_NE(list->cellForRow(row), before) << "the row is in another cell after the reload";
    EXPECT_TRUE(waitFor([&] { return focus.focusedView() == list->cellForRow(row); }));
    press(Qt::Key_Down);
    EXPECT_EQ(focus.focusedView(), list->cellForRow(ui::IndexPath::forRow(2, 0)));
}

// The arrow keys take the focus along a list and scroll it as the keys that scroll do: a move
// of the list ends as a flick its way, a move in sight as none; past the first or the last row
// the list goes to that end, and the flick says which way the member went on. Down past the
// last row goes on once the list has a row after it. Page Down, End and Home take the focus
// with the page, to the last row whole in sight or the first.
TEST_F(KeyboardNavigationTest, ListKeysTakeTheFocusAlongAndScrollAsTheScrollingKeysDo) {
    testsupport::HeldTime time;
    auto rows = std::make_shared<Rows>();
    auto* list = addList(*root->view(), rows, QRectF(0, 0, 375, 300));
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();
    press(Qt::Key_Tab);
    const double flick = ui::ScrollView::wheelFlickSpeed;
    const struct {
        const char* name;
        Qt::Key key;
        ui::IndexPath row;
        double offset;
        std::optional<QPointF> flick;
    } cases[] = {
        {"Page Down", Qt::Key_PageDown, ui::IndexPath::forRow(10, 0), 260, QPointF(0, flick)},
        {"Down out of sight", Qt::Key_Down, ui::IndexPath::forRow(11, 0), 300, QPointF(0, flick)},
        {"Up in sight", Qt::Key_Up, ui::IndexPath::forRow(10, 0), 300, std::nullopt},
        {"Home", Qt::Key_Home, ui::IndexPath::forRow(0, 0), 0, QPointF(0, -flick)},
        {"Up past the first row", Qt::Key_Up, ui::IndexPath::forRow(0, 0), 0, QPointF(0, -flick)},
        {"End", Qt::Key_End, ui::IndexPath::forRow(1, 1), 1300, QPointF(0, flick)},
        {"Down past the last row", Qt::Key_Down, ui::IndexPath::forRow(1, 1), 1300,
         QPointF(0, flick)},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        rows->flick.reset();
        press(step.key);
        time.advance(150);
        EXPECT_EQ(focus.focusedView(), list->cellForRow(step.row));
        EXPECT_EQ(list->contentOffset().y(), step.offset);
        EXPECT_EQ(rows->flick, step.flick);
    }
    rows->counts[1] = 3;
    list->reloadData();
    EXPECT_TRUE(waitFor([&] {
        return focus.focusedView() &&
               focus.focusedView() == list->cellForRow(ui::IndexPath::forRow(2, 1));
    })) << "the row after the last one has come";
}

namespace {

// Cards in a list, each with a like button on it; the list chooses a card, its button likes it.
class Cards : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    explicit Cards(ui::TableView& list) {
        list.registerCellFactory("Card", [this] {
            auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, "Card");
            auto* like = new ui::Button(QRectF(300, 60, 60, 30));
            like->setTitle("Like");
            like->addAction(ui::ControlEvent::TouchUpInside,
                            [this, like] { liked.push_back(like->property("row").toInt()); });
            cell->contentView()->addSubview(like);
            return cell;
        });
        list.setRowHeight(100);
    }
    std::vector<ui::IndexPath> chosen;
    std::vector<int> liked;
    int numberOfRowsInSection(ui::TableView*, int) override { return 12; }
    ui::TableViewCell* cellForRowAt(ui::TableView* table, const ui::IndexPath& path) override {
        ui::TableViewCell* cell = table->dequeueReusableCell("Card");
        likeButton(*cell)->setProperty("row", path.item);
        return cell;
    }
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& path) override {
        chosen.push_back(path);
    }
    static ui::Button* likeButton(ui::TableViewCell& cell) {
        return qobject_cast<ui::Button*>(cell.contentView()->subviews().front());
    }
};

} // namespace

// A tab of a list of cards under a bar with a menu button, scrolled under the bar: Tab goes
// from the bar's button to the first card in sight and on to its like button, to the next card,
// to the tab bar's items; the list's stops keep together however far it scrolled. Return
// chooses the focused card, button or tab; Down from a card's button goes to the next card. An
// input that declines the keyboard keeps the focus, and Return opens what a tap opens.
TEST_F(KeyboardNavigationTest, TabGoesFromTheBarToTheCardsAndTheirButtonsToTheTabBar) {
    auto screen = std::make_shared<ui::ViewController>();
    int menus = 0;
    screen->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(
        "Menu", ui::BarButtonItem::Style::Plain, [&] { ++menus; }));
    auto* list = new ui::TableView(QRectF(0, 0, 375, 520));
    auto cards = std::make_shared<Cards>(*list);
    list->setDataSource(cards);
    list->setDelegate(cards);
    screen->view()->addSubview(list);
    auto tabs = std::make_shared<ui::TabBarController>();
    auto other = std::make_shared<ui::ViewController>();
    tabs->setViewControllers({std::make_shared<ui::NavigationController>(screen), other});
    window.setRootViewController(tabs);
    testsupport::settle();
    window.layoutIfNeeded();
    // The first card runs partly out of the list's top.
    list->setContentOffset(QPointF(0, 60), false);
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();
    const auto card = [&](int row) { return list->cellForRow(ui::IndexPath::forRow(row, 0)); };
    const auto label = [&] {
        auto* button = qobject_cast<ui::Button*>(focus.focusedView());
        return button ? button->currentTitle() : QString();
    };

    press(Qt::Key_Tab);
    ASSERT_EQ(focus.focusedView(), card(0)) << "the list's first card, scrolled into sight";
    EXPECT_EQ(list->contentOffset().y(), list->minimumContentOffset().y());
    list->setContentOffset(QPointF(0, 60), false);
    window.layoutIfNeeded();
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(label(), "Menu") << "the bar's button, before the list";
    press(Qt::Key_Return);
    EXPECT_EQ(menus, 1);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), card(0));
    press(Qt::Key_Tab);
    ASSERT_EQ(focus.focusedView(), Cards::likeButton(*card(0)));
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), card(1));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_EQ(cards->liked, (std::vector<int>{0, 1}));
    EXPECT_EQ(cards->chosen, std::vector<ui::IndexPath>{ui::IndexPath::forRow(1, 0)});
    press(Qt::Key_Down);
    EXPECT_EQ(focus.focusedView(), card(2)) << "from a card's button to the next card";

    // On past the cards in sight to the tab bar, and round to the bar's button.
    const auto onTabBar = [&] {
        return focus.focusedView() && focus.focusedView()->superview() == tabs->tabBar();
    };
    for (int step = 0; step < 20 && focus.focusedView() && !onTabBar(); ++step)
        press(Qt::Key_Tab);
    ASSERT_TRUE(onTabBar());
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(label(), "Menu");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(onTabBar()) << "the tab bar's last item";
    press(Qt::Key_Return);
    EXPECT_EQ(tabs->selectedIndex(), 1);

    // An input whose choices come from a sheet that a tap on it opens: it declines the
    // keyboard, keeps the focus, and Return opens its sheet.
    int sheets = 0;
    auto* choice = new ui::TextField(QRectF(10, 100, 200, 30));
    choice->shouldBeginEditing = [] { return false; };
    choice->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([&](ui::GestureRecognizer&) { ++sheets; }));
    auto* name = new ui::TextField(QRectF(10, 150, 200, 30));
    other->view()->addSubview(choice);
    other->view()->addSubview(name);
    window.layoutIfNeeded();
    for (int step = 0; step < 10 && focus.focusedView() != choice; ++step)
        press(Qt::Key_Tab);
    ASSERT_EQ(focus.focusedView(), choice);
    press(Qt::Key_Return);
    EXPECT_EQ(sheets, 1);
    press(Qt::Key_Tab);
    EXPECT_TRUE(name->isFirstResponder()) << "on from it, not back to the first input";
}

namespace {

// Tiles in a row that scrolls sideways, each with a follow button; a tap on the row chooses
// the tile under it, as a carousel does.
class Tiles : public ui::CollectionViewDataSource {
public:
    explicit Tiles(ui::CollectionView& row) {
        row.registerCellFactory("Tile", [this] {
            auto* cell = new ui::CollectionViewCell();
            auto* follow = new ui::Button(QRectF(70, 10, 30, 30));
            follow->addAction(ui::ControlEvent::TouchUpInside, [this, follow] {
                followed.push_back(follow->property("item").toInt());
            });
            cell->contentView()->addSubview(follow);
            return cell;
        });
        row.addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([this, &row](ui::GestureRecognizer& tap) {
                if (const auto item = row.indexPathForItem(tap.location(&row)))
                    chosen.push_back(item->item);
            }));
    }
    std::vector<int> chosen;
    std::vector<int> followed;
    int numberOfItems(ui::CollectionView*, int) override { return 8; }
    ui::CollectionViewCell* cellForItem(ui::CollectionView* row,
                                        const ui::IndexPath& path) override {
        ui::CollectionViewCell* cell = row->dequeueReusableCell("Tile", path);
        followButton(*cell)->setProperty("item", path.item);
        return cell;
    }
    static ui::Button* followButton(ui::CollectionViewCell& cell) {
        return qobject_cast<ui::Button*>(cell.contentView()->subviews().front());
    }
};

} // namespace

// A collection's items that a tap chooses are stops, their buttons after them: the arrow keys
// go from item to item, the collection following, its ends holding the focus; Return or Space
// chooses the item, or presses its button; Up and Down leave a row that does not scroll
// vertically to the page's own keys.
TEST_F(KeyboardNavigationTest, ArrowKeysGoFromItemToItemOfACollectionAndReturnChoosesOne) {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(110, 150));
    auto* row = new ui::CollectionView(QRectF(0, 100, 375, 150), layout);
    auto tiles = std::make_shared<Tiles>(*row);
    row->setDataSource(tiles);
    root->view()->addSubview(row);
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();
    const auto tile = [&](int item) { return row->cellForItem(ui::IndexPath::forItem(item, 0)); };

    press(Qt::Key_Tab);
    ASSERT_EQ(focus.focusedView(), tile(0));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), Tiles::followButton(*tile(0)));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus.focusedView(), tile(1));
    for (int step = 0; step < 5; ++step)
        press(Qt::Key_Right);
    ASSERT_TRUE(tile(6));
    EXPECT_EQ(focus.focusedView(), tile(6));
    EXPECT_TRUE(row->bounds().contains(tile(6)->frame())) << "scrolled into sight";
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(focus.focusedView(), tile(7)) << "the row's end holds it";
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(focus.focusedView(), tile(6)) << "no item below";
    EXPECT_EQ(tiles->chosen, std::vector<int>{6});
    EXPECT_EQ(tiles->followed, std::vector<int>{0});
}

// The ring around a small button is drawn outside it, and goes where the button goes: it moves,
// hides and ends with it.
TEST_F(KeyboardNavigationTest, TheRingAroundASmallButtonFollowsIt) {
    auto* menu = new ui::Button(QRectF(8, 13, 22, 14));
    menu->addAction(ui::ControlEvent::TouchUpInside, [] {});
    root->view()->addSubview(menu);
    window.layoutIfNeeded();
    ui::KeyboardFocus& focus = window.keyboardFocus();
    press(Qt::Key_Tab);
    ASSERT_EQ(focus.focusedView(), menu);
    const auto ring = [&] {
        for (ui::View* view : root->view()->subviews())
            if (view != menu && view->isVisible() && view->frame().contains(menu->frame()))
                return view;
        return static_cast<ui::View*>(nullptr);
    };
    ASSERT_TRUE(ring()) << "outside the button, around it";
    EXPECT_GT(ring()->frame().width(), menu->frame().width());
    menu->setFrame(QRectF(100, 200, 22, 14));
    ASSERT_TRUE(ring());
    menu->setHidden(true);
    EXPECT_FALSE(ring());
    EXPECT_EQ(focus.focusedView(), nullptr);
    menu->setHidden(false);
    EXPECT_TRUE(ring());
    delete menu;
    for (ui::View* view : root->view()->subviews())
        EXPECT_FALSE(view->isVisible()) << "no ring left behind";
}

namespace {

// A stage whose field takes the keys each time it appears, as a finder's code field does, with a
// button that opens the next stage.
class FocusingStage : public ui::ViewController {
public:
    explicit FocusingStage(std::function<void()> next) : next_(std::move(next)) {}
    void viewDidLoad() override {
        ui::ViewController::viewDidLoad();
        field = new ui::TextField(QRectF(20, 120, 335, 40));
        view()->addSubview(field);
        other = new ui::Button(QRectF(20, 200, 335, 44));
        other->setTitle("Use my e-mail instead");
        other->addAction(ui::ControlEvent::TouchUpInside, [this] { next_(); });
        view()->addSubview(other);
    }
    void viewDidAppear(bool animated) override {
        ui::ViewController::viewDidAppear(animated);
        field->becomeFirstResponder();
    }
    ui::TextField* field = nullptr;
    ui::Button* other = nullptr;

private:
    std::function<void()> next_;
};

} // namespace

// A stage comes back (Escape on the next one): the focus is on the button that opened the next
// stage, not in the field that the stage focuses each time it appears.
TEST_F(KeyboardNavigationTest, TheFocusComesBackToTheOpenerRatherThanTheFieldAStageFocuses) {
    std::shared_ptr<ui::NavigationController> stages;
    auto second = std::make_shared<FocusingStage>([] {});
    auto first =
        std::make_shared<FocusingStage>([&] { stages->pushViewController(second, false); });
    stages = std::make_shared<ui::NavigationController>(first);
    window.setRootViewController(stages);
    window.layoutIfNeeded();
    ASSERT_TRUE(waitFor([&] { return first->field && first->field->isFirstResponder(); }));
    ASSERT_TRUE(waitFor([&] {
        press(Qt::Key_Tab);
        return window.keyboardFocus().focusedView() == first->other;
    }));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return second->field && second->field->isFirstResponder(); }));
    testsupport::settle();
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return stages->topViewController() == first.get(); }));
    testsupport::settle();
    EXPECT_EQ(window.keyboardFocus().focusedView(), first->other);
    EXPECT_FALSE(first->field->isFirstResponder());
}
