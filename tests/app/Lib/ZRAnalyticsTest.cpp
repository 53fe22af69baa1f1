// The analytics wrapper over a real queued client that delivers to the test service.
#include "Lib/ZRAnalytics.h"

#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/storage/UserDefaults.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <gtest/gtest.h>

using ferrolin::AnalyticsMember;
using ferrolin::ZRAnalytics;

namespace {

AnalyticsMember member(qint64 membershipId) {
    return AnalyticsMember{membershipId, 9, QStringLiteral("7"), QStringLiteral("Acme"), 3};
}

class ZRAnalyticsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        service.route("POST", "/v1/batch", [](const testservice::RecordedRequest&) {
            testservice::Response ok;
            ok.body = "{}";
            return ok;
        });
        sdk::AnalyticsConfiguration configuration;
        configuration.writeKey = QStringLiteral("wk-test");
        configuration.endpoint = QUrl(QString::fromStdString(service.baseUrl() + "/v1/batch"));
        configuration.flushAt = 1;
        client = std::make_shared<sdk::QueuedAnalyticsClient>(configuration);
    }

    /// A wrapper over the client whose session holds `source()`'s member.
    std::shared_ptr<ZRAnalytics> makeAnalytics(ZRAnalytics::MemberSource source) {
        return std::make_shared<ZRAnalytics>(client, std::move(source));
    }

    /// Every message the service received, in order of arrival; `markers` counts the markers
    /// among them, which are left out.
    QList<QJsonObject> delivered(int* markers = nullptr) const {
        QList<QJsonObject> messages;
        for (const auto& request : service.requestsTo("POST", "/v1/batch")) {
            const QJsonArray batch =
                QJsonDocument::fromJson(QByteArray::fromStdString(request.body))["batch"].toArray();
            for (const QJsonValue& message : batch) {
                if (message["event"].toString() == markerEvent) {
                    if (markers)
                        ++*markers;
                    continue;
                }
                messages.append(message.toObject());
            }
        }
        return messages;
    }

    /// Waits for `count` messages, then for a marker sent after them: the client keeps the
    /// order of its calls, so a message that the wrapper sent by then has arrived too.
    QList<QJsonObject> waitForMessages(qsizetype count) {
        EXPECT_TRUE(waitFor([&] { return delivered().size() >= count; }));
        client->track(markerEvent, {});
        const int expectedMarkers = ++markersSent;
        EXPECT_TRUE(waitFor([&] {
            int markers = 0;
            delivered(&markers);
            return markers == expectedMarkers;
        }));
        return delivered();
    }

    static inline const QString markerEvent = QStringLiteral("test:marker");
    int markersSent = 0;

    /// The properties of each tracked event, by event name.
    static QMap<QString, QJsonObject> eventsByName(const QList<QJsonObject>& messages) {
        QMap<QString, QJsonObject> events;
        for (const QJsonObject& message : messages) {
            if (message["type"].toString() == "track")
                events.insert(message["event"].toString(), message["properties"].toObject());
        }
        return events;
    }

    testservice::TestService service;
    std::shared_ptr<sdk::QueuedAnalyticsClient> client;
};

TEST_F(ZRAnalyticsTest, IdentifiesWithFiveTraitsAndAliasesOncePerInstallation) {
    const QString flagKey = makeAnalytics({})->aliasFlagKey;
    auto messages = waitForMessages(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0]["type"].toString(), "identify");
    EXPECT_FALSE(messages[0].contains("userId"));
    EXPECT_EQ(messages[0]["traits"].toObject(), (QJsonObject{{"advocate_id", ""},
                                                             {"program_id", ""},
                                                             {"program_title", ""},
                                                             {"brand_id", ""},
                                                             {"program_membership_id", ""}}));
    EXPECT_EQ(messages[0]["integrations"].toObject(), (QJsonObject{{"Amplitude", true}}));
    EXPECT_FALSE(storage::UserDefaults::standard().objectForKey(flagKey).isValid());

    makeAnalytics([] { return member(42); });
    messages = waitForMessages(3);
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1]["type"].toString(), "alias");
    EXPECT_EQ(messages[1]["userId"].toString(), "42");
    EXPECT_EQ(messages[2]["type"].toString(), "identify");
    EXPECT_EQ(messages[2]["userId"].toString(), "42");
    EXPECT_EQ(messages[2]["traits"].toObject(), (QJsonObject{{"advocate_id", 9},
                                                             {"program_id", "7"},
                                                             {"program_title", "Acme"},
                                                             {"brand_id", 3},
                                                             {"program_membership_id", 42}}));
    EXPECT_TRUE(storage::UserDefaults::standard().boolForKey(flagKey));

    // The next launch, another member: identified, never aliased again.
    makeAnalytics([] { return member(77); });
    messages = waitForMessages(4);
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[3]["type"].toString(), "identify");
    EXPECT_EQ(messages[3]["userId"].toString(), "77");
}

TEST_F(ZRAnalyticsTest, EventsGetThePrefixAndExactlyTheCallersProperties) {
    const auto analytics = makeAnalytics({});
    analytics->track(ZRAnalytics::ContentCardTap);
    analytics->track(ZRAnalytics::ChannelTap, QJsonObject{{ZRAnalytics::PropertyPosition, 3}});
    analytics->track(ZRAnalytics::RegisterSuccess, std::nullopt);
    analytics->track(ZRAnalytics::AppPush, QString(ZRAnalytics::PushDisplay));
    analytics->track(ZRAnalytics::SigninSuccess, QStringLiteral("sso"),
                     QMap<QString, QString>{{"context", "theirs"}, {"location", "home"}});
    analytics->track(ZRAnalytics::SigninFail, std::nullopt,
                     QMap<QString, QString>{{"error", "bad password"}});

    const auto events = eventsByName(waitForMessages(7));
    EXPECT_EQ(events, (QMap<QString, QJsonObject>{
                          {"iOS:ContentCard:tap", {}},
                          {"iOS:Channel:tap", {{"position", 3}}},
                          {"iOS:register_success", {}},
                          {"iOS:app_push", {{"context", "display"}}},
                          {"iOS:signin_success", {{"context", "sso"}, {"location", "home"}}},
                          {"iOS:signin_fail", {{"error", "bad password"}}},
                      }));
    EXPECT_TRUE(events["iOS:Channel:tap"]["position"].isDouble()); // the integer, not text
}

TEST_F(ZRAnalyticsTest, RequestsAreTrackedWithTheirMaskedPathStatusAndElapsedSeconds) {
    const auto analytics = makeAnalytics({});
    const QDateTime started = QDateTime::currentDateTimeUtc().addMSecs(-250);
    analytics->trackRequest("APIRequest:fail", "GET", "contents/9?program=3", started, 404);
    analytics->trackRequest("APIRequest:none", "POST", "feed", started, -1);

    const auto events = eventsByName(waitForMessages(3));
    const QJsonObject failed = events["iOS:APIRequest:fail"];
    EXPECT_EQ(failed["method"].toString(), "GET");
    EXPECT_EQ(failed["path"].toString(), "contents/9?program=3");
    EXPECT_EQ(failed["short_path"].toString(), "contents/:number");
    EXPECT_EQ(failed["status_code"].toString(), "404");
    ASSERT_TRUE(failed["elapsed"].isString());
    bool isNumber = false;
    EXPECT_GE(failed["elapsed"].toString().toDouble(&isNumber), 0.25);
    EXPECT_TRUE(isNumber);
    EXPECT_TRUE(failed["elapsed"].toString().contains('.'));
    EXPECT_EQ(failed.size(), 5);
    EXPECT_EQ(events["iOS:APIRequest:none"]["status_code"].toString(), "-1");
}

TEST(ZRAnalyticsCleanPath, MasksOnlyATrailingRunThatHoldsADigit) {
    const std::pair<QString, QString> cases[] = {
        {"contents/1234", "contents/:number"},
        {"contents/1234/reactions/like", "contents/1234/reactions/like"},
        {"profiles/42/contents/bookmarked", "profiles/42/contents/bookmarked"},
        {"feed/search", "feed/search"},
        {"feed?program=7&page_size=20", "feed"},
        {"contents/12?x=1?y=2", "contents/:number"},
        {"submissions/ab12cd", "submissions/:number"},
        {"contents/12-ab", "contents/12-ab"},
        {"v2/contents/7", "v2/contents/:number"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ZRAnalytics::cleanPath(path), expected) << path.toStdString();
}

TEST_F(ZRAnalyticsTest, ChangingTheMemberIdentifiesBeforeTheNextEvent) {
    std::atomic<qint64> membershipId = 42;
    const auto analytics = makeAnalytics([&] { return member(membershipId); });
    analytics->track("Before:tap");
    waitForMessages(3); // alias, identify, event

    membershipId = 77; // signed in as another member, or switched program
    analytics->ensureUserIdentifiedForTracking();
    analytics->track("After:tap");
    const auto messages = waitForMessages(5);
    ASSERT_EQ(messages.size(), 5);
    EXPECT_EQ(messages[2]["event"].toString(), "iOS:Before:tap");
    EXPECT_EQ(messages[2]["userId"].toString(), "42");
    EXPECT_EQ(messages[3]["type"].toString(), "identify");
    EXPECT_EQ(messages[3]["userId"].toString(), "77");
    EXPECT_EQ(messages[3]["traits"]["program_membership_id"].toInteger(), 77);
    EXPECT_EQ(messages[4]["event"].toString(), "iOS:After:tap");
    EXPECT_EQ(messages[4]["userId"].toString(), "77");
}

} // namespace
