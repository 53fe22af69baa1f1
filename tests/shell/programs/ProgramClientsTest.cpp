// The clients of program selection against the test service: what each sends and what it keeps.
#include "tests/shell/ShellEnvironment.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV2.h"
#include "API/BootstrapAPI.h"
#include "API/InviteAPI.h"
#include "API/MultitenantAPI.h"
#include "API/ProgramMembershipAPI.h"
#include "API/ProgramsAPI.h"
#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Models/ProgramsList.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestServiceValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace ferrolin;
using namespace shelltest;

namespace {

std::string onlyQueryItem(const testservice::RecordedRequest& request, const std::string& name) {
    const auto found = request.queryItems.find(name);
    return found == request.queryItems.end() ? std::string("<none>") : found->second;
}

// A body that is not a JSON object gives an empty object, so the checks on its values fail plainly
// instead of crashing.
QJsonObject sentBody(const testservice::RecordedRequest& request) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// Each test calls a client, waits for its callback, then looks at what the service recorded and at
// what the shared session cache now holds. The tests that need a current program call signIn()
// first; without one, a request that depends on it ends in an error.
class ProgramClientsTest : public ShellTest {
protected:
    void TearDown() override {
        // The screen override is global. Resetting it here, and not at the end of the test, also
        // covers a test that an assertion ended early.
        ui::Screen::resetOverride();
        ShellTest::TearDown();
    }
    static void signIn() {
        SessionCache& session = SessionCache::sharedInstance();
        session.setSessionId(u"s-1"_qs);
        session.setProgram(seededProgram(101));
    }
};

// Checks the request and the stored value first, then how bodies of different shapes are read.
TEST_F(ProgramClientsTest, BootstrapAnswerIsReadStoredAndReadBack) {
    std::optional<BootstrapModel> answer;
    // The error is ignored here: a failed request leaves the answer empty and shows up as a
    // timeout.
    BootstrapAPI::shared().detect([&](const std::optional<BootstrapModel>& model,
                                      const std::optional<ZRAPIError>&) { answer = model; });
    ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->isMultitenant);
    const auto sent = service().requestsTo("GET", "/api/v2/bootstrap/detect");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(onlyQueryItem(sent[0], "app_identifier"), "com.corvantis.ferrolin");
    EXPECT_EQ(onlyQueryItem(sent[0], "platform"), "ios");
    SessionCache::sharedInstance().setBootstrapModel(answer);
    // A newly built cache has to read the value from storage, so this proves it was saved and not
    // merely held in the shared object's memory.
    EXPECT_EQ(SessionCache().bootstrapModel(), BootstrapModel(true));

    // Bodies that hold no answer; extra keys are ignored.
    const std::pair<const char*, std::optional<bool>> bodies[] = {
        {R"({"mobile_app":{"is_multitenant":false,"x":1},"y":2})", false},
        {R"({"mobile_app":{}})", std::nullopt},
        {R"({"is_multitenant":true})", std::nullopt},
        {R"({"mobile_app":{"is_multitenant":"true"}})", std::nullopt},
        {R"([1])", std::nullopt},
    };
    // A row without an expected value must end in an error. The flag counts only inside mobile_app
    // and only as a JSON boolean: the string "true" is refused, and so is the flag at the top
    // level.
    for (const auto& [body, expected] : bodies) {
        SCOPED_TRACE(body);
        const std::string text = body;
        service().route(
            "GET", "/api/v2/bootstrap/detect",
            [text](const testservice::RecordedRequest&) { return testsupport::answer(200, text); });
        bool done = false;
        BootstrapAPI::shared().detect([&](const std::optional<BootstrapModel>& model,
                                          const std::optional<ZRAPIError>& error) {
            // Set before the checks, because a failing ASSERT leaves the callback at once and the
            // wait below would then time out as well.
            done = true;
            if (expected) {
                ASSERT_TRUE(model);
                EXPECT_EQ(model->isMultitenant, *expected);
            } else {
                ASSERT_TRUE(error);
                EXPECT_EQ(error->title(), u"Unexpected API Response Type"_qs);
            }
        });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }
}

// The resolution class and the width follow the screen's scale, for the program list and for
// a lookup alike.
TEST_F(ProgramClientsTest, ResolutionAndWidthFollowTheScreen) {
    struct Case {
        double scale;
        int nativeWidth;
        const char* resolution;
    };
    // The 2.5 row shows that "large" begins before 3.0. Its width is 375 times 2.5, which is
    // 937.5, given as the whole number 938.
    const Case cases[] = {
        {1.0, 375, "small"}, {2.0, 750, "medium"}, {2.5, 938, "large"}, {3.0, 1125, "large"}};
    const ZRButtonModel lookup =
        ZRButtonModel::fromJSON(QJsonObject{{u"button_text"_qs, u"Find"_qs},
                                            {u"endpoint"_qs, u"programs/lookup"_qs},
                                            {u"method"_qs, u"POST"_qs}});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scale);
        // The same shared clients serve every row, so they must read the screen anew for each
        // request; a value remembered from the first row would fail the second.
        ui::Screen::setOverride({QSizeF(375, 667), test.scale, test.nativeWidth});
        // Without this the counts of one request per client would hold for the first row only.
        service().clearRequests();
        // Both flags are set whatever the outcome, as only the requests sent matter in this test.
        bool listed = false;
        ProgramsAPI::shared().getPrograms([&](const std::optional<QList<Program>>&,
                                              const std::optional<ZRAPIError>&) { listed = true; });
        bool found = false;
        // The client is a temporary that is gone before the wait begins, so its request and
        // callback have to outlive it. The input named width is there to collide with the client's
        // own.
        MultitenantAPI(APIClientUnversioned::shared())
            .request<ProgramsList>(lookup,
                                   MultitenantAPI::Inputs{{u"email"_qs, u"ana@example.com"_qs},
                                                          {u"width"_qs, u"1"_qs}},
                                   [&](const std::optional<ProgramsList>&,
                                       const std::optional<ZRAPIError>&) { found = true; });
        ASSERT_TRUE(waitFor([&] { return listed && found; }));
        const auto programs = service().requestsTo("GET", "/api/v2/programs");
        ASSERT_EQ(programs.size(), 1u);
        // The program list carries its screen entries in the query, the lookup in its JSON body,
        // so the two are read in different ways.
        EXPECT_EQ(onlyQueryItem(programs[0], "resolution"), test.resolution);
        EXPECT_EQ(onlyQueryItem(programs[0], "app_identifier"), "com.corvantis.ferrolin");
        const auto lookups = service().requestsTo("POST", "/api/programs/lookup");
        ASSERT_EQ(lookups.size(), 1u);
        const QJsonObject body = sentBody(lookups[0]);
        EXPECT_EQ(body.value(u"resolution"_qs).toString(), QString::fromLatin1(test.resolution));
        // The client's own width replaces an input of that name.
        EXPECT_EQ(body.value(u"width"_qs).toString(), QString::number(test.nativeWidth));
        // The other inputs pass through unchanged beside the screen entries.
        EXPECT_EQ(body.value(u"email"_qs).toString(), u"ana@example.com"_qs);
    }
}

// The test never writes to the cache itself, so a program found through a link must have been
// stored by getPrograms().
TEST_F(ProgramClientsTest, ProgramListIsStoredBySlugAndAnEmptyListStoresNothing) {
    std::optional<QList<Program>> programs;
    ProgramsAPI::shared().getPrograms([&](const std::optional<QList<Program>>& list,
                                          const std::optional<ZRAPIError>&) { programs = list; });
    ASSERT_TRUE(waitFor([&] { return programs.has_value(); }));
    ASSERT_EQ(programs->size(), 2);
    // The link's last part is the slug of the second program, so finding it shows that more than
    // the first entry was stored.
    const std::optional<Program> fromLink = SessionCache::sharedInstance().programFromDeepLink(
        QUrl(u"https://example.com/c/"_qs + programs->at(1).slug));
    ASSERT_TRUE(fromLink);
    EXPECT_EQ(fromLink->programId, programs->at(1).programId);

    service().route("GET", "/api/v2/programs", [](const testservice::RecordedRequest&) {
        return testsupport::answer(200, R"({"programs":[]})");
    });
    // Only an error can fill this, so an empty list taken for a success would end in a timeout.
    std::optional<ZRAPIError> error;
    ProgramsAPI::shared().getPrograms(
        [&](const std::optional<QList<Program>>&, const std::optional<ZRAPIError>& failed) {
            error = failed;
        });
    ASSERT_TRUE(waitFor([&] { return error.has_value(); }));
    EXPECT_EQ(error->title(), u"No programs found"_qs);
    // The failed fetch must leave the earlier list in place: the same link still finds its
    // program.
    EXPECT_TRUE(SessionCache::sharedInstance().programFromDeepLink(
        QUrl(u"https://example.com/c/"_qs + programs->at(1).slug)));
}

TEST_F(ProgramClientsTest, MembershipIsFetchedResetAndTheWelcomeVideoRecorded) {
    signIn();
    // Given the shared cache, which is where the test reads the results; the callbacks only count.
    ProgramMembershipAPI api(APIClientV2::shared(), SessionCache::sharedInstance());
    // One counter serves both membership calls, so the second wait asks for 2.
    int calls = 0;
    api.getCurrentMembership([&](const ProgramMembershipAPIProtocol::Result&) { ++calls; });
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    ASSERT_TRUE(SessionCache::sharedInstance().programMembership());
    // This id forms the path of both PUT requests below.
    EXPECT_EQ(SessionCache::sharedInstance().programMembership()->id, 12);
    EXPECT_EQ(
        onlyQueryItem(service().requestsTo("GET", "/api/v2/program_memberships")[0], "program_id"),
        "101");

    // Answers with the status guest, so that storing the answer to the reset becomes visible in
    // the cache. The ids are strings here, as the answer format allows.
    service().route("PUT", "/api/v2/program_memberships/12", [](const auto&) {
        return testsupport::answer(
            200, R"({"program_memberships":[{"id":"12","advocate_id":"5","current_channel_id":)"
                 R"("1001","program_id":"101","status":"guest"}]})");
    });
    api.resetUnreadHighlights([&](const ProgramMembershipAPIProtocol::Result&) { ++calls; });
    ASSERT_TRUE(waitFor([&] { return calls == 2; }));
    EXPECT_EQ(SessionCache::sharedInstance().programMembership()->status, UserStatus::guest);
    // The outer optional tells that the callback has run, the inner one whether it brought an
    // error. A single optional could not tell success from no answer yet.
    std::optional<std::optional<ZRAPIError>> watched;
    api.setWelcomeVideoWatched([&](const std::optional<ZRAPIError>& error) { watched = error; });
    ASSERT_TRUE(waitFor([&] { return watched.has_value(); }));
    // Tests the inner optional: no error was reported.
    EXPECT_FALSE(*watched);
    // Both updates go to the same path. The second was sent only after the first had been
    // answered, so index 0 is the reset and index 1 the video.
    const auto puts = service().requestsTo("PUT", "/api/v2/program_memberships/12");
    ASSERT_EQ(puts.size(), 2u);
    // The whole body is compared, so each update may send its own field and nothing else of the
    // membership.
    EXPECT_EQ(sentBody(puts[0]),
              QJsonObject({{u"program_memberships"_qs,
                            QJsonArray{QJsonObject{{u"unviewed_highlights_counter"_qs, 0}}}}}));
    EXPECT_EQ(sentBody(puts[1]),
              QJsonObject({{u"program_memberships"_qs,
                            QJsonArray{QJsonObject{{u"welcome_video_watched"_qs, true}}}}}));
    // The welcome-video answer is not read: the stored membership stays.
    EXPECT_EQ(SessionCache::sharedInstance().programMembership()->status, UserStatus::guest);
}

TEST_F(ProgramClientsTest, InviteLinkOfTheCurrentProgram) {
    std::optional<InviteAPI::Result> result;
    // There is no wait after this call: with no program set, the error must arrive before
    // createInviteLink() returns.
    InviteAPI::shared().createInviteLink([&](const InviteAPI::Result& got) { result = got; });
    ASSERT_TRUE(result); // without a program nothing is sent
    EXPECT_EQ(std::get<ZRAPIError>(*result).title(), u"Unexpected API Request Parameters"_qs);
    signIn();
    // Without clearing the earlier error the wait below would end at once on the old result.
    result.reset();
    InviteAPI::shared().createInviteLink([&](const InviteAPI::Result& got) { result = got; });
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(std::get<QString>(*result),
              QString::fromStdString(service().baseUrl() + "/join/northwind?invite=7f3a"));
    const auto sent = service().requestsTo("POST", "/api/v2/invite_links");
    // Counts both calls, so a single request also proves that the first one sent nothing.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sentBody(sent[0]).value(u"program"_qs).toString(), u"101"_qs);
}

// Covers a button that cannot be sent, then three answers that arrive with status 200 but hold no
// usable list.
TEST_F(ProgramClientsTest, LookupAnswersAndButtonsThatCannotRun) {
    const ZRButtonModel lookup =
        ZRButtonModel::fromJSON(QJsonObject{{u"button_text"_qs, u"Find"_qs},
                                            {u"endpoint"_qs, u"programs/lookup"_qs},
                                            {u"method"_qs, u"POST"_qs}});
    MultitenantAPI api(APIClientUnversioned::shared());
    // A button without a method sends nothing.
    ZRButtonModel noMethod = lookup;
    // Changed on a copy, as the complete button is needed for the answers below.
    noMethod.method.reset();
    std::optional<ZRAPIError> error;
    api.request<ProgramsList>(noMethod, std::nullopt,
                              [&](const std::optional<ProgramsList>&,
                                  const std::optional<ZRAPIError>& failed) { error = failed; });
    // Checked without a wait, so the refusal has to come before request() returns.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title(), u"Unexpected API Request Parameters"_qs);

    // An empty list has its own message. An array around the object and a missing programs key
    // both count as the wrong type of answer.
    const std::pair<const char*, const char*> answers[] = {
        {R"({"programs":[]})", "No programs found"},
        {R"([{"programs":[]}])", "Unexpected API Response Type"},
        {R"({"items":[]})", "Unexpected API Response Type"},
    };
    for (const auto& [body, title] : answers) {
        SCOPED_TRACE(body);
        const std::string text = body;
        service().route("POST", "/api/programs/lookup",
                        [text](const auto&) { return testsupport::answer(200, text); });
        // Cleared for each row, or the wait would accept the error of the row before.
        error.reset();
        api.request<ProgramsList>(lookup, std::nullopt,
                                  [&](const std::optional<ProgramsList>&,
                                      const std::optional<ZRAPIError>& failed) { error = failed; });
        ASSERT_TRUE(waitFor([&] { return error.has_value(); }));
        EXPECT_EQ(error->title(), QString::fromLatin1(title));
    }
    // Three answers, three requests: the button without a method added none.
    EXPECT_EQ(service().requestsTo("POST", "/api/programs/lookup").size(), 3u);
    // Without inputs the request carries the two screen entries only.
    EXPECT_EQ(sentBody(service().requestsTo("POST", "/api/programs/lookup")[0]).keys(),
              (QStringList{u"resolution"_qs, u"width"_qs}));
}

} // namespace
