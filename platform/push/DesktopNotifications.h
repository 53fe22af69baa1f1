// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications) on a D-Bus connection: what the platform shows for a push
// while the app is not in use. Each notification carries the "default" action; activating it
// runs the handler given with it, once. When no notification server answers, `answered`
// hears false and nothing else happens. Main thread.
#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace push {

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";
    static constexpr const char* defaultAction = "default";

    DesktopNotifications(const QDBusConnection& connection, const QString& appName,
                         QObject* parent = nullptr);

    /// Shows `title` and `body`; `activated` runs when the member activates it;
    /// `answered` hears whether a server took it.
    void notify(const QString& title, const QString& body, std::function<void()> activated,
                std::function<void(bool shown)> answered = {});
    /// Notifications shown and not yet activated or closed.
    int pendingCount() const { return int(pending_.size()); }

private Q_SLOTS:
    void actionInvoked(uint id, const QString& actionKey);
    void notificationClosed(uint id, uint reason);

private:
    QDBusConnection connection_;
    QString appName_;
    QHash<uint, std::function<void()>> pending_;
};

} // namespace push
