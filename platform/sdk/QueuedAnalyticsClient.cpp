#include "platform/sdk/QueuedAnalyticsClient.h"

#include "platform/sdk/AnalyticsUploader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QUuid>
#include <mutex>

namespace sdk {

std::shared_ptr<AnalyticsClient>& QueuedAnalyticsClient::sharedSlot() {
    static std::shared_ptr<AnalyticsClient> client =
        std::make_shared<QueuedAnalyticsClient>(AnalyticsConfiguration{});
    return client;
}

std::shared_ptr<AnalyticsClient> QueuedAnalyticsClient::shared() {
    return sharedSlot();
}

void QueuedAnalyticsClient::setup(const AnalyticsConfiguration& configuration) {
    static std::once_flag once;
    std::call_once(once, [&] {
        sharedSlot() = std::make_shared<QueuedAnalyticsClient>(configuration);
        // The shared client outlives the application object, whose end stops its thread: the
        // uploader is let go while its thread can still run the deletion.
        if (QCoreApplication::instance())
            qAddPostRoutine(&QueuedAnalyticsClient::stopShared);
    });
}

void QueuedAnalyticsClient::stopShared() {
    if (auto client = std::dynamic_pointer_cast<QueuedAnalyticsClient>(sharedSlot()))
        client->stop();
}

void QueuedAnalyticsClient::stop() {
    if (!uploader_)
        return;
    // Runs after every message posted before, so each of them reaches the queue file.
    QMetaObject::invokeMethod(uploader_, [this] {
        delete uploader_;
        thread_.quit();
    });
    thread_.wait();
    uploader_ = nullptr;
}

QueuedAnalyticsClient::QueuedAnalyticsClient(const AnalyticsConfiguration& configuration)
    : configuration_(configuration) {
    if (configuration_.writeKey.isEmpty())
        return;
    thread_.setObjectName(QStringLiteral("analytics"));
    thread_.start();
    // The uploader is made on its thread, so its timers and network objects belong there.
    auto* starter = new QObject;
    starter->moveToThread(&thread_);
    QMetaObject::invokeMethod(
        starter,
        [this, starter] {
            uploader_ = new AnalyticsUploader(configuration_);
            starter->deleteLater();
        },
        Qt::BlockingQueuedConnection);
}

QueuedAnalyticsClient::~QueuedAnalyticsClient() {
    if (!uploader_)
        return;
    if (!QCoreApplication::instance()) {
        // The process's client goes with the statics, after the application object: nothing
        // posted would be delivered any more, so the thread is stopped directly. Every message
        // already reached the queue file; the uploader goes with the process.
        thread_.quit();
        thread_.wait();
        return;
    }
    stop();
}

void QueuedAnalyticsClient::post(QJsonObject message) {
    if (!uploader_)
        return;
    message.insert(QStringLiteral("messageId"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    message.insert(QStringLiteral("timestamp"),
                   QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    QMetaObject::invokeMethod(uploader_,
                              [uploader = uploader_, message] { uploader->enqueue(message); });
}

void QueuedAnalyticsClient::track(const QString& event, const QJsonObject& properties) {
    post({{QStringLiteral("type"), QStringLiteral("track")},
          {QStringLiteral("event"), event},
          {QStringLiteral("properties"), properties}});
}

void QueuedAnalyticsClient::identify(const std::optional<QString>& userId,
                                     const QJsonObject& traits, const QJsonObject& options) {
    QJsonObject message{{QStringLiteral("type"), QStringLiteral("identify")},
                        {QStringLiteral("traits"), traits},
                        {QStringLiteral("integrations"), options}};
    if (userId)
        message.insert(QStringLiteral("userId"), *userId);
    post(message);
}

void QueuedAnalyticsClient::alias(const QString& newId) {
    post({{QStringLiteral("type"), QStringLiteral("alias")}, {QStringLiteral("userId"), newId}});
}

void QueuedAnalyticsClient::flush() {
    if (uploader_)
        QMetaObject::invokeMethod(uploader_, [uploader = uploader_] { uploader->flush(); });
}

} // namespace sdk
