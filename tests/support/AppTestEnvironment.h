// What the test programs that drive the app against the test service share: the container and
// data root in a temporary folder, the service started and named in the environment, analytics
// and the store set up as at launch; and the analytics lines the app queued. The app's shared
// clients and session read these once, so a program sets them up once, before its first test.
#pragma once

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Application/AppDelegate.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "platform/auth/FingerprintService.h"
#include "platform/foundation/FileLocations.h"
#include "platform/sdk/QueuedAnalyticsClient.h"
#include "platform/storage/Keychain.h"
#include "tests/support/WaitFor.h"
#include "tools/test-service/TestService.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

/// Points the app at `root` and at `service` (started on a free port); false when the service
/// does not start.
inline bool setUpAppTestEnvironment(const QString& root, testservice::TestService& service) {
    QDir().mkpath(root + u"/group"_qs);
    QDir().mkpath(root + u"/home"_qs);
    qputenv(foundation::FileLocations::containerEnvironmentKey, (root + u"/group"_qs).toUtf8());
    qputenv(foundation::FileLocations::homeEnvironmentKey, (root + u"/home"_qs).toUtf8());
    qputenv(storage::Keychain::backendEnvironmentKey, "file");
    // No fingerprint reader unless a test starts its own: the machine's bus stays out.
    qputenv(auth::FingerprintService::busAddressEnvironmentKey, "unix:path=/nonexistent");
    if (service.start(0) <= 0)
        return false;
    qputenv("FERROLIN_SERVICE_URL", QByteArray::fromStdString(service.baseUrl()));
    // As at launch: before the session is first read, which fixes the analytics client.
    ferrolin::AppDelegate::setupAnalytics();
    ferrolin::Storage::shared().configureMigration();
    return true;
}

/// The test program's environment over `service`: set up before the first test, the service
/// stopped after the last.
class AppTestEnvironment : public ::testing::Environment {
public:
    explicit AppTestEnvironment(testservice::TestService& service) : service_(service) {}
    void SetUp() override { ASSERT_TRUE(setUpAppTestEnvironment(folder_.path(), service_)); }
    void TearDown() override { service_.stop(); }

private:
    testservice::TestService& service_;
    QTemporaryDir folder_;
};

/// The queued analytics lines of `event` (without the "iOS:" prefix), oldest first.
inline QStringList queuedAnalyticsEvents(const QString& event) {
    QFile queue(foundation::FileLocations::caches() + u"/analytics/queue.jsonl"_qs);
    if (!queue.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    const QByteArray name = ("\"iOS:" + event + "\"").toUtf8();
    for (const QByteArray& line : queue.readAll().split('\n')) {
        if (line.contains(name))
            lines << QString::fromUtf8(line);
    }
    return lines;
}

/// The properties of the newest queued analytics event `event` beyond `before` of them, once it
/// is there.
inline std::optional<QJsonObject> nextQueuedAnalyticsEvent(const QString& event, qsizetype before) {
    if (!waitFor([&] { return queuedAnalyticsEvents(event).size() > before; }))
        return std::nullopt;
    return QJsonDocument::fromJson(queuedAnalyticsEvents(event).last().toUtf8())
        .object()
        .value(u"properties"_qs)
        .toObject();
}

/// Whether the app's shared service clients have no request under way. A request stays under
/// way until its completion has run (its answer recorded by the service by then), so once this
/// holds after a step and the calls it queued, a request that the step did not make as the
/// service recorded it was never made.
inline bool noRequestUnderWay() {
    return ferrolin::APIClientV1::shared()->tasks().empty() &&
           ferrolin::APIClientV2::shared()->tasks().empty() &&
           ferrolin::APIClientUnversioned::shared()->tasks().empty();
}

/// Waits until what the app has tracked so far is in the analytics queue, by a marker tracked
/// after the main queue's calls. The app hands its events to the pool, whose threads run side
/// by side: the marker waits behind every event handed over before it, and is written after
/// them unless one of them is still being written on another thread at that very moment.
[[nodiscard]] inline bool waitForTrackedEvents() {
    const QString marker = QStringLiteral("test:marker");
    if (!waitForQueuedCalls())
        return false;
    const qsizetype markers = queuedAnalyticsEvents(marker).size();
    // The marker goes the app's way, through the pool, behind what the app tracked before it.
    ferrolin::ZRAnalytics::shared()->track(marker);
    return waitFor([&] { return queuedAnalyticsEvents(marker).size() > markers; });
}

} // namespace testsupport
