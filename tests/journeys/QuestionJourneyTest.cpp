// The member answers the questions on their cards: types a text answer, picks a day on the date
// wheels, and saves each; the answer goes to the service as the card's response.
#include "tests/journeys/MemberJourneyTest.h"

#include "Views/ZRButton.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRQuestionView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "tests/support/Tap.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>
#include <QTimeZone>

using namespace ferrolin;
using namespace journeys;

namespace {

class QuestionJourneyTest : public MemberJourneyTest {
protected:
    void SetUp() override {
        MemberJourneyTest::SetUp();
        answerFeed(
            "program=101",
            R"({"feed":[{"type":"question","attributes":{"id":"1301","question_type":"text_answer",)"
            R"("question_text":"What should the canteen serve?","required":true,)"
            R"("verified":false,"help_text":"","choices":[]}},)"
            R"({"type":"question","attributes":{"id":"1302","question_type":"date_picker",)"
            R"("question_text":"When did you join?","required":true,"verified":false,)"
            R"("help_text":"","choices":[]}}]})");
    }
    /// The response of the last answer sent.
    static QJsonObject lastResponse() {
        const auto sent = service().requestsTo("POST", "/api/v1/responses");
        if (sent.empty())
            return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body))
            .object()
            .value(u"response"_qs)
            .toObject();
    }
    /// Clicks the middle of the question's field.
    void clickField(ZRFeedQuestionCard& card) {
        ui::TextField* field = card.questionView()->textField();
        testsupport::tapAt(*window(), field->convertTo(field->bounds().center(), nullptr));
    }
    /// The date wheels of the date question, shown in place of the keyboard once the member
    /// clicked its field.
    ui::DatePicker* openDateWheels() {
        start();
        dateCard = cardOf<ZRFeedQuestionCard>(1302);
        if (!dateCard)
            return nullptr;
        clickField(*dateCard);
        ui::DatePicker* picker = dateCard->questionView()->datePicker();
        if (!waitFor([&] { return picker->isVisible(); }))
            return nullptr;
        window()->layoutIfNeeded();
        return picker;
    }
    void save(ZRFeedQuestionCard& card) {
        const std::size_t sent = service().requestsTo("POST", "/api/v1/responses").size();
        testsupport::tap(*window(), *card.saveButton());
        ASSERT_TRUE(waitFor(
            [&] { return service().requestsTo("POST", "/api/v1/responses").size() == sent + 1; }));
    }

    ZRFeedQuestionCard* dateCard = nullptr;
};

TEST_F(QuestionJourneyTest, ATypedAnswerIsSentWithItsQuestion) {
    start();
    auto* card = cardOf<ZRFeedQuestionCard>(1301);
    ASSERT_TRUE(card);
    clickField(*card);
    QLineEdit* editor = card->questionView()->textField()->lineEdit();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClicks(editor, u"Soup"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(card->questionView()->textField()->isFirstResponder());
    save(*card);
    EXPECT_EQ(lastResponse(), (QJsonObject{{u"question_id"_qs, u"1301"_qs},
                                           {u"answer_text"_qs, u"Soup"_qs},
                                           {u"question_type"_qs, u"text_answer"_qs}}));
}

TEST_F(QuestionJourneyTest, ADayPickedOnTheWheelsIsSentAsThatDaysMidnight) {
    ui::DatePicker* picker = openDateWheels();
    ASSERT_TRUE(picker) << "the wheels replace the keys";
    ZRFeedQuestionCard* card = dateCard;
    // A tap one row off the middle of the day wheel turns it by one day, back near a month's
    // end so that the day stays in the month.
    const QDate before = picker->date();
    ui::PickerView* wheels = picker->pickerView();
    const double wheelRow = 32;
    const double rowOffset = wheelRow * (before.day() > 27 ? -1 : 1);
    const QPointF dayWheel(wheels->bounds().width() / 2, wheels->bounds().height() / 2 + rowOffset);
    testsupport::tapAt(*window(), wheels->convertTo(dayWheel, nullptr));
    const QDate picked = picker->date();
    EXPECT_EQ(std::abs(picked.daysTo(before)), 1);
    EXPECT_EQ(card->questionView()->textField()->text(), picked.toString(u"yyyy-MM-dd"_qs));
    save(*card);
    EXPECT_EQ(
        lastResponse(),
        (QJsonObject{
            {u"question_id"_qs, u"1302"_qs},
            {u"answer_text"_qs,
             QString::number(QDateTime(picked, QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch())},
            {u"question_type"_qs, u"date_picker"_qs}}));
}

TEST_F(QuestionJourneyTest, TheMouseWheelTurnsTheDayWheel) {
    ui::DatePicker* picker = openDateWheels();
    ASSERT_TRUE(picker);
    // A notch up brings the day before to the middle, a notch down the day after (back near a
    // month's end, so that the day stays in the month).
    const QDate before = picker->date();
    const int notches = before.day() > 27 ? 1 : -1;
    ui::PickerView* wheels = picker->pickerView();
    turnWheel(wheels->convertTo(wheels->bounds().center(), nullptr), notches);
    const QDate picked = picker->date();
    EXPECT_EQ(before.daysTo(picked), -notches);
    EXPECT_EQ(dateCard->questionView()->textField()->text(), picked.toString(u"yyyy-MM-dd"_qs));
}

} // namespace
