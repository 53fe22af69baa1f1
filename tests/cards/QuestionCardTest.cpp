// Question cards: what the question shows, how each kind of answer is recorded, and the
// answers the service receives, against the test service.
#include "Views/QuestionAnswer.h"
#include "Views/QuestionErrorView.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRFeedQuestionCard.h"
#include "Views/ZRQuestionView.h"

#include "API/ZRResponsesAPI.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/CardActionsController.h"
#include "Views/ZRPickerControllerViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/cards/CardFixtures.h"
#include "tests/cards/LoopbackClient.h"
#include "tests/cards/RecordedCardActions.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// Applies the changes to question.json. The cast gives null if the fixture builds another kind of
// item.
std::shared_ptr<ZRFeedQuestionItem> questionItem(const std::vector<Change>& changes = {}) {
    return std::dynamic_pointer_cast<ZRFeedQuestionItem>(
        cardfixtures::item(u"question.json"_qs, changes));
}

// Builds a model straight from JSON, so the view model tests need neither a feed item nor a card.
std::shared_ptr<ZRQuestionModel> question(const char* json) {
    return std::make_shared<ZRQuestionModel>(itemfixtures::value(json).toObject());
}

// A dropdown takes its placeholder from the help text and falls back to the first choice: "Pick
// one" wins over "A", and with neither there is none. A multiple-choice question gets no
// placeholder even though it has choices.
TEST(QuestionViewModelTest, ShowsTheQuestionByItsKind) {
    struct Case {
        const char* json;
        QString placeholder; // empty: none
        bool icon;
    };
    const Case cases[] = {
        {R"({"question_type":"dropdown","help_text":"Pick one","choices":["A","B"]})",
         u"Pick one"_qs, true},
        {R"({"question_type":"dropdown","choices":["A","B"]})", u"A"_qs, true},
        {R"({"question_type":"dropdown"})", QString(), true},
        {R"({"question_type":"date_picker"})", QString(), true},
        {R"({"question_type":"text_answer","help_text":"Your team"})", u"Your team"_qs, false},
        {R"({"question_type":"multiple_choice","choices":["A"]})", QString(), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.json);
        const QuestionViewModel model(question(test.json), ui::ReturnKeyType::Next);
        EXPECT_EQ(model.textFieldPlaceHolderText().has_value(), !test.placeholder.isEmpty());
        // The check above doesn't stop the test when it fails, so this guard keeps an empty
        // optional from being dereferenced.
        if (model.textFieldPlaceHolderText()) {
            EXPECT_EQ(model.textFieldPlaceHolderText()->string(), test.placeholder);
            EXPECT_EQ(model.textFieldPlaceHolderText()->attributesAt(0).foregroundColor,
                      ui::Color::black().withAlpha(0.25));
        }
        EXPECT_EQ(model.hasTextFieldRightImage(), test.icon);
        EXPECT_EQ(model.returnKeyType(), ui::ReturnKeyType::Next);
    }
    // The title is upper-cased beyond ASCII, so é becomes É, while digits and punctuation stay as
    // they are.
    EXPECT_EQ(QuestionViewModel(question(R"({"question_text":"Your 2nd office, café?"})"),
                                ui::ReturnKeyType::Done)
                  .title(),
              u"YOUR 2ND OFFICE, CAFÉ?"_qs);
}

// A date answer is stored as the seconds of midnight UTC. Formatting 1551916800 in local time
// would show 2019-03-06 in zones behind UTC, hence the fixed expectation. A date answer that is no
// number is shown unchanged, and the same digits in a text answer are left alone.
TEST(QuestionViewModelTest, AStoredDayShowsAsThatDayInEveryZone) {
    struct Case {
        const char* type;
        QString answer;
        QString shown;
    };
    const Case cases[] = {
        {"date_picker", u"1551916800"_qs, u"2019-03-07"_qs}, // midnight UTC of that day
        {"date_picker", u"tomorrow"_qs, u"tomorrow"_qs},
        {"date_picker", QString(), QString()},
        {"text_answer", u"1551916800"_qs, u"1551916800"_qs},
    };
    for (const Case& test : cases) {
        auto model = question(("{\"question_type\":\"" + std::string(test.type) + "\"}").c_str());
        model->userResponse = test.answer;
        EXPECT_EQ(QuestionViewModel(model, ui::ReturnKeyType::Done).userResponse(), test.shown)
            << test.type << " " << test.answer.toStdString();
    }
    // The way back: the picked day turns into the same seconds that the first case reads, so
    // storing and showing a day agree.
    EXPECT_EQ(QuestionAnswer::dateResponse(QDate(2019, 3, 7)), u"1551916800"_qs);
}

/// The screen's side of the card actions: it sends a question card's answer as the service
/// takes it, and shows the refusals on the card.
class AnswerSender : public cardfixtures::RecordedCardActions {
public:
    // Only a reference is kept, so the API object must outlive this sender.
    explicit AnswerSender(ZRResponsesAPI& api) : api_(api) {}
    // Save and dismiss both end up here, and the recorded button is what tells a test which of
    // them was pressed. The body is built from the question's model, not from the text field.
    void questionCardSaveTapped(ZRFeedQuestionCard& card, ZRButton& button) override {
        pressed.push_back(&button);
        const auto* item = dynamic_cast<const ZRFeedQuestionItem*>(card.item().get());
        // The count goes up for any result, refusals included, so a wait for the answers also ends
        // when the service turns one down.
        api_.postResponse(QuestionAnswer::body(*item->question),
                          [this](const ZRResponsesAPI::Result&) { ++answered; });
    }
    void updateRowLayout() override { ++layoutUpdates; }

    std::vector<ZRButton*> pressed;
    int answered = 0;
    int layoutUpdates = 0;

private:
    ZRResponsesAPI& api_;
};

// Runs the whole way of an answer: a tap on the card reaches AnswerSender, which posts through a
// real ZRResponsesAPI to the test service, and sentAnswers reads back what arrived there. One card
// serves all items of a test, so leftovers of an earlier question show up.
class QuestionCardTest : public testsupport::ContainerTest {
protected:
    // The service has to be running before the client for it is made, and the actions need the
    // finished API. The card joins the visible window last, so that taps can reach it and sheets
    // have a controller to open from.
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        api = std::make_unique<ZRResponsesAPI>(cardfixtures::versionOneClient(service), session);
        actions = std::make_shared<AnswerSender>(*api);
        const QJsonObject program{{u"id"_qs, u"101"_qs},
                                  {u"slug"_qs, u"northwind"_qs},
                                  {u"name"_qs, u"Program 101"_qs},
                                  {u"brand_id"_qs, 4},
                                  {u"default_content_channel_id"_qs, u"1001"_qs}};
        const std::optional<Program> seeded = Program::fromJSON(program);
        ASSERT_TRUE(seeded);
        // sentAnswers expects the id of this program, 101, in each request body.
        session.setProgram(seeded);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        root->view()->addSubview(card);
        card->setCardActionsController(actions);
    }

    // The item goes in first because the fitting height depends on it. The layout pass then puts
    // the buttons where a tap will look for them.
    void show(std::shared_ptr<ZRFeedQuestionItem> item) {
        card->setItem(std::move(item));
        card->setFrame(QRectF(0, 0, 375, card->fittingHeight(375)));
        window.layoutIfNeeded();
    }

    /// The "response" of each answer the service received.
    std::vector<QJsonObject> sentAnswers() {
        // A press only starts a request, so the service's list is complete only once there are as
        // many results as presses.
        EXPECT_TRUE(waitFor([&] { return actions->answered == int(actions->pressed.size()); }));
        std::vector<QJsonObject> answers;
        for (const auto& request : service.requestsTo("POST", "/api/v1/responses")) {
            const QJsonObject body =
                QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
            // The expected value is a JSON string, so an id sent as the number 101 would fail
            // here.
            EXPECT_EQ(body.value(u"program_id"_qs), QJsonValue(u"101"_qs));
            answers.push_back(body.value(u"response"_qs).toObject());
        }
        // Requests sent together may arrive in any order.
        std::sort(answers.begin(), answers.end(), [](const QJsonObject& a, const QJsonObject& b) {
            // Ids are compared as text. That is enough for the ids 31 to 34, whose text order is
            // also their numeric order.
            return a.value(u"question_id"_qs).toString() < b.value(u"question_id"_qs).toString();
        });
        return answers;
    }

    testservice::TestService service;
    SessionCache session;
    // Declared after the session it is built with and before the actions that refer to it. Members
    // are destroyed in reverse order, so the fixture drops its hold on the actions first, then the
    // API, then the session.
    std::unique_ptr<ZRResponsesAPI> api;
    std::shared_ptr<AnswerSender> actions;
    ui::Window window{QSizeF(375, 667)};
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    ZRFeedQuestionCard* card =
        new ZRFeedQuestionCard(ui::TableViewCell::Style::Default, u"ZRFeedQuestionCard"_qs);
};

// Presses save on four optional questions in turn and compares the complete answers. The ids are
// given both as JSON strings and as a number (32), and all must be sent as strings. The last case
// has no type and no answer, and is still sent.
TEST_F(QuestionCardTest, EachKindOfAnswerIsSentAsRecorded) {
    struct Case {
        const char* type;
        const char* id;
        std::function<void(ZRQuestionView&)> answer;
        QString answerText;
    };
    const Case cases[] = {
        {"\"text_answer\"", "\"31\"",
         [](ZRQuestionView& view) { view.textField()->lineEdit()->insert(u" Sales team "_qs); },
         u" Sales team "_qs},
        {"\"date_picker\"", "32",
         [](ZRQuestionView& view) {
             // The late hour is deliberate: only the day may count. Keeping the time would give
             // 1552001400 in UTC instead of 1551916800, and in zones behind UTC 23:30 already
             // falls on the next UTC day.
             view.dateChanged(QDateTime(QDate(2019, 3, 7), QTime(23, 30)));
         },
         u"1551916800"_qs},
        {"\"dropdown\"", "\"33\"",
         [this](ZRQuestionView& view) {
             // A tap on a dropdown's field presents the choices from the root controller, which is
             // where the picker is looked up next.
             view.textfieldTapped();
             auto* picker =
                 dynamic_cast<ZRPickerControllerViewController*>(root->presentedViewController());
             // A failed assertion leaves only this lambda, not the test; the loop then goes on to
             // tap save.
             ASSERT_TRUE(picker) << "the choices open in a sheet";
             // The delegate is told of the choice directly, in place of a selection in the sheet.
             // The sheet is taken down afterwards, before save is tapped on the card.
             picker->delegate()->pickerDidSelect(u"Lisbon"_qs);
             picker->dismiss(false);
         },
         u"Lisbon"_qs},
        {"\"\"", "\"34\"", [](ZRQuestionView&) {}, QString()},
    };
    for (const Case& test : cases) {
        show(questionItem(
            {{u"question_type"_qs, test.type}, {u"id"_qs, test.id}, {u"required"_qs, "false"}}));
        test.answer(*card->questionView());
        // The loop doesn't wait for the result, so several requests can be under way at once.
        testsupport::tap(window, *card->saveButton());
    }
    ASSERT_EQ(actions->pressed.size(), 4u);
    const std::vector<QJsonObject> answers = sentAnswers();
    ASSERT_EQ(answers.size(), 4u);
    for (size_t index = 0; index < answers.size(); ++index) {
        // Sorted answers line up with the cases because the case ids rise from 31 to 34. A new
        // case needs a higher id of the same length.
        const Case& test = cases[index];
        SCOPED_TRACE(test.type);
        const QJsonObject expected{
            {u"question_id"_qs, QString::fromLatin1(test.id).remove(u'"')},
            {u"answer_text"_qs, test.answerText},
            {u"question_type"_qs, QString::fromLatin1(test.type).remove(u'"')}};
        // Comparing the whole object as text also catches extra keys and a numeric id. QJsonObject
        // keeps its keys sorted, so the order they were added in doesn't matter.
        EXPECT_EQ(QJsonDocument(answers[index]).toJson(QJsonDocument::Compact).toStdString(),
                  QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    }
    // The reused field must not keep text from the earlier cases.
    EXPECT_EQ(card->questionView()->textField()->text(), QString());
}

// The first half saves a blank answer to a required question and expects a message instead of a
// request. The second half reuses the card for an optional question and dismisses it.
TEST_F(QuestionCardTest, ARequiredQuestionNeedsAnAnswerAndADismissedOneIsSentEmpty) {
    show(questionItem({{u"question_type"_qs, "\"text_answer\""}}));
    EXPECT_TRUE(card->dismissButton()->isHidden()) << "required";
    // Measured before the message appears, to compare with the height after it.
    const double before = card->fittingHeight(375);
    // Spaces and a line break count as no answer. Blanks are ignored only for this check: the text
    // " Sales team " in the test above is sent with its spaces.
    card->questionView()->textField()->lineEdit()->insert(u"  \n "_qs);
    testsupport::tap(window, *card->saveButton());
    EXPECT_TRUE(card->errorView()->isShowingMessage());
    EXPECT_EQ(card->errorView()->titleLabel()->text(), u"Required"_qs);
    EXPECT_GT(card->fittingHeight(375), before) << "the row grows with the message";
    // The card can't resize its own row, so it has to ask the screen for a new layout, once for
    // the one refused press.
    EXPECT_EQ(actions->layoutUpdates, 1);
    EXPECT_TRUE(actions->pressed.empty()) << "nothing is sent";

    show(questionItem({{u"question_type"_qs, "\"text_answer\""},
                       {u"required"_qs, "false"},
                       {u"id"_qs, "\"40\""}}));
    EXPECT_FALSE(card->errorView()->isShowingMessage())
        << "the message of the previous question is not this one's";
    EXPECT_FALSE(card->dismissButton()->isHidden());
    // The draft is typed so that the dismissal has something to discard; the answer sent must be
    // empty all the same.
    card->questionView()->textField()->lineEdit()->insert(u"Draft"_qs);
    testsupport::tap(window, *card->dismissButton());
    ASSERT_EQ(actions->pressed.size(), 1u);
    EXPECT_EQ(actions->pressed[0], card->dismissButton());
    const std::vector<QJsonObject> answers = sentAnswers();
    ASSERT_EQ(answers.size(), 1u);
    // The key must be present with an empty string. A missing key or a JSON null would not compare
    // equal.
    EXPECT_EQ(answers[0].value(u"answer_text"_qs), QJsonValue(QString()));
}

// The text is put directly into the line edit, as typing would do, and must be gone from the field
// for dates, dropdowns and questions without a type. The model is checked too, because the answer
// sent is built from it.
TEST_F(QuestionCardTest, OnlyTextQuestionsCanBeTyped) {
    for (const char* type : {"\"date_picker\"", "\"dropdown\"", "\"\""}) {
        show(questionItem({{u"question_type"_qs, type}}));
        card->questionView()->textField()->lineEdit()->insert(u"typed"_qs);
        EXPECT_EQ(card->questionView()->textField()->text(), QString()) << type;
        EXPECT_EQ(
            card->item()
                ? dynamic_cast<ZRFeedQuestionItem*>(card->item().get())->question->userResponse
                : QString(),
            QString());
    }
}

} // namespace

namespace {

// Follows one date edit from focus to the done button, then shows a text question on the same card
// to see that the picker is detached again.
TEST_F(QuestionCardTest, ADateQuestionEditsWithThePickerInPlaceOfTheKeyboard) {
    show(questionItem({{u"question_type"_qs, "\"date_picker\""}, {u"required"_qs, "false"}}));
    // This reference is used again after the second show, so the card has to keep the same
    // question view from item to item.
    ZRQuestionView& view = *card->questionView();
    ASSERT_EQ(view.textField()->inputView(), view.datePicker());
    QApplication::setActiveWindow(&window); // focus goes to inputs of the active window only
    view.becomeActive();
    ASSERT_TRUE(view.textField()->isFirstResponder());
    EXPECT_FALSE(view.datePicker()->isHidden());
    // The picker sits at the bottom edge of the window, where a keyboard would be, and the bar
    // with the next input rests directly on top of it.
    EXPECT_EQ(view.datePicker()->frame().bottom(), window.bounds().bottom());
    EXPECT_EQ(view.nextInputAccessoryView()->frame().bottom(), view.datePicker()->frame().top());

    view.datePicker()->setDate(QDate(2019, 3, 7));
    // Done ends the edit: the model then holds the seconds of midnight UTC, the field shows the
    // day, focus is gone and the picker is hidden.
    view.doneButtonTapped();
    EXPECT_EQ(view.model()->questionModel()->userResponse, u"1551916800"_qs);
    EXPECT_EQ(view.textField()->text(), u"2019-03-07"_qs) << "the day picked, in every zone";
    EXPECT_FALSE(view.textField()->isFirstResponder());
    EXPECT_TRUE(view.datePicker()->isHidden());

    show(questionItem({{u"question_type"_qs, "\"text_answer\""}}));
    EXPECT_EQ(view.textField()->inputView(), nullptr) << "a text question types";
}

} // namespace
