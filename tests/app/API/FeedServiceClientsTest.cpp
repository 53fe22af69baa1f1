// The reactions, discovery, trackable-link and engagement clients against the test service's
// seeded programs: the paths, methods and parameters they send, what each completion receives,
// the requests they refuse to send, and a failure that carries no error.
#include "API/DiscoveryAPI.h"
#include "API/MobileEngagementsAPI.h"
#include "API/TrackableLinksAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRReactionsAPIFactory.h"
#include "Lib/SessionCache.h"
#include "Models/Program.h"
#include "Models/ZRFeedContentItem.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using testservice::Failure;
using testsupport::answer;

namespace {

// Ids are sent as text, as in the JSON that Program::fromJSON reads. Only 101 gets the slug
// "northwind"; any other id gets "harbor".
Program seededFeedProgram(qint64 id) {
    QJsonObject json{{u"default_content_channel_id"_qs, u"1001"_qs}};
    json.insert(u"id"_qs, QString::number(id));
    json.insert(u"slug"_qs, id == 101 ? u"northwind"_qs : u"harbor"_qs);
    return *Program::fromJSON(json);
}

// A body that is not a JSON object parses to an empty object, so a comparison with the expected
// parameters fails without a crash.
QJsonObject jsonBody(const testservice::RecordedRequest& request) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

/// An HTTP client whose every request fails without an error, as the protocol allows.
class ErrorlessFailingClient : public ZRAPIClientProtocol {
public:
    // All four verbs pass through perform(), so `requests` counts every call whichever verb was
    // used.
    void get(const QString& path, const std::optional<Parameters>& parameters, Success success,
             Failure failure, BodyConstructor bodyConstructor) override {
        perform(u"GET"_qs, path, parameters, success, failure, bodyConstructor);
    }
    void post(const QString& path, const std::optional<Parameters>& parameters, Success success,
              Failure failure, BodyConstructor bodyConstructor) override {
        perform(u"POST"_qs, path, parameters, success, failure, bodyConstructor);
    }
    void put(const QString& path, const std::optional<Parameters>& parameters, Success success,
             Failure failure, BodyConstructor bodyConstructor) override {
        perform(u"PUT"_qs, path, parameters, success, failure, bodyConstructor);
    }
    void delete_(const QString& path, const std::optional<Parameters>& parameters, Success success,
                 Failure failure, BodyConstructor bodyConstructor) override {
        perform(u"DELETE"_qs, path, parameters, success, failure, bodyConstructor);
    }
    void perform(const QString&, const QString&, const std::optional<Parameters>&, Success,
                 Failure failure, BodyConstructor) override {
        // The failure runs before perform() returns. Tests that use this client can therefore
        // check the outcome right after the call, without waiting on the event loop.
        ++requests;
        failure(std::nullopt);
    }
    int requests = 0;
};

// Each test gets its own running service and a session signed in to program 101. Tests change the
// program through `session` to see how the clients follow it.
class FeedServiceClientsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // Port 0 asks for any free port, so the base URL is known only from here on. A fatal
        // failure in SetUp makes GoogleTest skip the test body, so no test runs against a service
        // that did not start.
        ASSERT_GT(service.start(0), 0);
        session.setSessionId(u"s-1"_qs);
        session.setProgram(seededFeedProgram(101));
    }

    std::shared_ptr<ZRAPIClient> clientV2() {
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/v2"));
        return std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    }

    /// Runs `request`, handing it a completion that stores its value, and waits for exactly one
    /// call.
    template <typename Value>
    Value complete(const std::function<void(std::function<void(const Value&)>)>& request) {
        // The completion writes to these locals by reference, so it has to run before this
        // function returns. Once the first call arrives, the queued calls are drained too, so that
        // a second completion is counted and fails the check. `Value` must be named by the caller,
        // because it cannot be deduced from a lambda.
        int calls = 0;
        std::optional<Value> received;
        request([&](const Value& value) {
            ++calls;
            received = value;
        });
        EXPECT_TRUE(waitFor([&] { return calls > 0; }));
        EXPECT_TRUE(waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        return *received;
    }

    testservice::TestService service;
    SessionCache session;
};

/// The title of the error a client completed with; nothing when it completed with a value.
template <typename Result> std::optional<QString> errorTitle(const Result& result) {
    // Works for any result variant that has ZRAPIError among its alternatives. Titles are compared
    // in place of whole errors throughout these tests.
    if (const auto* error = std::get_if<ZRAPIError>(&result))
        return error->title();
    return std::nullopt;
}

TEST_F(FeedServiceClientsTest, ReactionsAreAddedAndRemovedForTheProgram) {
    ZRReactionsAPIFactory reactions(clientV2(), session);
    struct Case {
        ZRReactionType type;
        bool add;
        const char* method;
        const char* path;
    };
    const std::vector<Case> cases = {
        {ZRReactionType::like, true, "POST", "/api/v2/contents/42/reactions/like"},
        {ZRReactionType::bookmark, false, "DELETE", "/api/v2/contents/42/reactions/bookmark"},
        {ZRReactionType::view, true, "POST", "/api/v2/contents/42/reactions/view"},
    };
    for (const Case& c : cases) {
        // Dropping the earlier requests lets the size check below prove that this one reaction
        // sent exactly one request.
        service.clearRequests();
        const bool accepted = complete<bool>([&](auto done) {
            c.add ? reactions.addReaction(c.type, 42, done)
                  : reactions.removeReaction(c.type, 42, done);
        });
        EXPECT_TRUE(accepted) << c.path;
        const auto sent = service.requests();
        ASSERT_EQ(sent.size(), 1u) << c.path;
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].path, c.path);
        // The program travels in the JSON body when a reaction is added, but in the query string
        // when one is removed.
        if (c.add)
            EXPECT_EQ(jsonBody(sent[0]), QJsonObject({{u"program"_qs, u"101"_qs}}));
        else
            EXPECT_EQ(sent[0].query, "program=101");
    }

    // Without a completion the request still goes out.
    service.clearRequests();
    reactions.addReaction(ZRReactionType::like, 7);
    // With no completion to wait for, the request's arrival at the service is the only sign that
    // it was sent.
    EXPECT_TRUE(waitFor([&] { return !service.requests().empty(); }));

    // A refused request reports false.
    service.fail("POST", "/api/v2/contents/43/reactions/like", Failure{});
    EXPECT_FALSE(
        complete<bool>([&](auto done) { reactions.addReaction(ZRReactionType::like, 43, done); }));
}

TEST_F(FeedServiceClientsTest, ReactionPagesOfEachProgram) {
    ZRReactionsAPIFactory reactions(clientV2(), session);
    using Result = ZRReactionsAPIFactory::FetchResult;
    // Without a last id the query has only the program and the page size; older_than_id must be
    // absent and not empty.
    Result result = complete<Result>([&](auto done) {
        reactions.fetchReactions(ZRReactionType::like, 42, 20, std::nullopt, done);
    });
    ASSERT_TRUE(std::holds_alternative<std::vector<ReactionModel>>(result));
    // This refers into `result`, which is assigned again further down. Do not use `people` after
    // that assignment.
    const auto& people = std::get<std::vector<ReactionModel>>(result);
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].firstName, u"Ada"_qs);
    EXPECT_EQ(people[1].id, 9002);
    auto sent = service.requestsTo("GET", "/api/v2/contents/42/reactions/like");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "program=101&page_size=20");

    // The factory is not rebuilt: it has to read the program from the session at each fetch, so
    // the next request must name 202.
    session.setProgram(seededFeedProgram(202));
    result = complete<Result>([&](auto done) {
        reactions.fetchReactions(ZRReactionType::like, 42, 20, std::nullopt, done);
    });
    ASSERT_TRUE(std::holds_alternative<std::vector<ReactionModel>>(result));
    ASSERT_FALSE(std::get<std::vector<ReactionModel>>(result).empty());
    EXPECT_EQ(std::get<std::vector<ReactionModel>>(result).front().userId, 207);
    // The page after the program's last liker is empty.
    result = complete<Result>([&](auto done) {
        reactions.fetchReactions(ZRReactionType::like, 42, 20, u"9002"_qs, done);
    });
    ASSERT_TRUE(std::holds_alternative<std::vector<ReactionModel>>(result));
    EXPECT_TRUE(std::get<std::vector<ReactionModel>>(result).empty());
    // Requests are not cleared in this test, so the list now holds all three fetches, and the last
    // entry is the one that asked for people older than 9002.
    sent = service.requestsTo("GET", "/api/v2/contents/42/reactions/like");
    EXPECT_EQ(sent.back().query, "program=202&page_size=20&older_than_id=9002");
}

TEST_F(FeedServiceClientsTest, ReactionPageShapes) {
    ZRReactionsAPIFactory reactions(clientV2(), session);
    using Result = ZRReactionsAPIFactory::FetchResult;
    const QString unexpected = ZRAPIError::incorrectResponseError().title();
    struct Case {
        const char* body;
        std::optional<QString> error;
        std::vector<qint64> ids;
    };
    // A person whose id is not a number is left out and the rest are kept, so ids "1", "x" and "4"
    // give 1 and 4. Elements that are not objects fail the whole page, as does a missing key, a
    // top-level array or an empty body. An empty list is a good, empty page.
    const std::vector<Case> cases = {
        {R"({"reactions":[]})", std::nullopt, {}},
        {R"({"reactions":[{"id":"1","user_id":"2","avatar":{}},{"id":"x","user_id":"3",
            "avatar":{}},{"id":"4","user_id":"5","avatar":{}}]})",
         std::nullopt,
         {1, 4}},
        {R"({"people":[]})", unexpected, {}},
        {R"({"reactions":[1,2]})", unexpected, {}},
        {R"([])", unexpected, {}},
        {"", unexpected, {}},
    };
    for (const Case& c : cases) {
        // The status is 200 in every case, so an error can come only from the shape of the body.
        // The handler refers to `c`, which stays valid because `cases` outlives the loop.
        service.route("GET", "/api/v2/contents/5/reactions/view",
                      [&c](const testservice::RecordedRequest&) { return answer(200, c.body); });
        const Result result = complete<Result>([&](auto done) {
            reactions.fetchReactions(ZRReactionType::view, 5, 20, std::nullopt, done);
        });
        EXPECT_EQ(errorTitle(result), c.error) << c.body;
        // This stays empty when the result is an error, which matches the empty `ids` of the error
        // cases.
        std::vector<qint64> ids;
        if (const auto* people = std::get_if<std::vector<ReactionModel>>(&result)) {
            for (const ReactionModel& person : *people)
                ids.push_back(person.id);
        }
        EXPECT_EQ(ids, c.ids) << c.body;
    }

    // A service error reaches the caller unchanged.
    service.fail("GET", "/api/v2/contents/6/reactions/like",
                 testsupport::failure(Failure::Kind::Status, 404,
                                      R"({"errors":[{"title":"Gone","code":404}]})"));
    const Result failed = complete<Result>([&](auto done) {
        reactions.fetchReactions(ZRReactionType::like, 6, 20, std::nullopt, done);
    });
    EXPECT_EQ(errorTitle(failed), u"Gone"_qs);
}

TEST_F(FeedServiceClientsTest, ReactionsThatAreNeverSent) {
    auto errorless = std::make_shared<ErrorlessFailingClient>();
    const std::shared_ptr<ZRAPIClient> client = clientV2();
    // Both factories share one session, so a program set or removed there applies to both. They
    // differ only in the HTTP client below them.
    ZRReactionsAPIFactory reactions(client, session);
    ZRReactionsAPIFactory overErrorless(errorless, session);
    using Result = ZRReactionsAPIFactory::FetchResult;
    const QString badRequest = ZRAPIError::incorrectRequestError().title();

    // No path word: nothing is sent, and each completion is called at once.
    std::vector<bool> changes;
    std::vector<std::optional<QString>> fetches;
    const auto change = [&](bool accepted) { changes.push_back(accepted); };
    const auto fetch = [&](const Result& result) { fetches.push_back(errorTitle(result)); };
    reactions.addReaction(ZRReactionType::noReaction, 1, change);
    reactions.removeReaction(ZRReactionType::noReaction, 1, change);
    reactions.fetchReactions(ZRReactionType::noReaction, 1, 20, std::nullopt, fetch);
    // No program: the same for every kind.
    session.setProgram(std::nullopt);
    reactions.addReaction(ZRReactionType::like, 1, change);
    reactions.removeReaction(ZRReactionType::bookmark, 1, change);
    reactions.fetchReactions(ZRReactionType::view, 1, 20, std::nullopt, fetch);
    // Two changes are refused for the reaction without a path word and two for the missing
    // program, with one fetch each. Nothing waits before these checks, so they also prove that the
    // completions ran inside the calls.
    EXPECT_EQ(changes, std::vector<bool>(4, false));
    EXPECT_EQ(fetches, std::vector<std::optional<QString>>(2, badRequest));
    // A task stays under way until its completion runs on a later turn of the loop.
    EXPECT_TRUE(client->tasks().empty());
    EXPECT_TRUE(service.requests().empty());

    // A failure without an error completes with an error all the same, never with nothing.
    session.setProgram(seededFeedProgram(101));
    // The two refusals above are dropped so that the size check counts only the next fetch.
    fetches.clear();
    overErrorless.fetchReactions(ZRReactionType::like, 1, 20, std::nullopt, fetch);
    ASSERT_EQ(fetches.size(), 1u);
    // This factory reports the unknown error here, whereas the discovery and sharing clients
    // report an incorrect response in the same situation.
    EXPECT_EQ(fetches[0], ZRAPIError::unknownError().title());
    EXPECT_EQ(errorless->requests, 1);
}

TEST_F(FeedServiceClientsTest, TheDiscoveryFlowIsFetchedWithoutParameters) {
    DiscoveryAPI discovery(clientV2());
    using Result = DiscoveryAPI::Result;
    // `done` picks the callback form of discover(); calling it without arguments gives the promise
    // form used below.
    const Result result = complete<Result>([&](auto done) { discovery.discover(done); });
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<ZRLoginFlow>>(result));
    const auto& flow = std::get<std::shared_ptr<ZRLoginFlow>>(result);
    EXPECT_EQ(flow->canvas->header, u"Find your program"_qs);
    // Checked as fatal because the next line dereferences it.
    ASSERT_TRUE(flow->defaultStageModel());
    EXPECT_EQ(flow->defaultStageModel()->stage, ZRLoginFlowStage::organizationLookup);
    const auto sent = service.requestsTo("GET", "/api/v2/discovery");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].query, "");
    EXPECT_EQ(sent[0].body, "");

    // The promise form settles with the same outcomes.
    const auto settle = [&](DiscoveryAPI& api) {
        std::optional<std::variant<std::shared_ptr<ZRLoginFlow>, QString>> outcome;
        api.discover()
            .done([&](const std::shared_ptr<ZRLoginFlow>& f) { outcome = f; })
            .catchError([&](const std::exception_ptr& error) {
                outcome = async::errorAs<ZRAPIError>(error)->title();
            });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return *outcome;
    };
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<ZRLoginFlow>>(settle(discovery)));
    const QString unexpected = ZRAPIError::incorrectResponseError().title();
    // An array, a "flow" that is not an object and an empty body must each give the same error in
    // both forms.
    for (const char* body : {"[]", R"({"flow":[]})", ""}) {
        service.route("GET", "/api/v2/discovery",
                      [body](const testservice::RecordedRequest&) { return answer(200, body); });
        // If a flow came back, std::get would throw and fail the test, so the alternative needs no
        // separate check.
        EXPECT_EQ(std::get<ZRAPIError>(complete<Result>([&](auto done) {
                      discovery.discover(done);
                  })).title(),
                  unexpected)
            << body;
        EXPECT_EQ(std::get<QString>(settle(discovery)), unexpected) << body;
    }
    DiscoveryAPI overErrorless(std::make_shared<ErrorlessFailingClient>());
    EXPECT_EQ(std::get<QString>(settle(overErrorless)), unexpected);

    // An override of the callback form changes what the promise delivers.
    class Canned : public DiscoveryAPI {
    public:
        using DiscoveryAPI::discover;
        using DiscoveryAPI::DiscoveryAPI;
        // Declaring this overload hides the base class's other discover() by name; the
        // using-declaration above keeps the promise form callable on this class.
        void discover(Completion completion) override { completion(ZRAPIError(u"canned"_qs)); }
    };
    Canned canned(clientV2());
    // The text "canned" exists only in the override, so seeing it here proves that the promise
    // form goes through the callback form.
    EXPECT_EQ(std::get<QString>(settle(canned)), u"canned"_qs);
}

// The id is the only field set, and it is what the content part of the request paths is checked
// against.
ZRFeedContentItem contentItem(qint64 id) {
    return ZRFeedContentItem(QJsonObject{{u"id"_qs, id}});
}

/// Complete engagement parameters, with one key left out or changed when `key` is given.
QVariantMap engagementParameters(const char* key = nullptr, const QVariant& value = {}) {
    using Keys = MobileEngagementsAPI::Constants;
    // These three entries are what an engagement needs, each with the type the client accepts:
    // text for both channels and a QUrl for the link. The %20 in the link shows whether its
    // encoding survives.
    QVariantMap parameters = {
        {QString::fromLatin1(Keys::shareChannel), u"linkedin"_qs},
        {QString::fromLatin1(Keys::contentChannelId), u"1001"_qs},
        {QString::fromLatin1(Keys::trackableURL), QUrl(u"http://127.0.0.1/t/a%201?u=7"_qs)},
    };
    // A key with a valid value replaces the entry, and a key alone removes it. QVariant(QUrl()) is
    // valid because it holds a URL, though an empty one, so it replaces. An invalid QVariant
    // cannot be stored through this helper, since it means removal.
    if (key && value.isValid())
        parameters.insert(QString::fromLatin1(key), value);
    else if (key)
        parameters.remove(QString::fromLatin1(key));
    return parameters;
}

TEST_F(FeedServiceClientsTest, TrackableLinksAreCreatedForTheProgram) {
    const std::shared_ptr<ZRAPIClient> client = clientV2();
    TrackableLinksAPI links(client, session);
    using Result = TrackableLinksAPI::Result;
    const ZRFeedContentItem item = contentItem(501);
    const Result created =
        complete<Result>([&](auto done) { links.createTrackableLink(item, done); });
    ASSERT_TRUE(std::holds_alternative<TrackableLink>(created));
    // The expected link is built from baseUrl(), because the port differs from run to run.
    EXPECT_EQ(std::get<TrackableLink>(created).shortURL,
              QUrl(QString::fromStdString(service.baseUrl() + "/t/501")));
    const auto sent = service.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/api/v2/contents/501/trackable_links");
    EXPECT_EQ(jsonBody(sent[0]), QJsonObject({{u"program"_qs, u"101"_qs}}));

    const QString unexpected = ZRAPIError::incorrectResponseError().title();
    // An empty "trackable_links" array is an error here, like a missing key, an array at the top
    // level or an empty body: there is no first link to hand over.
    for (const char* body : {R"({"links":[]})", R"({"trackable_links":[]})", "[]", ""}) {
        service.route("POST", "/api/v2/contents/502/trackable_links",
                      [body](const testservice::RecordedRequest&) { return answer(200, body); });
        EXPECT_EQ(errorTitle(complete<Result>(
                      [&](auto done) { links.createTrackableLink(contentItem(502), done); })),
                  unexpected)
            << body;
    }
    service.fail("POST", "/api/v2/contents/503/trackable_links",
                 testsupport::failure(Failure::Kind::Status, 404,
                                      R"({"errors":[{"title":"Gone","code":404}]})"));
    EXPECT_EQ(errorTitle(complete<Result>(
                  [&](auto done) { links.createTrackableLink(contentItem(503), done); })),
              u"Gone"_qs);

    // Without a program nothing is sent, and the completion runs at once.
    service.clearRequests();
    session.setProgram(std::nullopt);
    std::optional<Result> refused;
    links.createTrackableLink(item, [&](const Result& result) { refused = result; });
    // There is no wait between the call and this check, so a completion deferred to the event loop
    // would fail it.
    ASSERT_TRUE(refused);
    EXPECT_EQ(errorTitle(*refused), ZRAPIError::incorrectRequestError().title());
    EXPECT_TRUE(client->tasks().empty());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(FeedServiceClientsTest, AnEngagementCarriesOneShareIntent) {
    MobileEngagementsAPI engagements(clientV2(), session);
    using Result = MobileEngagementsAPI::Result;
    QVariantMap parameters = engagementParameters();
    // A key the client does not know must not reach the service; the exact comparison of the body
    // at the end would show it.
    parameters.insert(u"ignored"_qs, u"x"_qs);
    const Result posted = complete<Result>(
        [&](auto done) { engagements.postEngagement(contentItem(501), parameters, done); });
    ASSERT_TRUE(std::holds_alternative<MobileEngagement>(posted));
    const MobileEngagement& engagement = std::get<MobileEngagement>(posted);
    EXPECT_EQ(engagement.identifier, u"e1"_qs);
    // Fatal, because the next check reads the first element.
    ASSERT_EQ(engagement.shareIntents.size(), 1u);
    // The service records the link the member shared.
    EXPECT_EQ(engagement.shareIntents[0].trackableURL, QUrl(u"http://127.0.0.1/t/a%201?u=7"_qs));

    const auto sent = service.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/api/v2/contents/501/engagements");
    // The content channel sits on the engagement itself, while the share channel and the link go
    // one level deeper, in its single share intent. The link must keep its %20: encoded a second
    // time it would read %2520 and not match.
    const QJsonObject expected = QJsonDocument::fromJson(R"({"program": "101", "engagements": [{
        "content_channel_id": "1001",
        "share_intents_attributes": [
            {"channel": "linkedin", "trackable_url": "http://127.0.0.1/t/a%201?u=7"}]}]})")
                                     .object();
    EXPECT_EQ(jsonBody(sent[0]), expected);
}

TEST_F(FeedServiceClientsTest, EngagementsThatAreNeverSent) {
    const std::shared_ptr<ZRAPIClient> client = clientV2();
    MobileEngagementsAPI engagements(client, session);
    using Keys = MobileEngagementsAPI::Constants;
    struct Case {
        const char* what;
        QVariantMap parameters;
    };
    // Values of the wrong type are refused, not converted: the text "1001" is accepted as a
    // content channel, but the number 1001 is not. Likewise a link given as text is refused even
    // though it would parse as a URL.
    const std::vector<Case> cases = {
        {"no parameters", {}},
        {"no channel", engagementParameters(Keys::shareChannel)},
        {"no content channel", engagementParameters(Keys::contentChannelId)},
        {"no URL", engagementParameters(Keys::trackableURL)},
        {"content channel holding nothing",
         [] {
             // Built by hand because engagementParameters() would remove the key for an invalid
             // value. Here the key must be present while holding nothing.
             QVariantMap parameters = engagementParameters();
             parameters.insert(QString::fromLatin1(Keys::contentChannelId), QVariant());
             return parameters;
         }()},
        {"numeric content channel", engagementParameters(Keys::contentChannelId, 1001)},
        {"numeric channel", engagementParameters(Keys::shareChannel, 3)},
        {"URL as text", engagementParameters(Keys::trackableURL, u"http://127.0.0.1/t/a1"_qs)},
        {"empty URL", engagementParameters(Keys::trackableURL, QUrl())},
    };
    const QString badRequest = ZRAPIError::incorrectRequestError().title();
    // Every title is collected, so comparing with a list of one catches a completion that is
    // called twice as well as one that is not called. It returns without waiting, so a late
    // completion would be missing from the list.
    const auto refusal = [&](const QVariantMap& parameters) {
        std::vector<std::optional<QString>> titles;
        engagements.postEngagement(contentItem(501), parameters, [&](const auto& result) {
            titles.push_back(errorTitle(result));
        });
        return titles;
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(c.parameters), std::vector<std::optional<QString>>{badRequest}) << c.what;
    // The parameters are complete this time, which leaves the missing program as the only reason
    // to refuse.
    session.setProgram(std::nullopt);
    EXPECT_EQ(refusal(engagementParameters()), std::vector<std::optional<QString>>{badRequest});
    // Checked once after all the refusals, so a single request sent by any of the cases would show
    // here.
    EXPECT_TRUE(client->tasks().empty());
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(FeedServiceClientsTest, EngagementAnswerShapes) {
    MobileEngagementsAPI engagements(clientV2(), session);
    using Result = MobileEngagementsAPI::Result;
    const QString unexpected = ZRAPIError::incorrectResponseError().title();
    struct Case {
        const char* body;
        std::optional<QString> firstId;
    };
    // The first engagement that has both an id and a channel is taken. In the second body "a"
    // lacks a channel and is passed over, so "b" is the answer. When none qualifies, the result is
    // an error and not an empty engagement.
    const std::vector<Case> cases = {
        {R"({"engagements":[{"id":"a","channel":"x"},{"id":"b","channel":"y"}]})", u"a"_qs},
        {R"({"engagements":[{"id":"a"},{"id":"b","channel":"y"}]})", u"b"_qs},
        {R"({"engagements":[]})", std::nullopt},
        {R"({"engagements":[{"id":"a"}]})", std::nullopt},
        {R"({"linked":{}})", std::nullopt},
        {"[]", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // The answer is 200 each time, so the outcome depends on the body alone.
        service.route("POST", "/api/v2/contents/7/engagements",
                      [&c](const testservice::RecordedRequest&) { return answer(200, c.body); });
        const Result result = complete<Result>([&](auto done) {
            engagements.postEngagement(contentItem(7), engagementParameters(), done);
        });
        if (c.firstId) {
            ASSERT_TRUE(std::holds_alternative<MobileEngagement>(result)) << c.body;
            EXPECT_EQ(std::get<MobileEngagement>(result).identifier, c.firstId) << c.body;
        } else {
            EXPECT_EQ(errorTitle(result), unexpected) << c.body;
        }
    }
    // A refusal by the service keeps its own title and is not turned into the incorrect-response
    // error of the cases above.
    service.fail("POST", "/api/v2/contents/8/engagements",
                 testsupport::failure(Failure::Kind::Status, 422,
                                      R"({"errors":[{"title":"Refused","code":422}]})"));
    EXPECT_EQ(errorTitle(complete<Result>([&](auto done) {
                  engagements.postEngagement(contentItem(8), engagementParameters(), done);
              })),
              u"Refused"_qs);
}

TEST_F(FeedServiceClientsTest, SharingClientsMayGoAwayOnceSentAndAlwaysReportAFailure) {
    // The callbacks hold only the completion: each client may go away once it has sent, while
    // the HTTP client (shared and long-lived in the app) carries on.
    const std::shared_ptr<ZRAPIClient> http = clientV2();
    auto links = std::make_unique<TrackableLinksAPI>(http, session);
    auto engagements = std::make_unique<MobileEngagementsAPI>(http, session);
    // A completion adds 1 for a value and 0 for an error, so reaching 2 needs both calls to
    // succeed.
    int completed = 0;
    links->createTrackableLink(contentItem(501), [&](const TrackableLinksAPI::Result& result) {
        completed += std::holds_alternative<TrackableLink>(result);
    });
    engagements->postEngagement(contentItem(501), engagementParameters(),
                                [&](const MobileEngagementsAPI::Result& result) {
                                    completed += std::holds_alternative<MobileEngagement>(result);
                                });
    // Nothing has waited since the two calls, so the clients are destroyed before the answers are
    // handled. A callback that still used its client would then touch a destroyed object.
    links.reset();
    engagements.reset();
    EXPECT_TRUE(waitFor([&] { return completed == 2; }));

    // A failure without an error still completes with one, so neither caller takes it for a
    // recorded share.
    auto errorless = std::make_shared<ErrorlessFailingClient>();
    // Both clients below are temporaries that end with their statements. That is enough, because
    // the failing client calls back before the call returns, so both titles are present without a
    // wait.
    std::vector<std::optional<QString>> titles;
    TrackableLinksAPI(errorless, session)
        .createTrackableLink(contentItem(501),
                             [&](const auto& result) { titles.push_back(errorTitle(result)); });
    MobileEngagementsAPI(errorless, session)
        .postEngagement(contentItem(501), engagementParameters(),
                        [&](const auto& result) { titles.push_back(errorTitle(result)); });
    const QString unexpected = ZRAPIError::incorrectResponseError().title();
    EXPECT_EQ(titles, (std::vector<std::optional<QString>>{unexpected, unexpected}));
    // One request from each client proves that the errors came from the failed requests and not
    // from a refusal to send.
    EXPECT_EQ(errorless->requests, 2);
}

TEST(ZRReactionTypeTest, RawValuesAndPathWords) {
    // -1 is a real raw value, even though its reaction has no path word; that missing word is why
    // the factory refuses to send it. -2 and 3 lie just outside the known values and give nothing.
    EXPECT_EQ(zrReactionTypeFromRawValue(-1), ZRReactionType::noReaction);
    EXPECT_EQ(zrReactionTypeFromRawValue(2), ZRReactionType::view);
    EXPECT_FALSE(zrReactionTypeFromRawValue(-2));
    EXPECT_FALSE(zrReactionTypeFromRawValue(3));
    EXPECT_EQ(pathWord(ZRReactionType::bookmark), u"bookmark"_qs);
    EXPECT_FALSE(pathWord(ZRReactionType::noReaction));
}

} // namespace
