// The worker behind the queued analytics client. It lives on the client's own thread: it
// writes each message to the queue file and sends the queue in batches, oldest first, one
// batch at a time. A batch leaves the file only once the endpoint has accepted it; a failed
// batch is sent again after a delay that doubles with each failure, so nothing queued is lost
// while the device is offline.
#pragma once

#include "platform/net/HTTPCookieStorage.h"
#include "platform/sdk/AnalyticsConfiguration.h"
#include "platform/sdk/AnalyticsEventQueue.h"

#include <QJsonObject>
#include <QObject>
#include <memory>

class QTimer;

namespace net {
class SessionManager;
}

namespace sdk {

class AnalyticsUploader : public QObject {
public:
    explicit AnalyticsUploader(const AnalyticsConfiguration& configuration);
    ~AnalyticsUploader() override;

    /// Queues one message ("track", "identify" or "alias"), completing it with the member's
    /// user id as the earlier messages left it.
    void enqueue(QJsonObject message);
    /// Sends every queued event now, batch after batch (a batch waiting for its retry keeps
    /// waiting; the rest follows it).
    void flush();

private:
    void sendNextBatch();
    void batchFinished(int size, bool accepted);

    AnalyticsConfiguration configuration_;
    AnalyticsEventQueue queue_;
    /// Its own jar, so the app's cookies never travel to the analytics endpoint.
    net::HTTPCookieStorage cookies_;
    std::unique_ptr<net::SessionManager> session_;
    QTimer* flushTimer_;
    QTimer* retryTimer_;
    std::optional<QString> userId_;
    bool sending_ = false;
    /// Set by a flush: keep sending batches until the queue is empty.
    bool draining_ = false;
    std::chrono::milliseconds retryDelay_;
};

} // namespace sdk
