// The member answers the home feed's dropdown question: a click on its field opens the picker
// of its choices, the chosen one fills the field, and saving sends it as the card's response; by
// the keys alone, the arrow keys turn the picker's wheel and Return takes its row, one ring
// showing where the keys are all the while.
#include "tests/journeys/MemberJourneyTest.h"

#include "Views/ZRButton.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRPickerControllerViewController.h"
#include "Views/ZRQuestionView.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

using namespace ferrolin;
using namespace journeys;

namespace {

using DropdownAnswerJourneyTest = MemberJourneyTest;

TEST_F(DropdownAnswerJourneyTest, TheChoicePickedIsSentAsTheAnswer) {
    start();
    auto* card = cardOf<ZRFeedQuestionCard>(1190);
    ASSERT_TRUE(card);
    ui::TextField* field = card->questionView()->textField();
    testsupport::tapAt(*window(), field->convertTo(field->bounds().center(), nullptr));
    ZRPickerControllerViewController* picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        picker = shownController<ZRPickerControllerViewController>(tabBar());
        return picker != nullptr;
    }));
    picker->pickerView()->selectRow(1, 0, false);
    picker->doneTapped();
    ASSERT_EQ(field->text(), u"Lisbon"_qs);

    ASSERT_TRUE(
        waitFor([&] { return !shownController<ZRPickerControllerViewController>(tabBar()); }));
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *card->saveButton());
    ASSERT_TRUE(
        waitFor([&] { return service().requestsTo("POST", "/api/v1/responses").size() == 1; }));
    const QJsonObject sent =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(service().requestsTo("POST", "/api/v1/responses")[0].body))
            .object()
            .value(u"response"_qs)
            .toObject();
    EXPECT_EQ(sent, (QJsonObject{{u"question_id"_qs, u"1190"_qs},
                                 {u"answer_text"_qs, u"Lisbon"_qs},
                                 {u"question_type"_qs, u"dropdown"_qs}}));
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));
}

// Tab to the office question's field and Return open the wheel (Berlin, Lisbon); Down and Up
// turn it, its ends holding, and Return takes the row it shows. One ring shows at a time: the
// wheel's around its middle row while the keys turn it, the button's once Tab goes there.
TEST_F(DropdownAnswerJourneyTest, TheArrowKeysTurnTheWheelAndReturnTakesItsRow) {
    start();
    const auto question = [&]() -> ZRFeedQuestionCard* {
        return qobject_cast<ZRFeedQuestionCard*>(
            feed->tableView()->cellForRow(ui::IndexPath::forRow(rowOf(1190), 0)));
    };
    ASSERT_TRUE(pressUntil(
        [&] { return question() && focusedView() == question()->questionView()->textField(); }));
    ui::TextField* field = question()->questionView()->textField();
    pressKey(Qt::Key_Return);
    ZRPickerControllerViewController* picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        picker = shownController<ZRPickerControllerViewController>(tabBar());
        return picker != nullptr;
    }));
    testsupport::settle();
    ASSERT_EQ(picker->pickerView()->selectedRowInComponent(0), 0) << "Berlin";
    // The rings drawn: the focus ring's views shown, and the wheel's own around its middle row.
    const auto rings = [&] {
        int drawn = 0;
        for (const ui::FocusRing* ring : window()->findChildren<ui::FocusRing*>())
            drawn += ring->isVisible() ? 1 : 0;
        ui::PickerView* wheel = picker->pickerView();
        QImage pixels(wheel->QWidget::size(), QImage::Format_ARGB32);
        pixels.fill(Qt::white);
        wheel->render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
        bool wheelRinged = false;
        for (int y = 0; y < pixels.height() && !wheelRinged; ++y)
            for (int x = 0; x < pixels.width() && !wheelRinged; ++x)
                wheelRinged = pixels.pixel(x, y) == QColor(0, 122, 255).rgb();
        return drawn + (wheelRinged ? 1 : 0);
    };
    EXPECT_EQ(rings(), 1) << "as the wheel opens";
    const std::pair<Qt::Key, int> turns[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_Down, 1}};
    for (const auto& [key, row] : turns) {
        pressKey(key);
        EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), row);
        EXPECT_EQ(rings(), 1);
    }
    ASSERT_TRUE(
        pressUntil([&] { return qobject_cast<ui::Control*>(focusedView()); }, Qt::Key_Tab, 5));
    EXPECT_EQ(rings(), 1) << "on a button of the wheel's bar";
    pressUntil([&] { return focusedView() == picker->pickerView(); }, Qt::Key_Tab, 5);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(
        waitFor([&] { return !shownController<ZRPickerControllerViewController>(tabBar()); }));
    EXPECT_EQ(field->text(), u"Lisbon"_qs);
}

} // namespace
