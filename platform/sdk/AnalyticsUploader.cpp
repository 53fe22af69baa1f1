/*
 * Moves messages from the queue file to the endpoint. A message is completed with the current user
 * id and appended; a full queue, the flush timer or the retry timer then starts a batch. The
 * result comes back to one place, which either removes the batch and perhaps starts the next, or
 * arms the retry timer. The sending flag and the active retry timer together keep a second batch
 * from starting.
 */
#include "platform/sdk/AnalyticsUploader.h"

#include "platform/foundation/FileLocations.h"
#include "platform/net/SessionManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace sdk {

namespace {

QString queueFilePath(const AnalyticsConfiguration& configuration) {
    if (!configuration.queueFilePath.isEmpty())
        return configuration.queueFilePath;
    return foundation::FileLocations::caches() + QStringLiteral("/analytics/queue.jsonl");
}

} // namespace

// The session is given the address of the cookie jar, which is declared before it and therefore is
// built earlier and destroyed later.
AnalyticsUploader::AnalyticsUploader(const AnalyticsConfiguration& configuration)
    : configuration_(configuration), queue_(queueFilePath(configuration)),
      session_(std::make_unique<net::SessionManager>(
          std::nullopt,
          net::SessionConfiguration{net::URLRequest::defaultTimeoutInterval, &cookies_, false})),
      flushTimer_(new QTimer(this)), retryTimer_(new QTimer(this)),
      retryDelay_(configuration.initialRetryDelay) {
    // The key is sent as HTTP basic credentials with an empty password, and only there.
    session_->requestSerializer().setValue(
        "Basic " + (configuration_.writeKey.toUtf8() + ':').toBase64(), "Authorization");
    flushTimer_->setInterval(configuration_.flushInterval);
    connect(flushTimer_, &QTimer::timeout, this, [this] { flush(); });
    flushTimer_->start();
    retryTimer_->setSingleShot(true);
    connect(retryTimer_, &QTimer::timeout, this, [this] { sendNextBatch(); });
    if (queue_.count() > 0)
        flush();
}

// Defined here because the header only forward-declares SessionManager, and unique_ptr needs the
// complete type to delete it.
AnalyticsUploader::~AnalyticsUploader() = default;

// The order of messages matters: after identify with "a", a track gets userId "a"; alias to "b"
// gets previousId "a", and later tracks get "b". An identify without a user id clears it again.
void AnalyticsUploader::enqueue(QJsonObject message) {
    const QString type = message.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("identify")) {
        const QJsonValue userId = message.value(QStringLiteral("userId"));
        userId_ = userId.isString() ? std::optional(userId.toString()) : std::nullopt;
    } else if (type == QLatin1String("alias")) {
        if (userId_)
            message.insert(QStringLiteral("previousId"), *userId_);
        userId_ = message.value(QStringLiteral("userId")).toString();
    } else if (userId_) {
        message.insert(QStringLiteral("userId"), *userId_);
    }
    queue_.append(message);
    if (queue_.count() >= configuration_.flushAt)
        sendNextBatch();
}

void AnalyticsUploader::flush() {
    draining_ = true;
    sendNextBatch();
}

void AnalyticsUploader::sendNextBatch() {
    // Callers need not check the state first: while a batch is out or waiting for its retry,
    // nothing starts, and the events stay queued for a later call.
    if (sending_ || retryTimer_->isActive() || queue_.count() == 0 || !configuration_.endpoint)
        return;
    const QList<QJsonObject> batch = queue_.front(configuration_.maximumBatchSize);
    QJsonArray events;
    for (const QJsonObject& event : batch)
        events.append(event);
    const QJsonObject body{
        {QStringLiteral("batch"), events},
        {QStringLiteral("sentAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};

    net::URLRequest request;
    request.url = *configuration_.endpoint;
    request.httpMethod = "POST";
    request.headers = session_->requestSerializer().defaultHeaders();
    request.setValue("application/json", "Content-Type");
    request.httpBody = QJsonDocument(body).toJson(QJsonDocument::Compact);
    sending_ = true;
    // The actual batch size is kept, since the queue can grow meanwhile. With 30 events sent and 5
    // added before the answer, exactly the 30 at the front are removed.
    const int size = static_cast<int>(batch.size());
    session_->dataTask(request, [this, size](const net::TaskResult& result) {
        batchFinished(size, !result.error);
    });
}

void AnalyticsUploader::batchFinished(int size, bool accepted) {
    sending_ = false;
    if (!accepted) {
        // The current delay is used before it is doubled: with the defaults the waits are 1, 2, 4
        // and so on up to 256 seconds, then 300. The draining flag is left as it is, so a flush
        // carries on after the retry succeeds.
        retryTimer_->start(retryDelay_);
        retryDelay_ = std::min(retryDelay_ * 2, configuration_.maximumRetryDelay);
        return;
    }
    retryDelay_ = configuration_.initialRetryDelay;
    queue_.removeFront(size);
    if (queue_.count() == 0)
        draining_ = false;
    else if (draining_ || queue_.count() >= configuration_.flushAt)
        sendNextBatch();
}

} // namespace sdk
