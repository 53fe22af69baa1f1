// Taps on feed cards against the test service: what opens, what is refused, and the viewed
// mark that is stored at once and set back when the service refuses it.
#include "tests/content/ContentActionsFixture.h"

#include "API/ZROnboardingAPI.h"
#include "API/ZRResponsesAPI.h"
#include "Controllers/CardActions.h"
#include "Controllers/CardActionsDelegate.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRFeedOnboardingCard.h"
#include "Views/ZRFeedQuestionCard.h"
#include "platform/ui/Label.h"
#include "tests/cards/CardFixtures.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

/// The feed screen's side: what the card actions ask of it.
class RecordingFeedScreen : public CardActionsDelegate {
public:
    // This screen knows no position and no feed source, so the card actions are tested here
    // without either.
    std::optional<int> position(const ZRFeedItem&) const override { return std::nullopt; }
    std::optional<FeedSource> feedSource() const override { return std::nullopt; }
    void reloadFeed(bool refreshProgramData) override { reloads.push_back(refreshProgramData); }
    void updateRowLayout() override { ++layouts; }
    void setItemExpanded(const std::shared_ptr<ZRFeedItem>&, bool) override {}
    void removeItem(const std::shared_ptr<ZRFeedItem>&) override {}
    // One entry for each reload, holding its refreshProgramData flag, so a test can check both how
    // often the feed was reloaded and in which way.
    std::vector<bool> reloads;
    int layouts = 0;
};

class CardActionsTest : public ContentActionsTest {
protected:
    void SetUp() override {
        // Has to run first: the service must be up before its base URL is read, and the store, the
        // reactions and the tool-bar actions handed on below are made there.
        ContentActionsTest::SetUp();
        // These calls go to /api/v1, while the client of the base fixture is bound to /api/v2, so
        // a client of its own is made here.
        onboarding = std::make_unique<ZROnboardingAPI>(
            std::make_shared<ZRAPIClient>(
                QUrl(QString::fromStdString(service.baseUrl() + "/api/v1")), std::nullopt,
                std::weak_ptr<Tracker>(), nullptr),
            session);
        // Shares the client made for onboarding, so onboarding has to be built before it.
        responses = std::make_unique<ZRResponsesAPI>(onboarding->apiclient, session);
        CardActionsServices cardServices;
        cardServices.onboarding = onboarding.get();
        cardServices.responses = responses.get();
        cardServices.reactions = reactions.get();
        cardServices.storage = &storage;
        cardServices.store = store;
        cardServices.tracker = tracker;
        cardServices.alerts = &alerts;
        cards = CardActions::make(router, screen, cardServices);
        // The content tap passes this object on as the delegate in the router's context, which a
        // test below reads back.
        cards->toolBarActionsController = actions;
    }
    // Declared before the card actions, so these two are destroyed after that member lets go of
    // them: the services point at both without owning them.
    std::unique_ptr<ZROnboardingAPI> onboarding;
    std::unique_ptr<ZRResponsesAPI> responses;
    std::shared_ptr<RecordingFeedScreen> screen = std::make_shared<RecordingFeedScreen>();
    std::shared_ptr<CardActions> cards;
};

// 501 is the id that storedItem gives its item.
const std::string viewPath = "/api/v2/contents/501/reactions/view";

TEST_F(CardActionsTest, ArchivedAndUnpublishedItemsOpenNothing) {
    struct Row {
        const char* state;
        QString text;
    };
    for (const Row& row : {Row{"archived", u"Post has been archived"_qs},
                           Row{"draft", u"Post is not published yet"_qs}}) {
        SCOPED_TRACE(row.state);
        // Each row gets its own presenter, so the text read below cannot be a toast left by the
        // row before. The timer given to it does nothing, so the toast stays up to be read.
        ZRStatusAlertController presenter{[](double, std::function<void()>) {}};
        CardActionsServices rowServices;
        rowServices.reactions = reactions.get();
        rowServices.storage = &storage;
        rowServices.store = store;
        rowServices.tracker = tracker;
        rowServices.alerts = &presenter;
        auto item = storedItem(0);
        item->publicationState = QString::fromLatin1(row.state);
        // The card actions live only for this statement and nothing is waited for afterwards, so
        // the refusal has to be on screen by the time the tap returns.
        CardActions::make(router, {}, rowServices)->contentCardTapped(item);
        EXPECT_EQ(presenter.floatingAlertView()->messageLabel()->text(), row.text);
        EXPECT_TRUE(router->destinations.empty());
        EXPECT_TRUE(tracker->events.empty());
        EXPECT_FALSE(record().viewed());
    }
}

TEST_F(CardActionsTest, AContentTapMarksTheItemViewedAndOpensIt) {
    auto item = storedItem(0);
    item->publicationState = u"published"_qs;
    cards->contentCardTapped(item);
    // Read right after the tap with no wait: the mark is stored without waiting for the service's
    // answer.
    EXPECT_TRUE(record().viewed());
    EXPECT_EQ(tracker->names(), QStringList{u"ContentCard:tap"_qs});
    ASSERT_EQ(router->destinations,
              std::vector<qint64>{qint64(ApplicationRouterDestination::contentItem)});
    // any_cast needs the exact stored type and throws on another one, so these reads also fix the
    // types in the context: the item as a content item, and the delegate as
    // ToolBarActionsController rather than as the derived class that the fixture holds.
    const auto& context = *router->contexts[0];
    EXPECT_EQ(std::any_cast<std::shared_ptr<ZRFeedContentItem>>(
                  context.at(qint64(ApplicationRouterContextKey::feedItem))),
              item);
    EXPECT_EQ(std::any_cast<std::shared_ptr<ToolBarActionsController>>(
                  context.at(qint64(ApplicationRouterContextKey::delegate))),
              std::static_pointer_cast<ToolBarActionsController>(actions));
    // The first view must have reached the service before the failure is set up below; otherwise
    // the failure could hit this request instead of the one from the second tap.
    ASSERT_TRUE(waitFor([&] { return !service.requestsTo("POST", viewPath).empty(); }));

    // A view the service refuses is stored as not viewed again.
    service.fail("POST", viewPath, testservice::Failure{});
    auto again = storedItem(0);
    again->publicationState = u"published"_qs;
    cards->contentCardTapped(again);
    EXPECT_TRUE(record().viewed());
    ASSERT_TRUE(waitFor([&] { return !record().viewed(); }));
}

TEST_F(CardActionsTest, MessagesAreCountedButOpenNothingAndAvatarsOpenTheProfile) {
    auto message = storedItem(0);
    message->publicationState = u"published"_qs;
    // The item is published like the one in the test above, so it is the type that keeps the tap
    // from opening it and from storing a viewed mark. The tap is still tracked.
    message->type = ZRFeedItemType::content_message;
    message->submitterID = 42;
    cards->contentCardTapped(message);
    EXPECT_EQ(tracker->names(), QStringList{u"ContentCard:tap"_qs});
    EXPECT_TRUE(router->destinations.empty());
    EXPECT_FALSE(record().viewed());

    cards->avatarTapped(message);
    // The profile is the sole destination recorded, which again shows that the message tap added
    // none.
    ASSERT_EQ(router->destinations,
              std::vector<qint64>{qint64(ApplicationRouterDestination::profile)});
    EXPECT_EQ(std::any_cast<qint64>(
                  router->contexts[0]->at(qint64(ApplicationRouterContextKey::profileId))),
              42);
    EXPECT_EQ(tracker->events.back().second.value(u"profile_id"_qs).toInteger(), 42);
}

TEST_F(CardActionsTest, OnboardingAnswersAreSentOnlyWhenEveryRequiredOneIsGiven) {
    // Replaces the fixture's questions with one required and one optional. The optional q2 is
    // never answered in this test, so it must not hold back the send.
    auto item = std::dynamic_pointer_cast<ZRFeedOnboardingItem>(
        cardfixtures::item(u"onboarding.json"_qs,
                           {{u"questions"_qs, R"([{"id":"q1","type":"text_answer","required":true},
                              {"id":"q2","type":"text_answer","required":false}])"}}));
    ASSERT_TRUE(item);
    ZRFeedOnboardingCard card(ui::TableViewCell::Style::Default, u"onboarding"_qs);
    card.setItem(item);
    ZRButton button;

    item->questions[0]->userResponse = u"   "_qs; // only spaces: missing
    cards->onboardingCardSaveTapped(card, button);
    EXPECT_FALSE(button.loading());
    // The refused save asks the screen to lay out its rows once and sends nothing; the single
    // request counted at the end belongs to the second tap.
    EXPECT_EQ(screen->layouts, 1);
    EXPECT_TRUE(tracker->events.empty());

    // Spaces matter only to the check for a missing answer: three spaces alone are missing, but
    // the ones around a word stay in the request body.
    item->questions[0]->userResponse = u" Lisbon "_qs;
    cards->onboardingCardSaveTapped(card, button);
    EXPECT_TRUE(button.loading());
    EXPECT_EQ(tracker->names(), QStringList{u"ContentCard:Onboard:tap"_qs});
    ASSERT_TRUE(waitFor([&] { return !screen->reloads.empty(); }));
    // The button is loading as soon as the tap returns and has stopped once the reload is seen, so
    // its state spans the request.
    EXPECT_FALSE(button.loading());
    // Onboarding reloads with a refresh of the program data, unlike an answered question, whose
    // reload passes false.
    EXPECT_EQ(screen->reloads, std::vector<bool>{true});
    const auto sent = service.requestsTo("POST", "/api/v1/authorizations/onboarding");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("\" Lisbon \""), std::string::npos); // sent as typed
}

TEST_F(CardActionsTest, ARefusedAnswerIsShownAndTheTypedAnswerStays) {
    auto item =
        std::dynamic_pointer_cast<ZRFeedQuestionItem>(cardfixtures::item(u"question.json"_qs, {}));
    ASSERT_TRUE(item && item->question);
    ZRFeedQuestionCard card(ui::TableViewCell::Style::Default, u"question"_qs);
    card.setItem(item);
    item->question->userResponse = u"Lisbon"_qs;
    ZRButton button;
    // The error body carries its own title, and that title is what the toast has to show, even for
    // a status of 500.
    service.fail("POST", "/api/v1/responses",
                 testservice::Failure{testservice::Failure::Kind::Status, 500,
                                      R"({"errors":[{"title":"Answers are closed","code":4}]})"});
    cards->questionCardSaveTapped(card, button);
    EXPECT_TRUE(button.loading());
    // The button stops loading when the failed request has been handled; only then do the toast
    // and the absence of a reload mean anything.
    ASSERT_TRUE(waitFor([&] { return !button.loading(); }));
    EXPECT_EQ(alerts.floatingAlertView()->messageLabel()->text(), u"Answers are closed"_qs);
    EXPECT_TRUE(screen->reloads.empty());
    // The answer has to stay in the model, since the second tap below sends it without its being
    // typed again.
    EXPECT_EQ(item->question->userResponse, u"Lisbon"_qs);

    // Accepted: the feed reloads.
    service.clearFailures();
    cards->questionCardSaveTapped(card, button);
    ASSERT_TRUE(waitFor([&] { return !screen->reloads.empty(); }));
    EXPECT_EQ(screen->reloads, std::vector<bool>{false});
}

} // namespace
