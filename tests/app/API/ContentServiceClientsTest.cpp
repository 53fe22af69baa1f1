// The channels and question-response clients against the test service's seeded programs: what
// they send, what they store, and that each completion runs exactly once.
#include "API/ContentChannelsAPI.h"
#include "API/ZRAPIClient.h"
#include "API/ZRResponsesAPI.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Models/ChannelObject.h"
#include "Models/Program.h"
#include "platform/objectdb/Database.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using testservice::Failure;
using testsupport::answer;

namespace {

// Id 101 gets the slug northwind and any other id gets harbor; both share the default channel
// 1001. The id goes in as a string, while the brand id is a number.
Program seededProgram(qint64 id) {
    QJsonObject json{{u"default_content_channel_id"_qs, u"1001"_qs}, {u"brand_id"_qs, 4}};
    json.insert(u"id"_qs, QString::number(id));
    json.insert(u"slug"_qs, id == 101 ? u"northwind"_qs : u"harbor"_qs);
    json.insert(u"name"_qs, u"Program "_qs + QString::number(id));
    return *Program::fromJSON(json);
}

/// A parameter as sent, in the query or in a JSON body.
std::string sentParameter(const testservice::RecordedRequest& request, const std::string& name) {
    // The query wins over the body, so one helper serves requests of either kind. A name found in
    // neither, or a body that is not a JSON object, gives an empty string.
    if (const auto item = request.queryItems.find(name); item != request.queryItems.end())
        return item->second;
    const QJsonValue value = QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                                 .object()
                                 .value(QString::fromStdString(name));
    // Going through QVariant makes a JSON number and a JSON string read alike: 101 and "101" both
    // give "101". QJsonValue::toString alone would return an empty string for the number.
    return value.toVariant().toString().toStdString();
}

/// The stored channels in list order, as "id:following".
QStringList storedChannels() {
    QStringList channels;
    std::vector<ChannelObject> stored;
    for (const objectdb::Object& object :
         objectdb::Database::open()->objects(u"ChannelObject"_qs).toVector())
        stored.emplace_back(object);
    // The order is taken from each channel's own index, not from the query, so tests can address a
    // channel by its position.
    std::sort(stored.begin(), stored.end(),
              [](const ChannelObject& a, const ChannelObject& b) { return a.index() < b.index(); });
    for (const ChannelObject& channel : stored)
        channels << u"%1:%2"_qs.arg(channel.id()).arg(channel.following());
    return channels;
}

// Each test starts with a running service and a session that has both an id and program 101. Tests
// take either one away to reach the refusing paths.
class ContentServiceClientsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp and keeps the test body from running, so no client is
        // built on the address of a service that did not start.
        ASSERT_GT(service.start(0), 0);
        Storage::shared().configureMigration();
        session.setSessionId(u"s-1"_qs);
        session.setProgram(seededProgram(101));
    }

    // The version becomes the last part of the base path: "v2" gives /api/v2, under which the
    // channel requests arrive, and "v1" gives /api/v1 for the responses. The tracker pointer is
    // empty, so no tracker takes part.
    std::shared_ptr<ZRAPIClient> clientAt(const char* version) {
        const QUrl base(QString::fromStdString(service.baseUrl() + "/api/" + version));
        return std::make_shared<ZRAPIClient>(base, std::nullopt, std::weak_ptr<Tracker>(), nullptr);
    }

    /// Runs one channel request and returns the error it completed with.
    std::optional<ZRAPIError>
    complete(const std::function<void(ContentChannelsAPI::Completion)>& request) {
        // The first wait ends at the first completion; the queued calls are then let through so
        // that a second completion would raise the count to 2 and fail the check. An empty result
        // means success.
        int calls = 0;
        std::optional<ZRAPIError> error;
        request([&](const std::optional<ZRAPIError>& e) {
            ++calls;
            error = e;
        });
        EXPECT_TRUE(waitFor([&] { return calls > 0; }) && waitForQueuedCalls());
        EXPECT_EQ(calls, 1);
        return error;
    }

    testservice::TestService service;
    SessionCache session;
};

TEST_F(ContentServiceClientsTest, TheChannelListIsFetchedForTheProgramAndStored) {
    ContentChannelsAPI channels(clientAt("v2"), session);
    EXPECT_FALSE(complete([&](auto done) { channels.fetchChannels(done); }));
    const auto sent = service.requestsTo("GET", "/api/v2/content_channels");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sentParameter(sent[0], "program_id"), "101");
    // Only the presence of a width is checked, not its value.
    EXPECT_NE(sent[0].queryItems.find("width"), sent[0].queryItems.end());
    const QStringList northwind = storedChannels();
    EXPECT_GE(northwind.size(), 3);
    // The seeded list may be longer than three, so only its head is compared. Channel 1001 is the
    // one already followed.
    EXPECT_EQ(northwind.mid(0, 3), (QStringList{u"1001:1"_qs, u"1002:0"_qs, u"1003:0"_qs}));

    // A list that does not decode is an error titled with the reading error's sentence, and the
    // stored list stays as it was.
    service.route("GET", "/api/v2/content_channels",
                  [](const testservice::RecordedRequest&) { return answer(200, R"({"x":1})"); });
    const std::optional<ZRAPIError> error =
        complete([&](auto done) { channels.fetchChannels(done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title(), u"The data couldn\u2019t be read because it is missing."_qs);
    EXPECT_EQ(storedChannels(), northwind);

    // Without a session, or without a program, nothing is sent.
    service.clearRequests();
    // One condition is removed at a time: first the id with the program still set, then the
    // program with the id restored. The same client object sees both changes, so it has to consult
    // the session at each request.
    session.setSessionId(std::nullopt);
    EXPECT_TRUE(complete([&](auto done) { channels.fetchChannels(done); }));
    EXPECT_TRUE(service.requests().empty());
    session.setSessionId(u"s-1"_qs);
    session.setProgram(std::nullopt);
    EXPECT_TRUE(complete([&](auto done) { channels.fetchChannels(done); }));
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ContentServiceClientsTest, FollowAndUnfollowCompleteOnceAndStoreTheAnswer) {
    ContentChannelsAPI channels(clientAt("v2"), session);
    // Accepted for a channel this device has not stored: still a success.
    EXPECT_FALSE(complete([&](auto done) { channels.setFollowing(u"1002"_qs, true, done); }));

    // Fetching puts 1002 in the store, so the follow below has a stored channel to change, unlike
    // the one above.
    complete([&](auto done) { channels.fetchChannels(done); });
    EXPECT_FALSE(complete([&](auto done) { channels.setFollowing(u"1002"_qs, true, done); }));
    EXPECT_EQ(storedChannels().at(1), u"1002:1"_qs);
    const auto sent = service.requestsTo("PUT", "/api/v2/content_channels/1002/follow");
    // Channel 1002 has been followed twice by now, so the latest request is the one examined;
    // back() needs a list that is not empty.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sentParameter(sent.back(), "program_id"), "101");
    // Going from 1 back to 0 shows that the stored value follows each answer.
    EXPECT_FALSE(complete([&](auto done) { channels.setFollowing(u"1002"_qs, false, done); }));
    EXPECT_EQ(storedChannels().at(1), u"1002:0"_qs);

    // A failed request and an answer that does not decode each complete once, with an error.
    service.fail("PUT", "/api/v2/content_channels/1003/follow", Failure{});
    EXPECT_TRUE(complete([&](auto done) { channels.setFollowing(u"1003"_qs, true, done); }));
    service.clearFailures();
    // An empty array is valid JSON with status 200, so the request itself succeeds and the error
    // can come only from reading the answer.
    service.route("PUT", "/api/v2/content_channels/1003/unfollow",
                  [](const testservice::RecordedRequest&) { return answer(200, "[]"); });
    const std::optional<ZRAPIError> error =
        complete([&](auto done) { channels.setFollowing(u"1003"_qs, false, done); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title(), ZRAPIError::incorrectResponseError().title());
    // A follow stored before its answer arrived would have left 1 here after the failed request.
    EXPECT_EQ(storedChannels().at(2), u"1003:0"_qs);
}

TEST_F(ContentServiceClientsTest, AQuestionResponseIsPostedForTheProgram) {
    ZRResponsesAPI responses(clientAt("v1"), session);
    int calls = 0;
    ZRResponsesAPI::Result result;
    const auto completion = [&](const ZRResponsesAPI::Result& r) {
        ++calls;
        result = r;
    };
    responses.postResponse({{u"question_id"_qs, u"77"_qs}, {u"answer"_qs, u"Yes"_qs}}, completion);
    EXPECT_TRUE(waitFor([&] { return calls > 0; }) && waitForQueuedCalls());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::holds_alternative<QJsonObject>(result));
    const auto sent = service.requestsTo("POST", "/api/v1/responses");
    ASSERT_EQ(sent.size(), 1u);
    const QJsonObject body =
        QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object();
    // The id must be a JSON string here, since toString gives an empty string for a number. The
    // caller's fields sit under "response", apart from the program id.
    EXPECT_EQ(body.value(u"program_id"_qs).toString(), u"101"_qs);
    EXPECT_EQ(body.value(u"response"_qs).toObject().value(u"answer"_qs).toString(), u"Yes"_qs);

    // The count goes back to 0 because the wait below ends once it is above 0; the earlier
    // completion would otherwise satisfy it at once.
    calls = 0;
    service.fail("POST", "/api/v1/responses", Failure{});
    responses.postResponse({}, completion);
    EXPECT_TRUE(waitFor([&] { return calls > 0; }) && waitForQueuedCalls());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::holds_alternative<ZRAPIError>(result));

    calls = 0;
    session.setProgram(std::nullopt);
    responses.postResponse({}, completion);
    // There is no wait here: without a program the completion must run before postResponse
    // returns. The count is what proves it ran, as the result already held an error from the
    // failed request.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(std::holds_alternative<ZRAPIError>(result));
}

} // namespace
