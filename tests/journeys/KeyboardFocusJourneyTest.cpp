// The member on the home feed with the keyboard alone: every card kind opens its story from its
// one stop by Return or Space, the welcome card too; the focus comes back to what opened a screen
// once it closes; a focused stop is scrolled clear of the bars, and kept so when a message pushes
// it down; the onboarding card's date wheel turns by the arrow keys, takes its date by Return and
// closes by Escape, and goes with its field when the feed is wheeled away from it, its month's
// ring clear of the window's side; Tab from a card that the arrow keys ringed goes into it; once
// the onboarding card is saved and goes the focus goes to the card in its place, which keeps the
// answer chosen on it; the share sheet's rows go by Up and Down.
#include "tests/journeys/MemberJourneyTest.h"

#include "Application/SideMenuViewController.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Extensions/Localizable.h"
#include "Models/ZRQuestionModel.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "Views/FloatingAlertView.h"
#include "Views/QuestionAnswer.h"
#include "Views/QuestionErrorView.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRFeedVideoCard.h"
#include "Views/ZRPickerControllerViewController.h"
#include "Views/ZRQuestionView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "tests/support/Settle.h"

#include <functional>

using namespace ferrolin;
using namespace journeys;

namespace {

class KeyboardFocusJourneyTest : public MemberJourneyTest {
protected:
    /// The onboarding card, while in view.
    ZRFeedOnboardingCard* onboardingCard() const {
        for (ui::TableViewCell* cell : feed->tableView()->visibleCells())
            if (auto* card = qobject_cast<ZRFeedOnboardingCard*>(cell))
                return card;
        return nullptr;
    }
    /// Escape, and the home feed in front again.
    void escapeToTheFeed() {
        testsupport::settle();
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return feedInFront(); }));
        testsupport::settle();
    }
    /// The card of the office question, while in view.
    ZRFeedQuestionCard* officeCard() const {
        return qobject_cast<ZRFeedQuestionCard*>(
            feed->tableView()->cellForRow(ui::IndexPath::forRow(rowOf(1190), 0)));
    }
    /// Starts the app and tabs to the onboarding card's start date: its question, once its
    /// field edits with the date wheel up; none when it did not.
    ZRQuestionView* openStartDateWheel() {
        start();
        ZRFeedOnboardingCard* onboarding = onboardingCard();
        if (!onboarding || onboarding->questionViews().empty())
            return nullptr;
        ZRQuestionView* question = onboarding->questionViews().back();
        const bool open = pressUntil([&] { return question->textField()->isFirstResponder(); }) &&
                          waitFor([&] { return question->datePicker()->isVisible(); });
        return open ? question : nullptr;
    }
    /// Starts the app on the seeded feed with its onboarding card, whatever the tests before
    /// answered (the cards come back for the tests after), and answers the onboarding card's
    /// start date, the one it requires, by the keys; false when it was not answered.
    bool startAndAnswerTheStartDate() {
        service().forgetWrites();
        forgetWritesAfter_ = true;
        start();
        ZRFeedOnboardingCard* onboarding = onboardingCard();
        if (!onboarding)
            return false;
        ZRQuestionView* startDate = onboarding->questionViews().back();
        if (!pressUntil([&] { return startDate->textField()->isFirstResponder(); }))
            return false;
        pressKey(Qt::Key_Return);
        return !startDate->model()->questionModel()->userResponse.isEmpty();
    }
    /// Tab to the office question's field, and Lisbon chosen on its wheel by the keys: the
    /// focus back on the field that shows it; false otherwise.
    bool chooseLisbonForTheOffice() {
        const auto officeField = [&]() -> ui::View* {
            return officeCard() ? officeCard()->questionView()->textField() : nullptr;
        };
        if (!pressUntil([&] { return officeField() && focusedView() == officeField(); }))
            return false;
        pressKey(Qt::Key_Return);
        if (!waitForTopScreen<ZRPickerControllerViewController>())
            return false;
        testsupport::settle();
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Return);
        return waitFor([&] { return officeField() && focusedView() == officeField(); }) &&
               officeCard()->questionView()->textField()->text() == u"Lisbon"_qs;
    }
    void TearDown() override {
        if (forgetWritesAfter_)
            service().forgetWrites();
        MemberJourneyTest::TearDown();
    }
    static QRectF inWindow(const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr);
    }
    /// Whether the focus is on `card` or one of its stops.
    bool focusIn(const ui::View* card) const {
        const ui::View* focused = focusedView();
        return card && focused && (focused == card || focused->isDescendantOf(card));
    }
    bool feedInFront() const {
        return shownController<FeedViewController>(router()->topMostVisibleViewController()) ==
                   feed &&
               feed->isAppeared();
    }

private:
    bool forgetWritesAfter_ = false;
};

// Each card kind has one stop, its row: Return or Space there opens the story as a tap on the
// card does, and the stop after it is one of the card's own controls, not a second ring around
// the card. Back on the feed, the focus is on the card again.
TEST_F(KeyboardFocusJourneyTest, EveryCardKindOpensItsStoryFromItsOneStop) {
    start();
    const auto isTop = [&]<typename Screen>(Screen*) {
        return std::function<bool()>([&] {
            return dynamic_cast<Screen*>(router()->topMostVisibleViewController()) != nullptr;
        });
    };
    struct Case {
        const char* kind;
        qint64 id;
        Qt::Key key;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {"landscape", 1180, Qt::Key_Return, isTop(static_cast<WebContentViewController*>(nullptr))},
        {"picture", 1186, Qt::Key_Space, isTop(static_cast<ImageContentViewController*>(nullptr))},
        {"portrait", 1187, Qt::Key_Return, isTop(static_cast<WebContentViewController*>(nullptr))},
        {"portrait by Space", 1183, Qt::Key_Space,
         isTop(static_cast<WebContentViewController*>(nullptr))},
    };
    for (const Case& card : cases) {
        SCOPED_TRACE(card.kind);
        auto* cell = focusCard<FeedContentCard>(card.id);
        ASSERT_TRUE(cell);
        pressKey(Qt::Key_Tab);
        ui::View* next = focusedView();
        ASSERT_TRUE(next && next->isDescendantOf(cell));
        EXPECT_LT(next->size().width() * next->size().height(),
                  cell->size().width() * cell->size().height() / 2)
            << "the card's next stop is one of its controls";
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(focusedView(), cell);
        pressKey(card.key);
        ASSERT_TRUE(waitFor(card.opened));
        escapeToTheFeed();
        EXPECT_EQ(focusedRow(), rowOf(card.id)) << "the focus is back on the card";
    }
}

// The control that opened a screen has the focus again once that screen closes: the menu button
// after the side menu, the share button after the share sheet.
TEST_F(KeyboardFocusJourneyTest, TheFocusComesBackToTheControlThatOpenedAScreen) {
    start();
    struct Case {
        const char* name;
        std::function<ui::View*()> opener;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"side menu",
         [&]() -> ui::View* {
             pressUntil([&] {
                 auto* button = qobject_cast<ui::Button*>(focusedView());
                 return button && button->accessibilityLabel() == u"Access Side Menu"_qs;
             });
             return focusedView();
         },
         [&] { return shownController<SideMenuViewController>(root()) != nullptr; }},
        {"share sheet",
         [&]() -> ui::View* {
             auto* card = focusCard<FeedContentCard>(1187);
             if (!card)
                 return nullptr;
             ui::Button* share = card->hudView()->shareButton();
             pressUntil([&] { return focusedView() == share; });
             return focusedView() == share ? share : nullptr;
         },
         [&] {
             return dynamic_cast<ui::AlertController*>(router()->topMostVisibleViewController()) !=
                    nullptr;
         }},
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(screen.name);
        ui::View* opener = screen.opener();
        ASSERT_TRUE(opener);
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(waitFor(screen.shown));
        testsupport::settle();
        pressKey(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !screen.shown(); }));
        EXPECT_TRUE(waitFor([&] { return focusedView() == opener; }));
        testsupport::settle();
        EXPECT_EQ(focusedView(), opener);
    }
}

// Tab from the welcome card reaches the onboarding card's first field and then the office
// question's field, both under the tab bar at first: each is scrolled clear of the bars.
TEST_F(KeyboardFocusJourneyTest, AFocusedFieldIsScrolledClearOfTheBars) {
    start();
    ZRFeedOnboardingCard* onboarding = onboardingCard();
    ASSERT_TRUE(onboarding);
    ASSERT_FALSE(onboarding->questionViews().empty());
    ui::TextField* team = onboarding->questionViews().front()->textField();
    const auto officeField = [&]() -> ui::View* {
        auto* card = qobject_cast<ZRFeedQuestionCard*>(
            feed->tableView()->cellForRow(ui::IndexPath::forRow(rowOf(1190), 0)));
        return card ? card->questionView()->textField() : nullptr;
    };
    ui::TabBar* tabs = tabBar()->tabBar();
    ui::NavigationBar* bar = stack(Tab::home)->navigationBar();
    const auto inWindow = [](const ui::View& view) {
        return view.convertRectTo(view.bounds(), nullptr);
    };
    ASSERT_GT(inWindow(*team).bottom(), inWindow(*tabs).top()) << "under the tab bar at first";
    struct Case {
        const char* name;
        std::function<bool()> reached;
        std::function<ui::View*()> field;
    };
    const Case cases[] = {
        {"the team field", [&] { return team->isFirstResponder(); }, [&] { return team; }},
        {"the office field", [&] { return officeField() && focusedView() == officeField(); },
         officeField},
    };
    for (const Case& field : cases) {
        SCOPED_TRACE(field.name);
        ASSERT_TRUE(pressUntil(field.reached));
        window()->layoutIfNeeded();
        const QRectF shown = inWindow(*field.field());
        EXPECT_LE(shown.bottom(), inWindow(*tabs).top());
        EXPECT_GE(shown.top(), inWindow(*bar).bottom());
    }

    // A field whose wheel shows in the keyboard's place stays clear of the wheel and its bar.
    pressKey(Qt::Key_Escape);
    ASSERT_GE(onboarding->questionViews().size(), 2u);
    ui::TextField* date = onboarding->questionViews()[1]->textField();
    ASSERT_TRUE(date->inputView() && date->inputAccessoryView());
    ASSERT_TRUE(pressUntil([&] { return date->isFirstResponder(); }));
    window()->layoutIfNeeded();
    const double wheelTop = inWindow(*date->inputAccessoryView()).top();
    EXPECT_LE(inWindow(*date).bottom(), wheelTop);
    EXPECT_GE(inWindow(*date).top(), inWindow(*bar).bottom());
}

// The onboarding card's date wheel by the keys: Escape closes it with no date; Return on the
// ringed field opens it again; Down turns its month, and the feed behind stays; Return takes the
// wheel's date and closes it.
TEST_F(KeyboardFocusJourneyTest, TheDateWheelTurnsByTheArrowKeysAndTakesItsDateByReturn) {
    ZRQuestionView* question = openStartDateWheel();
    ASSERT_TRUE(question);
    ui::TextField* field = question->textField();
    ui::DatePicker* wheel = question->datePicker();
    const auto answer = [&] { return question->model()->questionModel()->userResponse; };

    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return !wheel->isVisible(); }));
    EXPECT_TRUE(answer().isEmpty()) << "no date taken";
    EXPECT_TRUE(feedInFront());
    EXPECT_EQ(focusedView(), field) << "the field keeps the focus";

    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return wheel->isVisible(); }));
    const QPointF feedOffset = feed->tableView()->contentOffset();
    const QDate before = wheel->date();
    // Right twice: the year's wheel, which turns either way from any day.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down})
        pressKey(key);
    EXPECT_EQ(wheel->date().year(), before.year() + 1);
    EXPECT_EQ(feed->tableView()->contentOffset(), feedOffset) << "the feed behind stays";
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(wheel->date().year(), before.year() - 1);
    const QDate chosen = wheel->date();
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !wheel->isVisible(); }));
    EXPECT_EQ(answer(), QuestionAnswer::dateResponse(chosen));
    EXPECT_EQ(field->text(), QuestionAnswer::displayText(chosen));
}

// The date wheel's month, the wheel at the window's left side, ringed by the arrow keys: its ring
// keeps clear of the window's side, as every ring does.
TEST_F(KeyboardFocusJourneyTest, TheDateWheelsMonthRingKeepsClearOfTheWindowsSide) {
    ZRQuestionView* question = openStartDateWheel();
    ASSERT_TRUE(question);
    ui::PickerView* wheels = question->datePicker()->pickerView();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down}) {
        pressKey(key);
        ASSERT_TRUE(wheels->isVisible());
        ASSERT_FALSE(wheels->keyRingArea().isEmpty());
        EXPECT_TRUE(ringInSight(*wheels, wheels->keyRingArea()));
    }
}

// The welcome card's picture, title and description open its page: one thing, one stop (its
// row), which Return takes; its other stops are its buttons.
TEST_F(KeyboardFocusJourneyTest, TheWelcomeCardIsOneStop) {
    start();
    ZRFeedVideoCard* welcome = nullptr;
    for (ui::TableViewCell* cell : feed->tableView()->visibleCells())
        welcome = welcome ? welcome : qobject_cast<ZRFeedVideoCard*>(cell);
    ASSERT_TRUE(welcome);
    ASSERT_TRUE(pressUntil([&] { return focusedView() == welcome; }));
    std::vector<ui::View*> inside;
    for (ui::View* stop = welcome;
         stop && (stop == welcome || stop->isDescendantOf(welcome)) && inside.size() < 10;
         stop = focusedView()) {
        inside.push_back(stop);
        pressKey(Qt::Key_Tab);
    }
    for (ui::View* stop : inside) {
        EXPECT_NE(stop, welcome->titleLabel());
        EXPECT_NE(stop, welcome->descriptionLabel());
        EXPECT_NE(stop, welcome->backgroundImageView());
        EXPECT_TRUE(stop == welcome || qobject_cast<ui::Control*>(stop))
            << "after the card, only its buttons";
    }
    pressUntil([&] { return focusedView() == welcome; }, Qt::Key_Backtab, 10);
    ASSERT_EQ(focusedView(), welcome);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] {
        return dynamic_cast<WebContentViewController*>(router()->topMostVisibleViewController());
    }));
}

// The welcome card ringed, Down rings the onboarding card, which is no stop of its own (its fields
// are): Tab goes into it, to YOUR TEAM. Down twice from the welcome card rings the office card,
// and Tab goes to its field; Up rings the onboarding card again, and Shift+Tab goes to the
// welcome card's last stop, before it.
TEST_F(KeyboardFocusJourneyTest, TabGoesIntoTheCardTheArrowKeysRinged) {
    start();
    ASSERT_TRUE(pressUntil([&] { return focusedRow() == 0; })) << "the welcome card";
    ui::TableViewCell* welcome = feed->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
    const int onboardingRow = rowOf(ZRFeedItem::onboardingId);
    ASSERT_EQ(onboardingRow, 1);

    pressKey(Qt::Key_Down);
    ASSERT_EQ(focusedRow(), onboardingRow);
    ZRFeedOnboardingCard* onboarding = onboardingCard();
    ASSERT_TRUE(onboarding);
    pressKey(Qt::Key_Tab);
    ui::TextField* team = onboarding->questionViews().front()->textField();
    EXPECT_TRUE(team->isFirstResponder()) << "Tab goes into the ringed card, to YOUR TEAM";
    EXPECT_FALSE(focusIn(welcome)) << "not back to the welcome card";

    ASSERT_TRUE(pressUntil([&] { return focusedRow() == 0; }, Qt::Key_Backtab));
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    ASSERT_EQ(focusedRow(), rowOf(1190)) << "the office card";
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(officeCard());
    EXPECT_EQ(focusedView(), officeCard()->questionView()->textField())
        << "Tab goes to the office card's field, not to a field above it";
    EXPECT_FALSE(team->isFirstResponder());

    pressKey(Qt::Key_Up);
    ASSERT_EQ(focusedRow(), onboardingRow);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    welcome = feed->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
    EXPECT_TRUE(focusIn(welcome) && focusedView() != welcome)
        << "Shift+Tab goes to the stop before the ringed card: the welcome card's last button";
    EXPECT_TRUE(focusRingWhollyInSight());
}

// Return on the office question's SAVE with no office chosen: "Required" shows above the button
// and pushes it down; the list follows, so that it stays clear of the tab bar.
TEST_F(KeyboardFocusJourneyTest, AFocusedButtonPushedDownByAMessageStaysClearOfTheTabBar) {
    start();
    ASSERT_TRUE(
        pressUntil([&] { return officeCard() && focusedView() == officeCard()->saveButton(); }));
    ZRFeedQuestionCard* card = officeCard();
    ui::View* save = card->saveButton();
    const double pushedFrom = inWindow(*save).top();
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return card->errorView()->isShowingMessage(); }));
    EXPECT_EQ(card->errorView()->titleLabel()->text(), u"Required"_qs);
    testsupport::settle();
    window()->layoutIfNeeded();
    EXPECT_GT(inWindow(*save).top() - inWindow(*card->errorView()).top(), 0) << "under the message";
    EXPECT_EQ(focusedView(), save);
    EXPECT_LE(inWindow(*save).bottom(), inWindow(*tabBar()->tabBar()).top())
        << "pushed from " << pushedFrom;
    EXPECT_GE(inWindow(*save).top(), inWindow(*stack(Tab::home)->navigationBar()).bottom());
}

// The onboarding card answered by the keys, Lisbon chosen for the office below it and not saved,
// then the onboarding card saved: it goes from the feed, the focus is on the card that takes its
// place (the office question), with Lisbon still chosen, and Tab goes on from there, not from the
// welcome card at the top; the office card's SAVE then sends Lisbon.
TEST_F(KeyboardFocusJourneyTest, TheOfficeChosenAndTheFocusTakeThePlaceOfTheSavedOnboardingCard) {
    ASSERT_TRUE(startAndAnswerTheStartDate());
    ASSERT_TRUE(chooseLisbonForTheOffice());
    const auto officeField = [&]() -> ui::TextField* {
        return officeCard() ? officeCard()->questionView()->textField() : nullptr;
    };

    ZRButton* save = onboardingCard()->saveButton();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == save; }, Qt::Key_Backtab));
    window()->layoutIfNeeded();
    const QRectF place = inWindow(*save);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rowOf(ZRFeedItem::onboardingId) < 0; }));
    ASSERT_TRUE(waitFor([&] { return focusedView() != nullptr; })) << "a stop has the focus";
    testsupport::settle();
    window()->layoutIfNeeded();
    ui::View* taken = focusedView();
    ASSERT_TRUE(taken);
    ASSERT_TRUE(officeCard()) << "the office question's card, now in the onboarding card's row";
    EXPECT_TRUE(taken == officeCard() || taken->isDescendantOf(officeCard()))
        << "the card in the gone card's place has the focus; the save button was at " << place.y()
        << ", the focus is at " << inWindow(*taken).y();
    EXPECT_TRUE(focusRingWhollyInSight());
    EXPECT_EQ(officeField()->text().toStdString(), "Lisbon") << "the office chosen is kept";
    EXPECT_EQ(officeCard()->questionView()->model()->questionModel()->userResponse.toStdString(),
              "Lisbon");

    pressKey(Qt::Key_Tab);
    ui::TableViewCell* welcome = feed->tableView()->cellForRow(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(focusedView());
    EXPECT_FALSE(welcome && (focusedView() == welcome || focusedView()->isDescendantOf(welcome)))
        << "Tab goes on from the place, not from the top";
    ASSERT_TRUE(
        pressUntil([&] { return officeCard() && focusedView() == officeCard()->saveButton(); },
                   Qt::Key_Tab, 3));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(
        waitFor([&] { return service().requestsTo("POST", "/api/v1/responses").size() == 1; }));
    EXPECT_NE(
        service().requestsTo("POST", "/api/v1/responses")[0].body.find(R"("answer_text":"Lisbon")"),
        std::string::npos)
        << "the office card sends Lisbon";
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
}

// The other way round: the start date answered, Lisbon chosen and the office card saved first.
// The onboarding card keeps its date as the feed reloads without the office card; saved in its
// turn, it leaves the feed, which is shorter now and moves up to its end, and the focus goes to
// the card in its place all the same, ringed in sight.
TEST_F(KeyboardFocusJourneyTest, TheOnboardingAnswerAndTheFocusStayWhenTheOfficeIsSavedFirst) {
    ASSERT_TRUE(startAndAnswerTheStartDate());
    const auto startDate = [&] { return onboardingCard()->questionViews().back(); };
    const QString date = startDate()->textField()->text();
    ASSERT_TRUE(chooseLisbonForTheOffice());
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusedView(), officeCard()->saveButton());
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rowOf(1190) < 0; }));
    testsupport::settle();
    window()->layoutIfNeeded();
    ASSERT_TRUE(onboardingCard());
    EXPECT_EQ(startDate()->textField()->text().toStdString(), date.toStdString())
        << "the onboarding card keeps its date";

    ASSERT_TRUE(pressUntil([&] { return focusedView() == onboardingCard()->saveButton(); },
                           Qt::Key_Backtab));
    const int place = rowOf(ZRFeedItem::onboardingId);
    const qint64 next = feed->controller()->feedItems().at(size_t(place) + 1)->Id;
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return rowOf(ZRFeedItem::onboardingId) < 0; }));
    ASSERT_TRUE(waitFor([&] { return focusedView() != nullptr; })) << "a stop has the focus";
    testsupport::settle();
    window()->layoutIfNeeded();
    ui::TableViewCell* taking =
        feed->tableView()->cellForRow(ui::IndexPath::forRow(rowOf(next), 0));
    EXPECT_TRUE(focusIn(taking)) << "the card in the onboarding card's place has the focus";
    EXPECT_TRUE(focusRingWhollyInSight());
}

// The onboarding card's date wheel is up for its field, and the member wheels the feed on until
// the field has left the window: the wheel goes with it, and the feed stays where it was wheeled.
TEST_F(KeyboardFocusJourneyTest, TheDateWheelGoesWithItsFieldWheeledOutOfSight) {
    ZRQuestionView* question = openStartDateWheel();
    ASSERT_TRUE(question);
    ui::TextField* field = question->textField();
    ui::DatePicker* wheel = question->datePicker();
    window()->layoutIfNeeded();
    const QPointF overTheFeed(window()->bounds().center().x(), 200);
    const auto fieldShown = [&] {
        return field->isVisible() && inWindow(*field).intersects(window()->bounds());
    };
    for (int notch = 0; notch < 40 && fieldShown(); ++notch) {
        turnWheel(overTheFeed, -1);
        testsupport::settle();
    }
    ASSERT_FALSE(fieldShown()) << "the field left the window";
    EXPECT_TRUE(waitFor([&] { return !wheel->isVisible(); })) << "the wheel went";
    EXPECT_FALSE(field->isFirstResponder());
    const QPointF wheeledTo = feed->tableView()->contentOffset();
    testsupport::settle();
    EXPECT_EQ(feed->tableView()->contentOffset(), wheeledTo) << "the feed stays where wheeled";
}

// The share sheet by the keys alone: Up and Down go from row to row, its ends holding the focus.
TEST_F(KeyboardFocusJourneyTest, TheShareSheetsRowsGoByUpAndDown) {
    start();
    auto* card = focusCard<FeedContentCard>(1187);
    ASSERT_TRUE(card);
    ui::Button* share = card->hudView()->shareButton();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == share; }));
    pressKey(Qt::Key_Return);
    ui::AlertController* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = dynamic_cast<ui::AlertController*>(router()->topMostVisibleViewController());
        return sheet != nullptr;
    }));
    testsupport::settle();
    const auto focusedTitle = [&] {
        auto* button = qobject_cast<ui::Button*>(focusedView());
        return button && button->isDescendantOf(sheet->view()) ? button->currentTitle() : QString();
    };
    const QString cancel = Localizable::genericAlertCancel();
    const QString browser = Localizable::shareSheetOpenInBrowser();
    const QString copy = Localizable::shareSheetCopyLink();
    ASSERT_EQ(focusedTitle(), cancel);
    const std::pair<Qt::Key, QString> moves[] = {
        {Qt::Key_Down, cancel},
        {Qt::Key_Up, Localizable::shareSheetLinkedin()},
        {Qt::Key_Up, Localizable::shareSheetTwitter()},
        {Qt::Key_Down, Localizable::shareSheetLinkedin()},
    };
    for (const auto& [key, title] : moves) {
        pressKey(key);
        EXPECT_EQ(focusedTitle(), title);
    }
    ASSERT_TRUE(pressUntil([&] { return focusedTitle() == copy; }, Qt::Key_Up, 10));
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focusedTitle(), copy) << "the first row holds";
    pressKey(Qt::Key_Down);
    EXPECT_EQ(focusedTitle(), browser);
}

// Mail from the share sheet, with no mail program on the desktop: the toast that says so comes
// where the share button, ringed at the foot of the feed, has the focus again. The feed brings
// the button and its ring into sight clear of the toast.
TEST_F(KeyboardFocusJourneyTest, TheRingedShareButtonStaysClearOfTheHandOffsToast) {
    start();
    auto* first = focusCard<FeedContentCard>(1187);
    ASSERT_TRUE(first);
    // The bar goes as the keys take the feed on: the stops come in at the foot from now on.
    ASSERT_TRUE(waitFor([&] {
        ui::NavigationController* home = stack(Tab::home);
        return home->isNavigationBarHidden() && !home->isTransitioning();
    }));
    // The share button of the next story, Tab brings it in from below the tab bar.
    const auto ringedShare = [&]() -> ui::Button* {
        for (ui::View* around = focusedView(); around; around = around->superview())
            if (auto* hud = qobject_cast<ContentCardHudView*>(around))
                return hud->shareButton() == focusedView() && !hud->isDescendantOf(first)
                           ? hud->shareButton()
                           : nullptr;
        return nullptr;
    };
    ASSERT_TRUE(pressUntil([&] { return ringedShare() != nullptr; }));
    ui::Button* share = ringedShare();
    testsupport::settle();
    window()->layoutIfNeeded();
    const auto ringInWindow = [&] {
        return share->convertRectTo(ui::FocusRing::areaAround(*share), nullptr);
    };
    using Toast = ZRStatusAlertController::Constants;
    const QRectF toastPlace(Toast::floatingAlertHorizontalMargin,
                            window()->bounds().height() - Toast::floatingAlertBottomMargin -
                                Toast::floatingAlertHeight,
                            window()->bounds().width() - 2 * Toast::floatingAlertHorizontalMargin,
                            Toast::floatingAlertHeight);
    ASSERT_TRUE(ringInWindow().intersects(toastPlace))
        << "the ring at " << ringInWindow().y() << ", where the toast comes";

    pressKey(Qt::Key_Return);
    ui::AlertController* sheet = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(sheet);
    testsupport::settle();
    const auto focusedTitle = [&] {
        auto* button = qobject_cast<ui::Button*>(focusedView());
        return button && button->isDescendantOf(sheet->view()) ? button->currentTitle() : QString();
    };
    ASSERT_TRUE(pressUntil([&] { return focusedTitle() == Localizable::shareSheetMail(); },
                           Qt::Key_Up, 10));
    pressKey(Qt::Key_Return);
    FloatingAlertView* toast = nullptr;
    ASSERT_TRUE(waitFor([&] {
        toast = ZRStatusAlertController::shared().floatingAlertView();
        return toast->superview() &&
               toast->messageLabel()->text() == Localizable::mailNotHandedOver();
    }));
    ASSERT_TRUE(waitFor([&] { return focusedView() == share; }));
    testsupport::settle();
    window()->layoutIfNeeded();
    ASSERT_EQ(focusedView(), share);
    ASSERT_EQ(inWindow(*toast), toastPlace);
    EXPECT_FALSE(ringInWindow().intersects(toastPlace))
        << "the ring at " << ringInWindow().y() << ".." << ringInWindow().bottom()
        << ", the toast at " << toastPlace.y() << ".." << toastPlace.bottom();
    EXPECT_TRUE(focusRingWhollyInSight());
}

} // namespace
