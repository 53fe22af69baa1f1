// The submit tab's landing client and controller against the test service's seeded member
// (user 5 of program 101): what they ask for, what fails before anything is sent, the four
// summary lists stored under their feeds' identifiers, and what the screen is handed.
#include "Controllers/Submission/SubmissionLandingController.h"
#include "API/SubmissionLandingAPI.h"
#include "API/ZRAPIClient.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/Program.h"
#include "tests/app/SeededMember.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoredFeed.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include "platform/objectdb/Configuration.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using testsupport::answer;

namespace {

/// The screen as the controller sees it: what it was handed, in order.
class RecordingLandingView : public SubmissionLandingViewProtocol {
public:
    void showStatistics(const SubmissionLandingStatisticsViewModel& viewModel) override {
        statistics.push_back(viewModel);
    }
    // The error is kept beside the view model of the same call, because a failed summary hands
    // over both.
    void showSummary(const SubmissionLandingSummaryViewModel& viewModel,
                     const std::optional<ZRAPIError>& error) override {
        summaries.emplace_back(viewModel, error);
    }
    std::vector<SubmissionLandingStatisticsViewModel> statistics;
    std::vector<std::pair<SubmissionLandingSummaryViewModel, std::optional<ZRAPIError>>> summaries;
};

// Runs the real client, storage and session against a local test service. The members are
// destroyed in reverse order, so the service outlives the session and the storage.
class SubmissionLandingControllerTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // A result above zero means the service is running. If it is not, the fatal assertion
        // leaves SetUp before the sign-in, and GoogleTest skips the test's body but still calls
        // TearDown.
        ASSERT_GT(service.start(0), 0);
        Storage().configureMigration();
        seededmember::signIn(session);
    }
    // Puts back the default configuration that was taken when the fixture was constructed, before
    // SetUp called configureMigration, so later tests start from the same one.
    void TearDown() override { objectdb::Configuration::setDefaultConfiguration(previous); }

    // Reads the address from the service, so it has to be called after SetUp has started it.
    std::shared_ptr<SubmissionLandingAPI> api() {
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        return std::make_shared<SubmissionLandingAPI>(
            std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr),
            session);
    }
    // Gives the controller a new client but the fixture's own storage and session, so a test can
    // prepare both before loading and look into the storage afterwards.
    std::shared_ptr<SubmissionLandingController> controller() {
        return std::make_shared<SubmissionLandingController>(api(), storage, session);
    }
    static std::vector<qint64> stored(const QString& identifier) {
        return testsupport::storedFeedIds(identifier);
    }
    /// The one outcome of a statistics or summary call.
    template <class Value, class Call>
    std::pair<std::optional<Value>, std::optional<ZRAPIError>> outcomeOf(Call call) {
        int calls = 0;
        std::pair<std::optional<Value>, std::optional<ZRAPIError>> outcome;
        call([&](const std::optional<Value>& value, const std::optional<ZRAPIError>& error) {
            ++calls;
            outcome = {value, error};
        });
        // A call that answers before it returns has already raised the count, so immediate
        // failures and answers from the network go through the same wait.
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        // Lets calls that are still queued run before counting; otherwise a second completion
        // could arrive after the check and go unnoticed.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        // The two flags must differ, so an outcome with both a value and an error fails, as does
        // one with neither.
        EXPECT_NE(outcome.first.has_value(), outcome.second.has_value()) << "exactly one";
        return outcome;
    }

    testservice::TestService service;
    SessionCache session;
    Storage storage;
    objectdb::Configuration previous = objectdb::Configuration::defaultConfiguration();
};

TEST_F(SubmissionLandingControllerTest, TheClientAsksForTheMembersFiguresAndPostsInTheProgram) {
    const auto landing = api();
    const auto statistics = outcomeOf<SubmissionStatistics>(
        [&](auto completion) { landing->getStatistics(completion); });
    ASSERT_TRUE(statistics.first && statistics.first->userRows);
    EXPECT_EQ(statistics.first->userRows->size(), 3u);
    const auto summary =
        outcomeOf<SubmissionSummary>([&](auto completion) { landing->getSummary(completion); });
    ASSERT_TRUE(summary.first);
    EXPECT_EQ(summary.first->publishedItems.size(), 4u);
    EXPECT_EQ(summary.first->archivedItems.size(), 1u);

    // The profile's id is part of the statistics path, while the summary path has none; both send
    // the program in the query. A size of one also rules out a repeated request.
    const auto stats = service.requestsTo("GET", "/api/v2/profiles/5/submission_stats");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].query, "program_id=101");
    const auto summaries = service.requestsTo("GET", "/api/v2/submissions/summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].query, "program_id=101");
}

TEST_F(SubmissionLandingControllerTest, WhatTheClientLacksFailsAtOnceAndAnswersThatDoNotReadFail) {
    // Removes only the profile and keeps the program, so the statistics lack the id for their path
    // while the summary still has what it needs.
    session.setProfile(std::nullopt);
    const auto landing = api();
    std::optional<ZRAPIError> early;
    landing->getStatistics([&](const auto&, const auto& error) { early = error; });
    // There is deliberately no wait here: the error can be set at this point only if the
    // completion ran inside getStatistics.
    ASSERT_TRUE(early) << "failed before the call returned";
    EXPECT_EQ(early->title(), u"Unexpected API Request Parameters"_qs);
    EXPECT_TRUE(outcomeOf<SubmissionSummary>([&](auto c) { landing->getSummary(c); }).first)
        << "the summary needs no profile";
    EXPECT_TRUE(service.requestsTo("GET", "/api/v2/profiles/5/submission_stats").empty());

    // The answer has three empty lists and no "archived" key. A missing list must count as a
    // reading failure and not as an empty list.
    service.route("GET", "/api/v2/submissions/summary", [](const testservice::RecordedRequest&) {
        return answer(200, R"({"published":[],"pending":[],"scheduled":[]})");
    });
    // The capture has to exist before the call whose log message it is to hold.
    LogCapture log;
    const auto unread = outcomeOf<SubmissionSummary>([&](auto c) { landing->getSummary(c); });
    ASSERT_TRUE(unread.second);
    // The service answered 200, yet the error carries -1, because the failure lies in reading the
    // answer and not in the response's status.
    EXPECT_EQ(unread.second->status(), -1);
    EXPECT_EQ(unread.second->code(), -1);
    // The member reads the reading error's sentence; where the answer failed to read is for
    // the log.
    EXPECT_EQ(unread.second->title(), u"The data couldn\u2019t be read because it is missing."_qs);
    EXPECT_EQ(log.containing(u"archived"_qs).size(), 1) << log.messages().join(u'\n').toStdString();

    // Set for the same path as the route above, and the failure wins: the next call gets status
    // 500 and not the incomplete body.
    service.fail("GET", "/api/v2/submissions/summary",
                 testsupport::failure(testservice::Failure::Kind::Status, 500));
    const auto failed = outcomeOf<SubmissionSummary>([&](auto c) { landing->getSummary(c); });
    ASSERT_TRUE(failed.second);
    EXPECT_EQ(failed.second->status(), 500);
}

TEST_F(SubmissionLandingControllerTest, AnyAnswerIsReadSoOneThatIsNoObjectFailsToRead) {
    const QString wrongFormat =
        u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs;
    // The first two bodies are valid JSON with an array at the top, so reading starts and finds
    // the wrong format. The empty body gives nothing to read and fails with a different title.
    const struct {
        const char* body;
        QString title;
    } cases[] = {
        {"[1,2]", wrongFormat},
        {"[]", wrongFormat},
        {"", u"Unexpected API Response Type"_qs}, // no answer to read
    };
    const auto landing = api();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Both paths get the same body. The handler owns a copy of the text as a std::string, so
        // it does not depend on the loop variable.
        for (const char* path :
             {"/api/v2/profiles/5/submission_stats", "/api/v2/submissions/summary"})
            service.route("GET", path,
                          [body = std::string(c.body)](const auto&) { return answer(200, body); });
        // Inside the lambda c is the completion and hides the loop's case; in the checks below c
        // is the case again.
        const std::optional<ZRAPIError> statistics =
            outcomeOf<SubmissionStatistics>([&](auto c) { landing->getStatistics(c); }).second;
        const std::optional<ZRAPIError> summary =
            outcomeOf<SubmissionSummary>([&](auto c) { landing->getSummary(c); }).second;
        for (const std::optional<ZRAPIError>& error : {statistics, summary}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->title(), c.title);
            EXPECT_EQ(error->status(), -1);
            EXPECT_EQ(error->code(), -1);
        }
    }
}

TEST_F(SubmissionLandingControllerTest, ALoadStoresTheFourListsUnderTheirFeedsAndShowsBoth) {
    // An earlier load's archived list is replaced whole; another program's lists stay.
    storage.storeFeedItems({FeedItemObject(9001, R"({"type":"content","attributes":{"id":9001}})")},
                           u"SummaryChannelId_101_archived"_qs, std::nullopt, false);
    storage.storeFeedItems({FeedItemObject(9002, R"({"type":"content","attributes":{"id":9002}})")},
                           u"SummaryChannelId_202_archived"_qs, std::nullopt, false);
    RecordingLandingView view;
    const auto landing = controller();
    landing->setView(&view);
    landing->load();
    // The two answers may arrive in either order, so the wait covers both. It is an assertion
    // because element 0 of each list is read below.
    ASSERT_TRUE(waitFor([&] { return !view.statistics.empty() && !view.summaries.empty(); }));

    // The identifier puts the program between the prefix and the list's name, which is what keeps
    // program 101's lists apart from program 202's.
    EXPECT_EQ(stored(u"SummaryChannelId_101_published"_qs),
              (std::vector<qint64>{1501, 1502, 1503, 1504}));
    EXPECT_EQ(stored(u"SummaryChannelId_101_pending"_qs), (std::vector<qint64>{1511, 1512}));
    EXPECT_EQ(stored(u"SummaryChannelId_101_scheduled"_qs), (std::vector<qint64>{1521}));
    // Item 9001, stored above under this identifier, is gone, so the load replaced the list and
    // did not add to it.
    EXPECT_EQ(stored(u"SummaryChannelId_101_archived"_qs), (std::vector<qint64>{1531}));
    EXPECT_EQ(stored(u"SummaryChannelId_202_archived"_qs), (std::vector<qint64>{9002}));

    EXPECT_FALSE(view.statistics[0].isNormalStateHidden);
    EXPECT_EQ(view.statistics[0].postsCount, u"4"_qs);
    const auto& [summary, error] = view.summaries[0];
    EXPECT_FALSE(error);
    EXPECT_TRUE(summary.displayInReviewSection);
    EXPECT_TRUE(summary.displayScheduledSection);
    EXPECT_TRUE(summary.displayArchivedSection);
    EXPECT_EQ(summary.yourPostsShortListViewModel->allItems->size(), 4u);
}

TEST_F(SubmissionLandingControllerTest, WithoutAProgramBothFailAtOnceAndNothingIsStored) {
    session.setProgram(std::nullopt);
    RecordingLandingView view;
    const auto landing = controller();
    landing->setView(&view);
    landing->load();
    // Checked without waiting, which shows that both failures were delivered while load() was
    // still running.
    ASSERT_EQ(view.statistics.size(), 1u) << "before load() returned";
    ASSERT_EQ(view.summaries.size(), 1u);
    // showStatistics has no error parameter, so the failure's text reaches the screen inside the
    // view model; the summary gets its error as a separate argument.
    EXPECT_EQ(view.statistics[0].emptyDescriptionLabel, u"Unexpected API Request Parameters"_qs);
    ASSERT_TRUE(view.summaries[0].second);
    // The list is unset, which is different from a list with no posts.
    EXPECT_FALSE(view.summaries[0].first.yourPostsShortListViewModel->allItems) << "loading";
    EXPECT_TRUE(stored(u"SummaryChannelId_published"_qs).empty());
    EXPECT_TRUE(service.requestsTo("GET", "/api/v2/submissions/summary").empty());
}

TEST_F(SubmissionLandingControllerTest, AnAnswerAfterTheScreenHasGoneIsStillStored) {
    // Held on the heap so that the test can destroy the screen while the requests are still under
    // way.
    auto view = std::make_unique<RecordingLandingView>();
    const auto landing = controller();
    landing->setView(view.get());
    landing->load();
    // The controller was given a plain pointer, so it must be detached before the view is
    // destroyed; in the reverse order it would be left with a dangling one.
    landing->setView(nullptr);
    view.reset();
    // No screen is left to report the answer, so the storage itself is polled until the one
    // scheduled item appears.
    ASSERT_TRUE(waitFor([&] { return stored(u"SummaryChannelId_101_scheduled"_qs).size() == 1; }));
    // Waits for the statistics request as well, so that none is unanswered when the fixture is
    // torn down.
    EXPECT_TRUE(waitFor([&] { return service.answeredEveryRequest(); }));
}

} // namespace
