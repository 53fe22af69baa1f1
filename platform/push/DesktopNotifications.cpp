/*
 * Sends notifications over D-Bus without waiting for the reply, and matches the server's later
 * signals to the right handler. notify() learns the id from the reply and files the handler in
 * pending_ under it; an activation takes the handler out and runs it, while a close just drops it.
 */
#include "platform/push/DesktopNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace push {

namespace {
// Milliseconds a server may take to answer before the notification counts as not shown.
constexpr int notifyTimeoutMilliseconds = 3000;
} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection& connection,
                                           const QString& appName, QObject* parent)
    : QObject(parent), connection_(connection), appName_(appName) {
    const QString serviceName = QLatin1String(service);
    // The slots are looked up by their signature text at run time, so a changed parameter type
    // must be changed here as well.
    connection_.connect(serviceName, QLatin1String(path), QLatin1String(interface),
                        u"ActionInvoked"_qs, this, SLOT(actionInvoked(uint, QString)));
    connection_.connect(serviceName, QLatin1String(path), QLatin1String(interface),
                        u"NotificationClosed"_qs, this, SLOT(notificationClosed(uint, uint)));
}

void DesktopNotifications::notify(const QString& title, const QString& body,
                                  std::function<void()> activated,
                                  std::function<void(bool)> answered) {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(path),
                                                       QLatin1String(interface), u"Notify"_qs);
    // The 0 means that no earlier notification is replaced, the action list pairs a key with its
    // label, and -1 leaves the display time to the server.
    call << appName_ << uint(0) << QString() << title << body
         << QStringList{QLatin1String(defaultAction), u"Open"_qs} << QVariantMap() << int(-1);
    auto* watcher =
        new QDBusPendingCallWatcher(connection_.asyncCall(call, notifyTimeoutMilliseconds), this);
    // With this object as context, neither the filing nor `answered` runs once it has been
    // destroyed.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, activated = std::move(activated),
             answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    qWarning("push: no desktop notification: %s", qPrintable(reply.error().name()));
                } else {
                    pending_.insert(reply.value(), activated);
                }
                if (answered)
                    answered(!reply.isError());
            });
}

void DesktopNotifications::actionInvoked(uint id, const QString& actionKey) {
    if (actionKey != QLatin1String(defaultAction))
        return;
    // Taking the entry out before the call makes a repeated signal find nothing. An id that isn't
    // in pending_ gives an empty function, which is skipped.
    const std::function<void()> activated = pending_.take(id);
    if (activated)
        activated();
}

void DesktopNotifications::notificationClosed(uint id, uint) {
    pending_.remove(id);
}

} // namespace push
