// Onboarding cards: one form of the item's questions, the answers the service receives for
// each kind, the required check, and the service's refusals shown under the questions.
#include "Views/QuestionAnswer.h"
#include "Views/QuestionErrorView.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRQuestionView.h"

#include "API/ZROnboardingAPI.h"
#include "Extensions/StringZR.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/CardActionsController.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace ferrolin;
using cardfixtures::Change;

// The argument is the JSON text of the whole question list and takes the place of the fixture's
// questions. The result is null if the item is of another kind.
std::shared_ptr<ZRFeedOnboardingItem> onboardingItem(const char* questions) {
    return std::dynamic_pointer_cast<ZRFeedOnboardingItem>(
        cardfixtures::item(u"onboarding.json"_qs, {{u"questions"_qs, questions}}));
}

/// The screen's side of the card actions as the onboarding card needs it: required answers
/// are checked, the others sent in the card's order, and refusals shown on the card.
class OnboardingSender : public cardfixtures::RecordedCardActions {
public:
    explicit OnboardingSender(ZROnboardingAPI& api) : api_(api) {}
    // One pass over the questions both checks the answers and builds the request. It goes on after
    // a missing answer, so each unanswered required question is reported, and the collected
    // responses are sent only if none was missing.
    void onboardingCardSaveTapped(ZRFeedOnboardingCard& card, ZRButton&) override {
        ++saves;
        const auto* item = dynamic_cast<const ZRFeedOnboardingItem*>(card.item().get());
        bool missing = false;
        QList<QMap<QString, QString>> responses;
        for (const auto& question : item->questions) {
            // Trimming serves the check alone: an answer of blanks counts as missing, but the text
            // that is sent keeps its outer spaces, as " Sales " does further down.
            if (question->required &&
                StringZR::trimWhiteSpaceNewline(question->userResponse).isEmpty()) {
                card.showRequiredError(question->ID);
                missing = true;
            }
            responses.append(QuestionAnswer::body(*question));
        }
        if (!missing)
            api_.submitResponses(responses, [this](const ZROnboardingAPI::Result& result) {
                results.push_back(result);
            });
    }

    // Counts the taps on the save button, including those that send nothing because an answer is
    // missing.
    int saves = 0;
    std::vector<ZROnboardingAPI::Result> results;

private:
    // Not owned: the API object has to live as long as the sender may still be asked to save.
    ZROnboardingAPI& api_;
};

class OnboardingCardTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // The client is built from the service's base URL, so the service has to be running first.
        // ASSERT ends the setup if it did not start.
        ASSERT_GT(service.start(0), 0);
        client = cardfixtures::versionOneClient(service);
        api = std::make_unique<ZROnboardingAPI>(client, session);
        actions = std::make_shared<OnboardingSender>(*api);
        // The API takes the program from the session, and its id, 123, comes back as program_id in
        // the body that the service receives.
        const std::optional<Program> program =
            Program::fromJSON(QJsonObject{{u"id"_qs, u"123"_qs},
                                          {u"slug"_qs, u"northwind"_qs},
                                          {u"default_content_channel_id"_qs, u"1001"_qs}});
        ASSERT_TRUE(program);
        session.setProgram(program);
        window.setRootViewController(root);
        window.makeKeyAndVisible();
        root->view()->addSubview(card);
        card->setCardActionsController(actions);
    }
    // The height is measured for the new item at a width of 375 and the window is laid out
    // afterwards. Later changes in height need another call, or taps go by the old positions.
    void show(std::shared_ptr<ZRFeedItem> item) {
        card->setItem(std::move(item));
        card->setFrame(QRectF(0, 0, 375, card->fittingHeight(375)));
        window.layoutIfNeeded();
    }
    /// The bodies the service received.
    std::vector<QJsonObject> sentBodies() {
        // A result means that the request has been answered, so the service has recorded it by
        // then. This is EXPECT because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(waitFor([&] { return !actions->results.empty(); }));
        std::vector<QJsonObject> bodies;
        for (const auto& request : service.requestsTo("POST", "/api/v1/authorizations/onboarding"))
            bodies.push_back(
                QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object());
        return bodies;
    }

    // Members are destroyed in reverse order, so the API goes before the client and the session it
    // was built on, and the service goes last of these.
    testservice::TestService service;
    SessionCache session;
    std::shared_ptr<ZRAPIClient> client;
    std::unique_ptr<ZROnboardingAPI> api;
    std::shared_ptr<OnboardingSender> actions;
    ui::Window window{QSizeF(375, 667)};
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    ZRFeedOnboardingCard* card =
        new ZRFeedOnboardingCard(ui::TableViewCell::Style::Default, u"ZRFeedOnboardingCard"_qs);
};

TEST_F(OnboardingCardTest, OneQuestionViewPerQuestionAndOnlyTheLastSaysDone) {
    // The third id is a number where the others are strings, and the dropdown has no question
    // text. Each of them must still get its view.
    show(onboardingItem(R"([{"id":"1","question_type":"text_answer","question_text":"Team?"},
                           {"id":"2","question_type":"dropdown","choices":["A","B"]},
                           {"id":3,"question_type":"date_picker","question_text":"Start?"}])"));
    const std::vector<ZRQuestionView*> views = card->questionViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->titleLabel()->text(), u"TEAM?"_qs);
    // Next appears on each question but the last, whatever its kind: the dropdown in the middle
    // has it as well.
    EXPECT_EQ(views[0]->model()->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(views[1]->model()->returnKeyType(), ui::ReturnKeyType::Next);
    EXPECT_EQ(views[2]->model()->returnKeyType(), ui::ReturnKeyType::Done);
    EXPECT_EQ(card->titleLabel()->text(), u"Almost Done"_qs);
    EXPECT_EQ(card->subTitleLabel()->text(),
              u"Provide the following details to validate your account"_qs);

    // The vectors hold pointers, so equality means that the very same views are still there, not
    // that equal ones were built again.
    card->setItem(cardfixtures::item(u"question.json"_qs));
    EXPECT_EQ(card->questionViews(), views) << "another kind of item keeps the questions";

    // An empty list is still an onboarding item, so it clears the old views, unlike the foreign
    // item above, and leaves the save button in place.
    show(onboardingItem("[]"));
    EXPECT_TRUE(card->questionViews().empty());
    EXPECT_FALSE(card->saveButton()->isHidden());
}

TEST_F(OnboardingCardTest, NextMovesToTheFollowingTextQuestionOnly) {
    show(onboardingItem(R"([{"id":"1","question_type":"text_answer"},
                           {"id":"2","question_type":"text_answer"},
                           {"id":"3","question_type":"dropdown","choices":["A"]}])"));
    const std::vector<ZRQuestionView*> views = card->questionViews();
    QApplication::setActiveWindow(&window); // focus goes to inputs of the active window only
    views[0]->becomeActive();
    ASSERT_TRUE(views[0]->textField()->isFirstResponder());
    // Emitting Qt's returnPressed signal stands for the key press, so no key event has to be
    // delivered to the line edit.
    Q_EMIT views[0]->textField()->lineEdit()->returnPressed();
    EXPECT_TRUE(views[1]->textField()->isFirstResponder()) << "Next goes on to the second";
    // The question after the second is a dropdown, which takes no typing. The second field gives
    // up the focus and nothing else takes over.
    Q_EMIT views[1]->textField()->lineEdit()->returnPressed();
    EXPECT_FALSE(views[1]->textField()->isFirstResponder());
    EXPECT_EQ(root->presentedViewController(), nullptr) << "the dropdown's picker stays closed";
}

TEST_F(OnboardingCardTest, AnswersOfEveryKindAreSentInOneRequest) {
    // The ids mix strings and numbers and the last question is of an unknown kind, so the body
    // below shows how each of these is written.
    show(onboardingItem(R"([{"id":"11","question_type":"text_answer"},
                           {"id":12,"question_type":"date_picker"},
                           {"id":"13","question_type":"dropdown","choices":["Lisbon"]},
                           {"id":"14","question_type":"something_new"}])"));
    const std::vector<ZRQuestionView*> views = card->questionViews();
    views[0]->textField()->lineEdit()->insert(u" Sales "_qs);
    // The time of day is dropped: 23:30 on 7 March 2019 is sent as 1551916800, which is 17962
    // whole days of 86400 seconds, midnight UTC of that date.
    views[1]->dateChanged(QDateTime(QDate(2019, 3, 7), QTime(23, 30)));
    // The dropdown's answer is written straight to the model, so no picker has to be opened for
    // it.
    views[2]->model()->questionModel()->userResponse = u"Lisbon"_qs;
    testsupport::tap(window, *card->saveButton());

    const std::vector<QJsonObject> bodies = sentBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The id 12 goes out as a string although it came in as a number, and the text answer keeps
    // its spaces. The unknown kind is not left out: it sends an empty answer and an empty type, so
    // the array has one entry per question in the card's order.
    const QJsonObject expected{{u"responses"_qs,
                                QJsonArray{
                                    QJsonObject{{u"question_id"_qs, u"11"_qs},
                                                {u"answer_text"_qs, u" Sales "_qs},
                                                {u"question_type"_qs, u"text_answer"_qs}},
                                    QJsonObject{{u"question_id"_qs, u"12"_qs},
                                                {u"answer_text"_qs, u"1551916800"_qs},
                                                {u"question_type"_qs, u"date_picker"_qs}},
                                    QJsonObject{{u"question_id"_qs, u"13"_qs},
                                                {u"answer_text"_qs, u"Lisbon"_qs},
                                                {u"question_type"_qs, u"dropdown"_qs}},
                                    QJsonObject{{u"question_id"_qs, u"14"_qs},
                                                {u"answer_text"_qs, QString()},
                                                {u"question_type"_qs, QString()}},
                                }},
                               {u"program_id"_qs, u"123"_qs}};
    // QJsonObject keeps its keys sorted, so the order in which they are written above does not
    // matter, while the order of the array does. Comparing text makes a failure print both bodies.
    EXPECT_EQ(QJsonDocument(bodies[0]).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(expected).toJson(QJsonDocument::Compact).toStdString());
    // The kind is asserted first because std::get throws when the variant holds something else.
    ASSERT_TRUE(std::holds_alternative<QJsonObject>(actions->results[0]));
    EXPECT_EQ(std::get<QJsonObject>(actions->results[0]).value(u"status"_qs), u"validated"_qs);
}

TEST_F(OnboardingCardTest, MissingRequiredAnswersShowRequiredOnceAndSendNothing) {
    show(onboardingItem(R"([{"id":"1","question_type":"text_answer","required":true},
                           {"id":"2","question_type":"text_answer","required":true}])"));
    // The first answer is only blanks and the second stays untouched, so both count as missing.
    card->questionViews()[0]->textField()->lineEdit()->insert(u"  "_qs);
    testsupport::tap(window, *card->saveButton());
    EXPECT_EQ(actions->saves, 1);
    // Two questions were reported, yet the single error row reads "Required" once and does not
    // string the messages together.
    EXPECT_EQ(card->errorView()->titleLabel()->text(), u"Required"_qs);
    // A request stays under way until its completion runs on a later turn of the loop.
    EXPECT_TRUE(client->tasks().empty());
    // Alone this could pass too early, before a request had reached the service. The check for
    // tasks under way closes that gap.
    EXPECT_TRUE(service.requestsTo("POST", "/api/v1/authorizations/onboarding").empty());
}

TEST_F(OnboardingCardTest, TheFirstRefusalShowsPercentDecoded) {
    struct Case {
        QList<QJsonObject> errors;
        QString shown;
    };
    // Only the first error is shown, with %20 turned into a space. A missing text, a number in its
    // place, a percent sign with no digits after it and an empty list all lead to an empty
    // message, not to the raw text.
    const Case cases[] = {
        {{QJsonObject{{u"error"_qs, u"Employee%20id%20unknown"_qs}},
          QJsonObject{{u"error"_qs, u"Second"_qs}}},
         u"Employee id unknown"_qs},
        {{QJsonObject{{u"code"_qs, 4}}}, QString()},
        {{QJsonObject{{u"error"_qs, 7}}}, QString()},
        {{QJsonObject{{u"error"_qs, u"Ends in %"_qs}}}, QString()},
        {{}, QString()},
    };
    show(onboardingItem("[]"));
    for (const Case& test : cases) {
        // Hiding the row first makes each case prove that it is shown anew. Otherwise the row left
        // over from the previous case would satisfy the last check.
        card->errorView()->hide();
        card->showErrors(test.errors);
        EXPECT_EQ(card->errorView()->titleLabel()->text(), test.shown);
        EXPECT_TRUE(card->errorView()->isShowingMessage()) << "the row shows even when empty";
    }
    show(card->item()); // at the height the error row gives it
    // The item has no questions, so no required error can come up in this save and the row has to
    // end up hidden.
    testsupport::tap(window, *card->saveButton());
    EXPECT_EQ(actions->saves, 1);
    EXPECT_FALSE(card->errorView()->isShowingMessage()) << "a save hides the previous error";
}

class OnboardingAPITest : public testsupport::ContainerTest {};

TEST_F(OnboardingAPITest, WithoutAProgramNothingIsSentAndABodyOfAnotherShapeIsNoValue) {
    testservice::TestService service;
    ASSERT_GT(service.start(0), 0);
    // The answer is valid JSON but an array, where the API expects an object.
    service.route("POST", "/api/v1/authorizations/onboarding",
                  [](const testservice::RecordedRequest&) {
                      testservice::Response answer;
                      answer.body = "[1, 2]";
                      return answer;
                  });
    SessionCache session;
    ZROnboardingAPI api(cardfixtures::versionOneClient(service), session);
    std::vector<ZROnboardingAPI::Result> results;
    // The session has no program yet, so the call ends in an error before it returns and nothing
    // goes to the service.
    api.submitResponses({},
                        [&](const ZROnboardingAPI::Result& result) { results.push_back(result); });
    ASSERT_EQ(results.size(), 1u) << "at once, inside the call";
    EXPECT_TRUE(std::holds_alternative<ZRAPIError>(results[0]));
    EXPECT_TRUE(service.requests().empty());

    // The API object was built before this line and still picks up the new program, so it has to
    // read the session at each submit and not once at construction.
    session.setProgram(Program::fromJSON(QJsonObject{{u"id"_qs, u"7"_qs},
                                                     {u"slug"_qs, u"seven"_qs},
                                                     {u"default_content_channel_id"_qs, u"1"_qs}}));
    // An empty list of answers is no reason to hold back: it is sent as an empty array next to the
    // program's id.
    api.submitResponses({},
                        [&](const ZROnboardingAPI::Result& result) { results.push_back(result); });
    ASSERT_TRUE(waitFor([&] { return results.size() == 2; }));
    // The unexpected shape is neither an error nor an object: the request succeeded without a
    // usable value, which the variant expresses as monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(results[1]));
    const auto sent = service.requestsTo("POST", "/api/v1/authorizations/onboarding");
    ASSERT_EQ(sent.size(), 1u);
    // The parentheses around the expected object are needed because the preprocessor would
    // otherwise split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object(),
              (QJsonObject{{u"responses"_qs, QJsonArray()}, {u"program_id"_qs, u"7"_qs}}));
}

} // namespace
