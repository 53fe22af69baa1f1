// The product-analytics client of this desktop build: it queues every call in a file in the
// caches folder and sends the queue in batches to the configured endpoint.
//
// Calls return at once from any thread: they stamp the message and hand it to the client's
// own worker thread, which writes and sends (see AnalyticsUploader). Messages keep the order
// of the calls. A client without a write key is unconfigured and ignores every call.
// Destroying the client stops its thread; whatever is still queued is sent by the next client
// that opens the same queue file.
#pragma once

#include "platform/sdk/AnalyticsClient.h"
#include "platform/sdk/AnalyticsConfiguration.h"

#include <QThread>
#include <memory>

namespace sdk {

class AnalyticsUploader;

class QueuedAnalyticsClient : public AnalyticsClient {
public:
    /// The process's client: the one set up with setup(), or an unconfigured one before that.
    static std::shared_ptr<AnalyticsClient> shared();
    /// Sets up the process's client with `configuration`, once; later calls change nothing.
    static void setup(const AnalyticsConfiguration& configuration);

    explicit QueuedAnalyticsClient(const AnalyticsConfiguration& configuration);
    ~QueuedAnalyticsClient() override;

    /// Delivers what was posted, lets the uploader go and stops the thread; later messages are
    /// dropped. Runs by itself for the shared client when the application object ends.
    void stop();

    bool isConfigured() const { return uploader_ != nullptr; }
    const AnalyticsConfiguration& configuration() const { return configuration_; }

    void track(const QString& event, const QJsonObject& properties) override;
    void identify(const std::optional<QString>& userId, const QJsonObject& traits,
                  const QJsonObject& options) override;
    void alias(const QString& newId) override;
    void flush() override;

private:
    static void stopShared();
    static std::shared_ptr<AnalyticsClient>& sharedSlot();
    void post(QJsonObject message);

    AnalyticsConfiguration configuration_;
    QThread thread_;
    AnalyticsUploader* uploader_ = nullptr;
};

} // namespace sdk
