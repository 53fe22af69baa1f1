// How the product-analytics client is set up at launch.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>

namespace sdk {

struct AnalyticsConfiguration {
    /// The key that identifies the app to the analytics service. It is a secret: it goes only
    /// into the Authorization header of the upload, never into the queue file or a log.
    QString writeKey;
    /// Where batches are sent (HTTP POST); without one, events stay queued.
    std::optional<QUrl> endpoint;
    /// Recorded as given: whether the app wants life-cycle events and screen views recorded,
    /// and the further services the client forwards to.
    bool trackApplicationLifecycleEvents = false;
    bool recordScreenViews = false;
    QStringList integrations;

    /// A batch goes out once this many events are queued, and at every flush interval.
    int flushAt = 20;
    std::chrono::milliseconds flushInterval{30000};
    int maximumBatchSize = 100;
    /// After a failed upload the batch is sent again after this delay, doubled after each
    /// further failure up to the maximum.
    std::chrono::milliseconds initialRetryDelay{1000};
    std::chrono::milliseconds maximumRetryDelay{300000};
    /// The queue file; empty means "analytics/queue.jsonl" in the caches folder.
    QString queueFilePath;
};

} // namespace sdk
