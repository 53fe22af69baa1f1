// The profile and assistant-bootstrap clients against the test service's seeded member (user 5
// of program 101): what they send, what they store and when they send nothing.
#include "API/AssistantAPI.h"
#include "API/ProfileAPI.h"
#include "API/ZRAPIClient.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "platform/coding/DecodingError.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ferrolin;
using testsupport::answer;

namespace {

// The parsed optional is dereferenced unchecked, so these four members must stay enough for
// Program::fromJSON. Id 101 comes back in the tests as the program_id query item and in the
// assistant's path.
Program memberClientsProgram() {
    return *Program::fromJSON(QJsonObject{{u"id"_qs, u"101"_qs},
                                          {u"default_content_channel_id"_qs, u"1001"_qs},
                                          {u"slug"_qs, u"northwind"_qs},
                                          {u"name"_qs, u"Northwind Voices"_qs}});
}

// Only the advocate id varies: the tests fetch profile 5, so an id of 5 makes it the member's own
// and 34 makes it another member's.
ProgramMembership membershipOf(qint64 advocateId) {
    ProgramMembership membership;
    membership.id = 12;
    membership.advocateID = advocateId;
    membership.programID = 101;
    membership.status = UserStatus::active;
    return membership;
}

/// The real HTTP client, counting the requests it has ended (after their callbacks ran).
class EndCountingClient : public ZRAPIClient {
public:
    using ZRAPIClient::ZRAPIClient;

    // Both callbacks are wrapped, so a request adds to the count whether it succeeds or fails.
    void perform(const QString& method, const QString& path,
                 const std::optional<Parameters>& parameters, Success success, Failure failure,
                 BodyConstructor body) override {
        ZRAPIClient::perform(method, path, parameters, counted(std::move(success)),
                             counted(std::move(failure)), body);
    }
    // Overridden as well as perform, because a request sent this way would otherwise end without
    // being counted.
    void performReadingLists(const QString& method, const QString& path,
                             const std::optional<Parameters>& parameters,
                             const net::ListBounds& listBounds, Success success,
                             Failure failure) override {
        ZRAPIClient::performReadingLists(method, path, parameters, listBounds,
                                         counted(std::move(success)), counted(std::move(failure)));
    }

    // Goes up after the callback has returned, so a test that sees 1 knows the callback has
    // already had its chance to act.
    int ended = 0;

private:
    /// `callback`, counting the request's end once it has run.
    template <class Callback> Callback counted(Callback callback) {
        return [this, callback = std::move(callback)](const auto& outcome) {
            callback(outcome);
            ++ended;
        };
    }
};

// Each test gets its own service and session. The clients receive the session, and the tests read
// from that same object what was stored.
class MemberServiceClientsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // service that did not start.
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        session.setProgram(memberClientsProgram());
    }

    // The path is the prefix put before the client's own routes: "/api/v2" for profiles, but just
    // "/api" for the assistant, whose requests arrive under /api/v3.
    std::shared_ptr<ZRAPIClient> clientAt(const std::string& path) {
        const QUrl base(QString::fromStdString(service.baseUrl() + path));
        return std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    }

    /// The one completion of a profile fetch of `userId`.
    std::pair<std::optional<ProfileModel>, std::optional<ZRAPIError>> fetchProfile(qint64 userId) {
        // Kept in a local until the waits are over, because a client destroyed with its request in
        // flight never completes.
        ProfileAPI profiles(clientAt("/api/v2"), session);
        int calls = 0;
        std::pair<std::optional<ProfileModel>, std::optional<ZRAPIError>> outcome;
        // The callback writes to this function's locals by reference, so the function must not
        // return before the completion has arrived.
        profiles.getProfile(userId, [&](const auto& profile, const auto& error) {
            ++calls;
            outcome = {profile, error};
        });
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        // Lets calls that are still queued run before the count is checked, so that a second
        // completion would show as 2 instead of arriving after the return.
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    testservice::TestService service;
    SessionCache session;
};

TEST_F(MemberServiceClientsTest, TheMembersOwnProfileIsStoredAndAnotherIsOnlyReturned) {
    // The member is 34 and the profile asked for is 5: the caller gets it, but the session must
    // stay without a profile.
    session.setProgramMembership(membershipOf(34));
    const auto other = fetchProfile(5);
    ASSERT_TRUE(other.first);
    EXPECT_EQ(other.first->userId, 5);
    EXPECT_FALSE(session.profile());

    // The same request again, now with the member's id equal to the profile's. Only the membership
    // has changed, so it alone decides that the answer is stored.
    session.setProgramMembership(membershipOf(5));
    const auto own = fetchProfile(5);
    ASSERT_TRUE(own.first);
    ASSERT_TRUE(session.profile());
    EXPECT_EQ(session.profile()->firstName, u"Dana"_qs);
    const auto sent = service.requestsTo("GET", "/api/v2/profiles/5");
    // Both fetches reached the service, so the first answer was not reused. The assertion also
    // guards the index below, where sent[1] is the member's own fetch.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].queryItems.find("program_id")->second, "101");
    // Only the presence of the width is checked; its value is left open.
    EXPECT_NE(sent[1].queryItems.find("width"), sent[1].queryItems.end());
}

TEST_F(MemberServiceClientsTest, AProfileAnswerThatIsNoProfileFailsAndStoresNothing) {
    // With membership 5 a readable answer would be stored, which gives the check for an empty
    // session its meaning.
    session.setProgramMembership(membershipOf(5));
    // A list in place of the object, an object with no profile in it, and a profile with nothing
    // but its id: all three must end in the same title.
    for (const char* body : {R"([])", R"({"profiles":[]})", R"({"profiles":[{"user_id":5}]})"}) {
        SCOPED_TRACE(body);
        const std::string text = body;
        // Takes the place of the seeded answer for this path. The handler holds its own copy of
        // the text, so it does not depend on the loop's variables.
        service.route("GET", "/api/v2/profiles/5",
                      [text](const testservice::RecordedRequest&) { return answer(200, text); });
        const auto outcome = fetchProfile(5);
        EXPECT_FALSE(outcome.first);
        ASSERT_TRUE(outcome.second);
        EXPECT_EQ(outcome.second->title(), u"Invalid profile response structure"_qs);
        EXPECT_FALSE(session.profile());
    }
}

TEST_F(MemberServiceClientsTest, WithoutAProgramNeitherClientSendsAnything) {
    session.setProgram(std::nullopt);
    ProfileAPI profiles(clientAt("/api/v2"), session);
    std::optional<ZRAPIError> profileError;
    // There is no wait before the check, so the refusal has to arrive before getProfile returns.
    profiles.getProfile(5, [&](const auto&, const auto& error) { profileError = error; });
    ASSERT_TRUE(profileError);
    EXPECT_EQ(profileError->title(), u"Invalid current program ID"_qs);

    // The assistant's path also needs the member's profile.
    AssistantAPI assistant(clientAt("/api"), session);
    std::optional<ZRAPIError> bootstrapError;
    assistant.getBootstrap([&](const auto&, const auto& error) { bootstrapError = error; });
    ASSERT_TRUE(bootstrapError);
    EXPECT_EQ(bootstrapError->title(), ZRAPIError::incorrectRequestError().title());
    // The program is back but no profile has been fetched in this test, so the second call must be
    // refused for the profile alone. The reset keeps the first error from passing for the second.
    session.setProgram(memberClientsProgram());
    bootstrapError.reset();
    assistant.getBootstrap([&](const auto&, const auto& error) { bootstrapError = error; });
    EXPECT_TRUE(bootstrapError);
    // Looks at the requests to every path, so it covers the profile client and both calls of the
    // assistant.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(MemberServiceClientsTest, TheBootstrapIsStoredAndABadAnswerKeepsTheStoredOne) {
    session.setProgramMembership(membershipOf(5));
    // The bootstrap request needs the stored profile. Without this fetch the first run would be
    // refused and nothing sent.
    fetchProfile(5);
    AssistantAPI assistant(clientAt("/api"), session);
    // Returns the error of one bootstrap request, or nothing on success, so a false result below
    // means that it went well. The same client serves all the runs.
    const auto run = [&] {
        int calls = 0;
        std::optional<ZRAPIError> result;
        assistant.getBootstrap([&](const auto&, const auto& error) {
            ++calls;
            result = error;
        });
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        return result;
    };
    EXPECT_FALSE(run());
    ASSERT_TRUE(session.assistantBootstrap());
    EXPECT_EQ(service.requestsTo("GET", "/api/v3/programs/101/users/5/assistant/bootstrap").size(),
              1u);

    // A copy, so that the comparison below is with the first answer even if the session's value is
    // replaced.
    const AssistantBootstrapResponseCodable stored = *session.assistantBootstrap();
    // A list in place of the object, then an object whose two sections are present but empty.
    for (const char* body : {R"([1])", R"({"landing":{},"search":{}})"}) {
        SCOPED_TRACE(body);
        const std::string text = body;
        service.route("GET", "/api/v3/programs/101/users/5/assistant/bootstrap",
                      [text](const testservice::RecordedRequest&) { return answer(200, text); });
        EXPECT_TRUE(run());
        // Compares an optional with a value, so a session that had been emptied fails here just as
        // one with another bootstrap does.
        EXPECT_EQ(session.assistantBootstrap(), stored);
    }
}

} // namespace

TEST_F(MemberServiceClientsTest, AClientGoneWithItsRequestInFlightCompletesAndStoresNothing) {
    session.setProgramMembership(membershipOf(5));
    fetchProfile(5);
    ASSERT_TRUE(session.profile());
    // One row for each client: base is the prefix its HTTP client gets, path the full path the
    // service records, and stored tells whether the answer reached the session.
    struct Case {
        const char* name;
        std::string base;
        std::string path;
        /// Makes a client, sends its request and lets the client go.
        std::function<void(std::shared_ptr<ZRAPIClientProtocol>, int& completions)> send;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"assistant bootstrap", "/api", "/api/v3/programs/101/users/5/assistant/bootstrap",
         [&](auto http, int& completions) {
             // The client is a temporary, destroyed at the end of this statement while its request
             // is still under way. The HTTP client lives on in the test, so the request itself can
             // end.
             AssistantAPI(http, session).getBootstrap([&](const auto&, const auto&) {
                 ++completions;
             });
         },
         [&] { return session.assistantBootstrap().has_value(); }},
        {"own profile", "/api/v2", "/api/v2/profiles/5",
         [&](auto http, int& completions) {
             // Clears the profile fetched at the start, so that stored can only report this
             // request's answer. This row has to come after the bootstrap's, which needs that
             // profile to send anything.
             session.setProfile(std::nullopt);
             ProfileAPI(http, session).getProfile(5, [&](const auto&, const auto&) {
                 ++completions;
             });
         },
         [&] { return session.profile().has_value(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // No completion is expected, so the end of the request must be seen from the HTTP client
        // itself.
        auto http = std::make_shared<EndCountingClient>(
            QUrl(QString::fromStdString(service.baseUrl() + test.base)), std::nullopt,
            std::weak_ptr<Tracker>(), nullptr);
        // The profile path was already requested once by the fetch above, so the check is on the
        // difference: 1 before and 2 after for that row.
        const size_t sentBefore = service.requestsTo("GET", test.path).size();
        int completions = 0;
        test.send(http, completions);
        // By now the HTTP client has run its callback, so a completion count of 0 means the answer
        // was dropped and not that it is still to come.
        ASSERT_TRUE(waitFor([&] { return http->ended == 1; }));
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(test.stored());
        // Shows that the request did go out; otherwise a client that sent nothing would pass the
        // checks above.
        EXPECT_EQ(service.requestsTo("GET", test.path).size(), sentBefore + 1);
    }
}

TEST_F(MemberServiceClientsTest,
       FollowedChannelsAreTheFirstCarouselsCardsAndAnythingElseIsRefused) {
    const std::string card = R"({"type":"cta","attributes":{"id":1,"subject_id":"1002",
        "subtype":"channel_follow","title":"Sales","buttons":[{"button_text":"Follow",
        "type":"submission"}]}})";
    // Holds the same card twice, so one carousel gives 2 and two would give 4. An expected 2
    // therefore shows that only the first was used, and that equal cards are both kept.
    const std::string carousel =
        R"({"type":"carousel","attributes":{"id":9,"cards":[)" + card + "," + card + "]}}";
    std::string thousandth;
    // Adds 999 zeros. With the carousel before them they fill the first 1000 elements, so the
    // content item after them is the 1001st.
    for (int index = 1; index < 1000; ++index)
        thousandth += "0,";
    struct Case {
        std::string body;
        // No value means the answer is refused, while 0 means it is accepted with no channels in
        // it.
        std::optional<size_t> cards;
        // The title for a refused answer. Only the row with the cut text replaces it, with the
        // decoder's sentence for damaged data.
        QString error = u"Invalid following channel response structure"_qs;
    };
    const Case cases[] = {
        {R"({"feed":[)" + carousel + "," + carousel + "]}", 2},
        {R"({"feed":[]})", 0},
        {R"({"feed":[)" + carousel + R"(,{"type":"content","attributes":{"id":3}}]})",
         std::nullopt},
        // The carousels after the first are not made, yet anything else after them refuses.
        {R"({"feed":[)" + carousel + "," + carousel +
             R"(,{"type":"content","attributes":{"id":4}}]})",
         std::nullopt},
        // A carousel that makes no item is passed over for the next.
        {R"({"feed":[{"type":"carousel","attributes":[]},{"type":"carousel","attributes":{"id":8,"cards":[)" +
             card + "]}}]}",
         1},
        {R"([])", std::nullopt},
        // Read an element at a time: what reads as nothing is passed over wherever it is
        // (brackets in a text, a carousel that makes nothing, a later carousel of any shape)...
        {R"({"feed":[5,"],[{",{"type":"carousel","attributes":[]},)" + carousel +
             R"(,{"type":"carousel","attributes":{"cards":"]"}},)" + carousel + "]}",
         2},
        {R"({"feed":[)" + carousel +
             R"(,"x",{"type":"carousel"},{"type":"cta","attributes":)"
             R"({"id":2,"subject_id":"1003","subtype":"channel_follow","buttons":[]}}]})",
         std::nullopt},
        // ...up to the thousandth: what refuses after it is not read.
        {R"({"feed":[)" + carousel + "," + thousandth +
             R"({"type":"content","attributes":{"id":4}}]})",
         2},
        // A text cut short inside an element is no answer, however much read well before it.
        {R"({"feed":[)" + carousel + "," + carousel.substr(0, carousel.size() / 2), std::nullopt,
         coding::DecodingError::localizedDescription(coding::DecodingError::Kind::dataCorrupted)},
    };
    ProfileAPI profiles(clientAt("/api/v2"), session);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        const std::string text = test.body;
        service.route("GET", "/api/v2/profiles/34/contents/following",
                      [text](const testservice::RecordedRequest&) { return answer(200, text); });
        int calls = 0;
        std::optional<ProfileAPI::FollowedChannels> channels;
        std::optional<ZRAPIError> error;
        profiles.getFollowingChannels(34, [&](const auto& given, const auto& failure) {
            ++calls;
            channels = given;
            error = failure;
        });
        ASSERT_TRUE(waitFor([&] { return calls > 0; }));
        // Tests whether a count is given, not whether it is above zero: the row with the empty
        // feed comes this way too and must yield a list of size 0.
        if (test.cards) {
            ASSERT_TRUE(channels);
            EXPECT_EQ(channels->size(), *test.cards);
        } else {
            EXPECT_FALSE(channels);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->title(), test.error);
        }
    }
}

TEST_F(MemberServiceClientsTest, AnAvatarGoesAsOneJpegPartWhateverItsBytes) {
    service.route("POST", "/api/v2/profiles/5/avatar",
                  [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    ProfileAPI profiles(clientAt("/api/v2"), session);
    bool uploaded = false;
    // The bytes are plain text, so finding them unchanged in the request below shows that they are
    // sent without being decoded as an image.
    profiles.uploadAvatar(5, QByteArray("not really a jpeg")).done([&] { uploaded = true; });
    ASSERT_TRUE(waitFor([&] { return uploaded; }));
    const auto sent = service.requestsTo("POST", "/api/v2/profiles/5/avatar");
    ASSERT_EQ(sent.size(), 1u);
    // The whole multipart body is searched as text, part headers and contents alike.
    const std::string& body = sent[0].body;
    EXPECT_NE(body.find(R"(name="avatar"; filename="image.jpg")"), std::string::npos);
    EXPECT_NE(body.find("Content-Type: image/jpeg"), std::string::npos);
    EXPECT_NE(body.find("not really a jpeg"), std::string::npos);
    // The program goes along as a form part of the same body.
    EXPECT_NE(body.find(R"(name="program_id")"), std::string::npos);
}
