// Following a channel as the channel page, the explore list and the cards do it: the request,
// the stored channel and the caller's event, which goes out only once the service accepted the
// change.
#include "tests/feed/FeedEnvironment.h"

#include "API/ContentChannelsAPI.h"
#include "Controllers/Channel/ChannelFollowing.h"
#include "Lib/ZRAnalytics.h"
#include "Models/Channel.h"

using namespace ferrolin;
using feedtest::service;

namespace {

class ChannelFollowingTest : public feedtest::FeedTest {
protected:
    void SetUp() override {
        FeedTest::SetUp();
        bool listed = false;
        ContentChannelsAPI::shared().fetchChannels(
            [&listed](const std::optional<ZRAPIError>& error) { listed = !error; });
        ASSERT_TRUE(waitFor([&] { return listed; }));
    }
    void TearDown() override {
        service().clearFailures();
        FeedTest::TearDown();
    }

    /// Runs the operation and returns its outcome (an error, or none for success).
    std::optional<ZRAPIError> setFollowing(bool follow, const QString& event) {
        std::optional<std::optional<ZRAPIError>> outcome;
        ChannelFollowing(&ContentChannelsAPI::shared(), ZRAnalytics::shared())
            .setFollowing(
                u"1002"_qs, follow,
                [event] {
                    return ChannelFollowing::Event{event, QJsonObject{{u"from"_qs, u"test"_qs}}};
                },
                [&outcome](const std::optional<ZRAPIError>& error) { outcome = error; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(ZRAPIError());
    }
    static bool storedFollowing() {
        const std::optional<Channel> channel = Channel::channel(1002);
        return channel && channel->following;
    }
};

} // namespace

TEST_F(ChannelFollowingTest, TheEventGoesOutOnlyOnceTheServiceAcceptedTheChange) {
    struct Case {
        const char* what;
        bool follow;
        bool refused;
    };
    const Case cases[] = {
        {"an accepted follow", true, false},
        {"a refused follow", true, true},
        {"an accepted unfollow", false, false},
        {"a refused unfollow", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The channel starts in the other state, through the service.
        if (storedFollowing() == test.follow) {
            ASSERT_FALSE(setFollowing(!test.follow, QString()).has_value());
        }
        ASSERT_EQ(storedFollowing(), !test.follow);
        const std::string path =
            std::string("/api/v2/content_channels/1002/") + (test.follow ? "follow" : "unfollow");
        if (test.refused)
            service().fail("PUT", path, testservice::Failure{});
        service().clearRequests();
        const QString event = test.follow ? u"Channel:follow"_qs : u"Channel:unfollow"_qs;
        const qsizetype before = feedtest::queuedEvents(event).size();

        EXPECT_EQ(setFollowing(test.follow, event).has_value(), test.refused);
        EXPECT_EQ(service().requestsTo("PUT", path).size(), 1u);
        EXPECT_EQ(storedFollowing(), test.refused ? !test.follow : test.follow);
        // The event reaches the client from the global queue, whose tasks are not ordered
        // with the marker that waitForTrackedEvents sends: an accepted change's event is
        // waited for first, then anything sent twice has had its time.
        const qsizetype expected = test.refused ? 0 : 1;
        ASSERT_TRUE(
            waitFor([&] { return feedtest::queuedEvents(event).size() - before >= expected; }));
        ASSERT_TRUE(testsupport::waitForTrackedEvents());
        EXPECT_EQ(feedtest::queuedEvents(event).size() - before, expected);
        service().clearFailures();
    }
}

TEST_F(ChannelFollowingTest, WithoutAClientNothingIsSentAndTheRequestFails) {
    service().clearRequests();
    const qsizetype before = feedtest::queuedEvents(u"Channel:follow"_qs).size();
    std::optional<std::optional<ZRAPIError>> outcome;
    ChannelFollowing(nullptr, ZRAnalytics::shared())
        .setFollowing(
            u"1002"_qs, true,
            [] {
                return ChannelFollowing::Event{u"Channel:follow"_qs, QJsonObject()};
            },
            [&outcome](const std::optional<ZRAPIError>& error) { outcome = error; });
    ASSERT_TRUE(outcome.has_value() && outcome->has_value());
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    EXPECT_EQ(feedtest::queuedEvents(u"Channel:follow"_qs).size(), before);
    EXPECT_TRUE(service().requestsTo("PUT", "/api/v2/content_channels/1002/follow").empty());
}
