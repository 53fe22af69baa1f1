// The queued analytics client against the test service.
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "tests/support/TemporaryContainer.h"
#include "tests/support/TestServiceValues.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using foundation::RunLoop;
using sdk::AnalyticsConfiguration;
using sdk::QueuedAnalyticsClient;
using testservice::Failure;
using testsupport::answer;
using testsupport::failure;

namespace {

// Distinctive enough to be searched for in the queue file and in the request bodies, where it must
// not turn up.
constexpr const char* writeKey = "wk-secret-1234";

// Runs a local service that accepts batches. The tests create their clients as local variables, so
// a client is gone before the service it talks to.
class AnalyticsClientTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        ASSERT_GT(service.start(0), 0);
        service.route("POST", "/v1/batch",
                      [](const testservice::RecordedRequest&) { return answer(200, "{}"); });
    }

    // Without an endpoint the client has a key but nowhere to send to, so what it records stays in
    // the queue file.
    AnalyticsConfiguration configuration(bool withEndpoint) const {
        AnalyticsConfiguration result;
        result.writeKey = writeKey;
        if (withEndpoint)
            result.endpoint = QUrl(QString::fromStdString(service.baseUrl() + "/v1/batch"));
        // Far more than any test records, so that an upload starts when flush() is called and not
        // because of the count.
        result.flushAt = 1000;
        // Small batches make even a short queue span several requests, and the short delay below
        // keeps the retries quick.
        result.maximumBatchSize = 2;
        result.initialRetryDelay = std::chrono::milliseconds(50);
        return result;
    }

    QString queueFile() const {
        return foundation::FileLocations::caches() + "/analytics/queue.jsonl";
    }

    /// The events of every batch the service received, in order of arrival.
    QStringList deliveredEvents() const {
        QStringList events;
        for (const auto& request : service.requestsTo("POST", "/v1/batch")) {
            const QJsonArray batch =
                QJsonDocument::fromJson(QByteArray::fromStdString(request.body))["batch"].toArray();
            // An identify message has no "event" and adds an empty string, so it still holds its
            // place in the order. A batch sent twice would be listed twice.
            for (const QJsonValue& message : batch)
                events.append(message["event"].toString());
        }
        return events;
    }

    testservice::TestService service;
};

} // namespace

TEST_F(AnalyticsClientTest, QueuedEventsSurviveARestartAndArriveInOrder) {
    {
        // The inner scope ends this client before the next one opens the same queue, as a restart
        // of the app would.
        QueuedAnalyticsClient offline(configuration(false));
        offline.identify(QStringLiteral("42"), {{"program_id", "7"}}, {{"Amplitude", true}});
        for (int index = 1; index <= 4; ++index)
            offline.track(QStringLiteral("iOS:Event%1").arg(index), {{"position", index}});
        offline.flush();
    }
    QFile file(queueFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray queued = file.readAll();
    // One line for each message: the identify call and four events.
    EXPECT_EQ(queued.count('\n'), 5);
    EXPECT_FALSE(queued.contains(writeKey));
    EXPECT_FALSE(queued.contains(QByteArray(writeKey).toBase64()));
    EXPECT_TRUE(service.requests().empty());

    QueuedAnalyticsClient online(configuration(true));
    online.track("iOS:Event5", {});
    online.flush();
    // Five messages from the file and the one recorded after the restart.
    ASSERT_TRUE(waitFor([&] { return deliveredEvents().size() == 6; }));
    EXPECT_EQ(deliveredEvents(), (QStringList{"", "iOS:Event1", "iOS:Event2", "iOS:Event3",
                                              "iOS:Event4", "iOS:Event5"}));
    const auto batches = service.requestsTo("POST", "/v1/batch");
    EXPECT_EQ(batches.size(), 3u); // batches of at most two
    const auto first = QJsonDocument::fromJson(QByteArray::fromStdString(batches[0].body));
    EXPECT_EQ(first["batch"][0]["type"].toString(), "identify");
    EXPECT_EQ(first["batch"][0]["integrations"]["Amplitude"].toBool(), true);
    // The user given to identify() goes out with the events tracked after it, although another
    // client sends them.
    EXPECT_EQ(first["batch"][1]["userId"].toString(), "42");
    EXPECT_EQ(first["batch"][1]["properties"]["position"].toInt(), 1);
    for (const auto& batch : batches) {
        // Basic authorization with the key as the user name and an empty password, hence the colon
        // after it before the encoding.
        EXPECT_EQ(batch.header("authorization"),
                  "Basic " + (QByteArray(writeKey) + ':').toBase64().toStdString());
        EXPECT_EQ(batch.body.find(writeKey), std::string::npos);
    }
    // The service sees the last batch before the client has handled its answer, so the emptying of
    // the queue has to be waited for. A file that no longer exists has the size 0 as well.
    ASSERT_TRUE(waitFor([&] { return QFile(queueFile()).size() == 0; }));
}

TEST_F(AnalyticsClientTest, FailedUploadsAreRetriedWithoutLosingOrReorderingEvents) {
    // The first two uploads are answered with 503 and the third goes through to the route set in
    // SetUp().
    service.fail("POST", "/v1/batch", failure(Failure::Kind::Status, 503, "", 0, 2));
    QueuedAnalyticsClient client(configuration(true));
    client.track("A", {});
    client.track("B", {});
    client.flush();
    // Sent at the third attempt, the events leave the queue: nothing is left to send again.
    ASSERT_TRUE(waitFor([&] {
        return service.requestsTo("POST", "/v1/batch").size() == 3 &&
               service.answeredEveryRequest() && QFile(queueFile()).size() == 0;
    }));
    const auto attempts = service.requestsTo("POST", "/v1/batch");
    ASSERT_EQ(attempts.size(), 3u);
    // Each attempt has to carry the whole batch in its order, the failed ones as much as the last.
    for (const auto& attempt : attempts) {
        const QJsonArray batch =
            QJsonDocument::fromJson(QByteArray::fromStdString(attempt.body))["batch"].toArray();
        ASSERT_EQ(batch.size(), 2);
        EXPECT_EQ(batch[0]["event"].toString(), "A");
        EXPECT_EQ(batch[1]["event"].toString(), "B");
    }
}

TEST_F(AnalyticsClientTest, AnEntryCutOffByACrashIsDroppedAndTheRestIsSent) {
    // The file is written before any client exists, and opening a file for writing does not create
    // its folder.
    QDir().mkpath(QFileInfo(queueFile()).absolutePath());
    QFile file(queueFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two whole entries, then one that stops in the middle of a key and lacks its line end, as a
    // write broken off leaves it.
    file.write(R"({"type":"track","event":"kept1"})"
               "\n"
               R"({"type":"track","event":"kept2"})"
               "\n"
               R"({"type":"track","eve)");
    file.close();
    QueuedAnalyticsClient client(configuration(true));
    // Appended straight after the broken entry, the new one would share its line and be lost with
    // it; its arrival shows that the two are kept apart.
    client.track("after", {});
    client.flush();
    ASSERT_TRUE(waitFor([&] { return deliveredEvents().size() == 3; }));
    EXPECT_EQ(deliveredEvents(), (QStringList{"kept1", "kept2", "after"}));
}

TEST_F(AnalyticsClientTest, AClientWithoutAWriteKeyIgnoresCalls) {
    QueuedAnalyticsClient client(AnalyticsConfiguration{});
    EXPECT_FALSE(client.isConfigured());
    client.track("ignored", {});
    client.flush();
    // Nothing is even queued: without a key the events could not be sent later either.
    EXPECT_FALSE(QFile::exists(queueFile()));
}
