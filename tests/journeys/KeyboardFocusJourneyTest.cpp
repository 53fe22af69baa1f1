// The member on the home feed with the keyboard alone: every card kind opens its story from its
// one stop by Return or Space; the focus comes back to what opened a screen once it closes; a
// focused stop is scrolled clear of the bars; the onboarding card's date wheel turns by the
// arrow keys, takes its date by Return and closes by Escape.
#include "tests/journeys/MemberJourneyTest.h"

#include "Application/SideMenuViewController.h"
#include "Controllers/ImageContentViewController.h"
#include "Controllers/WebContentViewController.h"
#include "Models/ZRQuestionModel.h"
#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "Views/QuestionAnswer.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRQuestionView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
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
    bool feedInFront() const {
        return shownController<FeedViewController>(router()->topMostVisibleViewController()) ==
                   feed &&
               feed->isAppeared();
    }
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
    start();
    ZRFeedOnboardingCard* onboarding = onboardingCard();
    ASSERT_TRUE(onboarding);
    ZRQuestionView* question = onboarding->questionViews().back();
    ui::TextField* field = question->textField();
    ui::DatePicker* wheel = question->datePicker();
    const auto answer = [&] { return question->model()->questionModel()->userResponse; };
    ASSERT_TRUE(pressUntil([&] { return field->isFirstResponder(); }));
    ASSERT_TRUE(waitFor([&] { return wheel->isVisible(); }));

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

} // namespace
