/*
 * Checks that the local crash reporter, performance monitor and guides SDK keep what callers hand
 * them. The reporter is read back through its file, one JSON object per line, the other two
 * through their accessors. In the reporter and the guides, calls count only after start or
 * initialize, so each test also makes one too early.
 */
#include "platform/sdk/LocalCrashReporter.h"
#include "platform/sdk/LocalGuidesSDK.h"
#include "platform/sdk/LocalPerformanceMonitor.h"
#include "tests/support/TemporaryContainer.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace sdk;

TEST(SDKStandInsTest, CrashReporterRecordsNonFatalErrorsOnceStarted) {
    testsupport::TemporaryContainer container;
    LocalCrashReporter reporter;
    reporter.recordError("early", 1, "before start");
    reporter.start();
    reporter.recordError("URLErrorDomain", -1001, "The request timed out.");
    reporter.recordError("Storage", 3, "line\nbreak");

    QFile file(reporter.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reporter.filePath().startsWith(container.homePath()));
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    // Three errors went in but the one before start is dropped. A raw line break in the last
    // description would give a third line here, so it has to be escaped inside its JSON string.
    ASSERT_EQ(lines.size(), 2);
    const QJsonDocument first = QJsonDocument::fromJson(lines[0]);
    EXPECT_EQ(first["domain"].toString(), "URLErrorDomain");
    EXPECT_EQ(first["code"].toInt(), -1001);
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["description"].toString(), "line\nbreak");
}

TEST(SDKStandInsTest, MonitorAndGuidesRecordWhatTheyWereGiven) {
    LocalPerformanceMonitor monitor;
    EXPECT_FALSE(monitor.isStarted());
    monitor.start("token-1");
    EXPECT_EQ(monitor.token(), "token-1");

    LocalGuidesSDK guides;
    const QUrl link("guides-abc://open?guide=1");
    EXPECT_FALSE(guides.handleURL(link)); // not initialised yet
    guides.initialize("0123.abcd.ef", "corvantis", {});
    EXPECT_EQ(guides.companyName(), "corvantis");
    EXPECT_TRUE(guides.handleURL(link));
    EXPECT_FALSE(guides.handleURL(QUrl("ferrolin://feed")));
    EXPECT_FALSE(guides.handleURL(QUrl("no-scheme")));
    EXPECT_EQ(guides.handledURLs(), QList<QUrl>{link});
}
